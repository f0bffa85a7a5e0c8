/*
 * Reports this machine's DNS host name, the IPv4 addresses a name resolves to, and the IPv4
 * addresses on each adapter, all as dotted text. Resolving first starts Winsock, once for the
 * process. Every failure yields an empty string or list rather than an error.
 */
#include "platform/NetworkAddresses.h"

#include "WideText.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include <iterator>
#include <vector>

namespace NetworkAddresses {
namespace {

// Winsock's functions work only once it is started; it stays started.
bool winsockStarted()
{
    // A function-local static runs the start once, even with concurrent first callers. A failed
    // start is never retried.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

std::string dotted(const sockaddr *address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(address);
    // The caller must pass an AF_INET address. A failed format gives an empty string, which
    // callers drop.
    return inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) ? std::string(text) : std::string();
}

} // namespace

std::string hostName()
{
    wchar_t name[256] = {};
    DWORD size = DWORD(std::size(name));
    // A name that does not fit the 256-character buffer makes the call fail, giving an empty
    // string.
    return GetComputerNameExW(ComputerNameDnsHostname, name, &size) ? WideText::toUtf8(name) : std::string();
}

std::vector<std::string> resolveIPv4(const std::string &host)
{
    std::vector<std::string> addresses;
    if (!winsockStarted())
        return addresses;
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    ADDRINFOW *found = nullptr;
    if (GetAddrInfoW(WideText::fromUtf8(host).c_str(), nullptr, &hints, &found) != 0 || !found)
        return addresses;
    for (const ADDRINFOW *entry = found; entry; entry = entry->ai_next)
        if (entry->ai_family == AF_INET && entry->ai_addr)
            if (std::string text = dotted(entry->ai_addr); !text.empty())
                addresses.push_back(text);
    FreeAddrInfoW(found);
    return addresses;
}

std::vector<InterfaceAddress> interfaceAddresses()
{
    std::vector<InterfaceAddress> out;
    // The size GetAdaptersAddresses asks for may grow between two calls.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // Starts at 16 KiB. When that is too small, the call writes the size it needs into size and
    // the loop retries with it, three tries at most.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                      nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return out;
    for (auto *adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()); adapter; adapter = adapter->Next) {
        for (auto *unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr *address = unicast->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET)
                continue;
            if (std::string text = dotted(address); !text.empty())
                out.push_back({text, adapter->OperStatus == IfOperStatusUp,
                               adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK});
        }
    }
    return out;
}

} // namespace NetworkAddresses
