/*
 * Looks up this machine's name, the IPv4 addresses a host name resolves to, and the IPv4 address
 * of each local interface, all as dotted text. Every failure yields an empty result rather than an
 * error, and the resolver and interface lists are freed by unique_ptr on every return.
 */
#include "platform/NetworkAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetworkAddresses {

std::string hostName()
{
    char name[256] = {};
    // One byte is kept back so that a truncated name still ends in a NUL from the zeroed buffer.
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

std::vector<std::string> resolveIPv4(const std::string &host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo *found = nullptr;
    // An error or no results gives an empty list; the unique_ptr takes ownership only after
    // success.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    std::vector<std::string> addresses;
    // Addresses are kept in resolver order, and duplicates are not removed.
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

std::vector<InterfaceAddress> interfaceAddresses()
{
    std::vector<InterfaceAddress> out;
    ifaddrs *first = nullptr;
    if (getifaddrs(&first) != 0 || !first)
        return out;
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs *entry = first; entry; entry = entry->ifa_next) {
        // Entries without an address, or with any family but IPv4, are skipped; an interface with
        // several IPv4 addresses yields one entry for each.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            continue;
        // Each entry records whether its interface is up and whether it is loopback, leaving the
        // choice to the caller.
        out.push_back({text, (entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    return out;
}

} // namespace NetworkAddresses
