#include "core/LocalAddress.h"

#include <future>
#include <memory>
#include <thread>

namespace {

// The look-up runs on the window's thread, so it must not hang the window.
const std::chrono::milliseconds kLookupTimeout{3000};

// The host name's addresses, or none when it does not resolve within `timeout`.
std::vector<std::string> resolveWithin(const std::string &host, std::chrono::milliseconds timeout)
{
    try {
        // getaddrinfo may wait for DNS servers far longer than a player will
        // look at a frozen window, and it cannot be cancelled. So it runs on a
        // detached thread that owns its copy of the name and the promise; on
        // timeout we stop waiting and that thread finishes on its own when the
        // resolver gives up, touching nothing of ours.
        auto promise = std::make_shared<std::promise<std::vector<std::string>>>();
        std::future<std::vector<std::string>> result = promise->get_future();
        std::thread([host, promise] {
            try {
                promise->set_value(NetworkAddresses::resolveIPv4(host));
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

} // namespace

std::string ipv4AddressOf(const std::string &host, std::chrono::milliseconds timeout)
{
    const std::vector<std::string> addresses = resolveWithin(host, timeout);
    return addresses.empty() ? std::string() : addresses.front();
}

bool isLoopbackAddress(const std::string &address)
{
    // Four decimal parts of 0..255 (no leading zeros), the first 127.
    int parts = 0, first = -1;
    size_t i = 0;
    while (parts < 4) {
        const size_t start = i;
        int value = 0;
        while (i < address.size() && address[i] >= '0' && address[i] <= '9' && i - start < 3)
            value = value * 10 + (address[i++] - '0');
        if (i == start || value > 255 || (address[start] == '0' && i - start > 1))
            return false;
        if (parts++ == 0)
            first = value;
        if (parts < 4 && (i >= address.size() || address[i++] != '.'))
            return false;
    }
    return i == address.size() && first == 127;
}

std::string pickLocalAddress(const std::vector<std::string> &resolved, const std::vector<InterfaceAddress> &interfaces)
{
    // Debian maps the machine's own name to 127.0.1.1: no partner reaches it.
    for (const std::string &address : resolved)
        if (!address.empty() && !isLoopbackAddress(address))
            return address;
    for (const InterfaceAddress &entry : interfaces)
        if (entry.up && !entry.loopback && !entry.address.empty() && !isLoopbackAddress(entry.address))
            return entry.address;
    return {};
}

std::string localAddress()
{
    try {
        std::vector<std::string> resolved;
        if (const std::string name = NetworkAddresses::hostName(); !name.empty())
            resolved = resolveWithin(name, kLookupTimeout);
        return pickLocalAddress(resolved, NetworkAddresses::interfaceAddresses());
    } catch (...) {
        return {};
    }
}
