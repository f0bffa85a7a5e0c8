#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/NetworkAddresses.h"

// The machine's own IPv4 address as dotted decimal ("192.168.1.5"): the
// first address its host name resolves to that is not a loopback address,
// else the first IPv4 address of a network interface that is up and not
// loopback; the empty text when there is none. Never throws, never shows a
// message, and returns within a few seconds even when the name does not
// resolve.
std::string localAddress();

// The first IPv4 address of `host`, or "" when it does not resolve within
// `timeout` or at all.
std::string ipv4AddressOf(const std::string &host, std::chrono::milliseconds timeout);

// The choice localAddress makes, given the addresses the host name
// resolves to (in the resolver's order) and the interfaces' addresses.
std::string pickLocalAddress(const std::vector<std::string> &resolved, const std::vector<InterfaceAddress> &interfaces);

// True for 127.0.0.0/8 in dotted decimal; false for anything that is no address.
bool isLoopbackAddress(const std::string &address);
