/*
 * Defines attachParentConsole with an empty body, so calling it does nothing here.
 */
#include "platform/StandardStreams.h"

namespace StandardStreams {

void attachParentConsole() {}

} // namespace StandardStreams
