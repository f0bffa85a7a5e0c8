#include "platform/LocalAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

// Four decimal numbers 0..255 joined by dots, nothing else.
bool isDottedQuad(const std::string &text)
{
    std::istringstream in(text);
    int parts = 0;
    std::string part;
    while (std::getline(in, part, '.')) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(part) > 255)
            return false;
        ++parts;
    }
    return parts == 4 && text.back() != '.';
}

TEST(LocalAddress, IsADottedQuadOrEmpty)
{
    const std::string address = GetLocalAddress();
    EXPECT_TRUE(address.empty() || isDottedQuad(address)) << address;
}

TEST(LocalAddress, NumericHostGivesItsOwnAddress)
{
    EXPECT_EQ(GetIPv4AddressOf("127.0.0.1", std::chrono::seconds(3)), "127.0.0.1");
}

TEST(LocalAddress, UnresolvableNameGivesEmptyTextWithinTheTimeout)
{
    const auto timeout = std::chrono::milliseconds(1500);
    for (const char *host : {"no-such-host.invalid", "", "bad name with blanks"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(GetIPv4AddressOf(host, timeout), "") << host;
        EXPECT_LT(std::chrono::steady_clock::now() - start, timeout + std::chrono::milliseconds(500)) << host;
    }
}

} // namespace
