#include "platform/LocalAddress.h"

#include <arpa/inet.h>
#include <future>
#include <memory>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The look-up runs on the window's thread, so it must not hang the window.
const std::chrono::milliseconds kLookupTimeout{3000};

std::string resolveFirstIPv4(const std::string &host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    char text[INET_ADDRSTRLEN] = {};
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
        return {};
    return text;
}

} // namespace

std::string GetIPv4AddressOf(const std::string &host, std::chrono::milliseconds timeout)
{
    try {
        // getaddrinfo may wait for DNS servers far longer than a player will
        // look at a frozen window, and it cannot be cancelled. So it runs on a
        // detached thread that owns its copy of the name and the promise; on
        // timeout we stop waiting and that thread finishes on its own when the
        // resolver gives up, touching nothing of ours.
        auto promise = std::make_shared<std::promise<std::string>>();
        std::future<std::string> result = promise->get_future();
        std::thread([host, promise] {
            try {
                promise->set_value(resolveFirstIPv4(host));
            } catch (...) {
                promise->set_value({});
            }
        }).detach();
        if (result.wait_for(timeout) != std::future_status::ready)
            return {};
        return result.get();
    } catch (...) {
        return {}; // no thread to be had, or out of memory: no address
    }
}

std::string GetLocalAddress()
{
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return GetIPv4AddressOf(name, kLookupTimeout);
}
