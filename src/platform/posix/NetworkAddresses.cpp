#include "core/LocalAddress.h"

#include <arpa/inet.h>
#include <future>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The look-up runs on the window's thread, so it must not hang the window.
const std::chrono::milliseconds kLookupTimeout{3000};

// Every IPv4 address of `host`, in the resolver's order.
std::vector<std::string> resolveIPv4(const std::string &host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    std::vector<std::string> addresses;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses.emplace_back(text);
    }
    return addresses;
}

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
                promise->set_value(resolveIPv4(host));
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

std::vector<InterfaceAddress> interfaceAddresses()
{
    std::vector<InterfaceAddress> out;
    ifaddrs *first = nullptr;
    if (getifaddrs(&first) != 0 || !first)
        return out;
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs *entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            continue;
        out.push_back({text, (entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    return out;
}

} // namespace

std::string ipv4AddressOf(const std::string &host, std::chrono::milliseconds timeout)
{
    const std::vector<std::string> addresses = resolveWithin(host, timeout);
    return addresses.empty() ? std::string() : addresses.front();
}

bool isLoopbackAddress(const std::string &address)
{
    in_addr parsed{};
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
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
        char name[128] = {};
        std::vector<std::string> resolved;
        if (gethostname(name, sizeof name - 1) == 0)
            resolved = resolveWithin(name, kLookupTimeout);
        return pickLocalAddress(resolved, interfaceAddresses());
    } catch (...) {
        return {};
    }
}
