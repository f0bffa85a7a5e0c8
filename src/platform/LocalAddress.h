#pragma once
#include <chrono>
#include <string>

// The machine's first IPv4 address as dotted decimal ("192.168.1.5"), found
// through the host name; the empty text on any failure. Never throws, never
// shows a message, and returns within a few seconds even when the name does
// not resolve.
std::string GetLocalAddress();

// The first IPv4 address of `host`, or "" when it does not resolve within
// `timeout` or at all. GetLocalAddress is this with the machine's own name.
std::string GetIPv4AddressOf(const std::string &host, std::chrono::milliseconds timeout);
