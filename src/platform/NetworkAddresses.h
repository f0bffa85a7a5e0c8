#pragma once
#include <string>
#include <vector>

// The machine's network names and addresses as the system tells them.

// One IPv4 address of a network interface.
struct InterfaceAddress {
    std::string address;  // dotted decimal
    bool up = false;
    bool loopback = false;
};

namespace NetworkAddresses {

// The machine's host name; empty when it has none.
std::string hostName();
// Every IPv4 address of `host`, in the resolver's order, as dotted decimal.
// May block for as long as the resolver waits.
std::vector<std::string> resolveIPv4(const std::string &host);
// The IPv4 addresses of the network interfaces.
std::vector<InterfaceAddress> interfaceAddresses();

} // namespace NetworkAddresses
