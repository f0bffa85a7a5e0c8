/*
 * Tests how the machine's own IPv4 address is chosen. localAddress is run on the live machine and
 * checked only for form, while pickLocalAddress is driven by tables of resolved addresses and
 * interface records. In the tables, the first non-loopback resolved address wins; failing that,
 * the first interface that is up and not flagged loopback wins; otherwise the result is empty.
 * isLoopbackAddress and ipv4AddressOf are checked on fixed inputs, the latter also against its
 * timeout.
 */
#include "core/LocalAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Four decimal numbers 0..255 joined by dots, nothing else.
bool isDottedQuad(const std::string &text)
{
    // getline splits on dots but yields no empty part after a trailing dot, so that case is caught
    // by the final check instead.
    std::istringstream in(text);
    int parts = 0;
    std::string part;
    while (std::getline(in, part, '.')) {
        // The three-digit limit keeps stoi in range; each part must be all digits and at most 255.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(part) > 255)
            return false;
        ++parts;
    }
    return parts == 4 && text.back() != '.';
}

TEST(LocalAddress, IsADottedQuadOrEmptyAndNeverLoopback)
{
    const std::string address = localAddress();
    // Empty text is accepted, since a machine may have no usable address.
    EXPECT_TRUE(address.empty() || isDottedQuad(address)) << address;
    EXPECT_FALSE(isLoopbackAddress(address)) << address;
}

struct PickCase {
    const char *what;
    std::vector<std::string> resolved;
    std::vector<InterfaceAddress> interfaces;
    std::string expected;
};

class PickLocalAddressTable : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickLocalAddressTable, ChoosesAReachableAddress)
{
    const PickCase &c = GetParam();
    EXPECT_EQ(pickLocalAddress(c.resolved, c.interfaces), c.expected) << c.what;
}

// The loopback records have the second flag set, and the down interface has the first flag
// cleared.
const InterfaceAddress kLo{"127.0.0.1", true, true};
const InterfaceAddress kEthUp{"192.168.1.5", true, false};
const InterfaceAddress kWlanUp{"10.0.0.7", true, false};
const InterfaceAddress kEthDown{"192.168.7.9", false, false};

INSTANTIATE_TEST_SUITE_P(
    Cases, PickLocalAddressTable,
    ::testing::Values(
        PickCase{"the name's own address wins", {"192.168.1.20"}, {kLo, kEthUp}, "192.168.1.20"},
        PickCase{"Debian's 127.0.1.1 is skipped for the interface", {"127.0.1.1"}, {kLo, kEthUp}, "192.168.1.5"},
        PickCase{"loopback first, a real address later", {"127.0.0.1", "172.16.0.3"}, {kEthUp}, "172.16.0.3"},
        PickCase{"a name that does not resolve", {}, {kLo, kWlanUp, kEthUp}, "10.0.0.7"},
        PickCase{"an interface that is down is skipped", {}, {kEthDown, kEthUp}, "192.168.1.5"},
        PickCase{"a loopback-flagged interface is skipped", {}, {{"10.1.1.1", true, true}, kWlanUp}, "10.0.0.7"},
        PickCase{"only loopback", {"127.0.1.1"}, {kLo}, ""},
        PickCase{"only interfaces that are down", {}, {kEthDown}, ""},
        PickCase{"nothing at all", {}, {}, ""}));

TEST(LocalAddress, LoopbackIsTheWholeOf127)
{
    EXPECT_TRUE(isLoopbackAddress("127.0.0.1"));
    EXPECT_TRUE(isLoopbackAddress("127.255.3.1"));
    EXPECT_FALSE(isLoopbackAddress("128.0.0.1"));
    EXPECT_FALSE(isLoopbackAddress("12.7.0.1"));
    EXPECT_FALSE(isLoopbackAddress(""));
    EXPECT_FALSE(isLoopbackAddress("localhost"));
}

TEST(LocalAddress, NumericHostGivesItsOwnAddress)
{
    // A numeric host comes back as the same text.
    EXPECT_EQ(ipv4AddressOf("127.0.0.1", std::chrono::seconds(3)), "127.0.0.1");
}

TEST(LocalAddress, UnresolvableNameGivesEmptyTextWithinTheTimeout)
{
    const auto timeout = std::chrono::milliseconds(1500);
    // Each bad name must give empty text within the timeout plus 500 ms of slack; the empty name
    // and a name with blanks are included.
    for (const char *host : {"no-such-host.invalid", "", "bad name with blanks"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ipv4AddressOf(host, timeout), "") << host;
        EXPECT_LT(std::chrono::steady_clock::now() - start, timeout + std::chrono::milliseconds(500)) << host;
    }
}

} // namespace
