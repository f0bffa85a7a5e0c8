#include "platform/PlatformChoice.h"

// Windows has one Qt platform; there is nothing to choose.
namespace PlatformChoice {

QByteArray preferred(const QByteArray &, const QByteArray &, const QByteArray &,
                     const std::function<bool(const QByteArray &)> &)
{
    return {};
}

bool xServerReachable(const QByteArray &)
{
    return false;
}

void applyToEnvironment() {}

}  // namespace PlatformChoice
