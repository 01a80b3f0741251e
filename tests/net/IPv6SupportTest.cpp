// Host resolution: literals, names, the IPv6 preference, and names that do not resolve.
#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/core/Log.h"
#include "net/IPv6Support.h"
#include "tests/net/FramePeer.h"

using KestroEngine::AddressFamily;
using KestroEngine::LogType;

namespace {

// Checks how IPv6Support classifies host texts, chooses one address from a list and turns a host
// into an address text with its family. PickAddress is handed its route test directly, while
// DetectHost goes through a process-wide probe that a test may replace, so the fixture takes the
// probe out again after each test. The name below ends in the reserved .invalid domain, which by
// standard never resolves, so the failure path does not depend on the network.
const char* const kUnresolvable = "no-such-host.kestro.invalid";

class IPv6SupportTest : public ::testing::Test {
protected:
    void SetUp() override { KestroEngine::Log::SetEcho(false); }
    void TearDown() override {
        // The probe is static state: left in place, a test's lambda would go on deciding routes
        // for the tests after it.
        IPv6Support::SetRouteProbe(nullptr);
        KestroEngine::Log::SetEcho(true);
    }
    NetTest::SharedLog log;
};

// make_address throws on malformed text, so a mistyped literal ends the test instead of comparing
// a wrong address.
asio::ip::address A(const char* text) {
    return asio::ip::make_address(text);
}

TEST_F(IPv6SupportTest, OnlyAWholeTextIsAnIPv4Literal) {
    struct Case {
        const char* host;
        bool literal;
    };
    // The near misses each break the form in one way: too few parts, a port behind, text in front,
    // five parts, a part of four digits.
    const Case cases[] = {{"127.0.0.1", true},      {"10.20.30.40", true},
                          {"1.2.3", false},         {"127.0.0.1:8080", false},
                          {"host127.0.0.1", false}, {"1.2.3.4.5", false},
                          {"1234.1.1.1", false},    {"localhost", false},
                          {"::1", false},           {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IPv6Support::IsIPAddress(c.host), c.literal) << c.host;
}

TEST_F(IPv6SupportTest, AnIPv4LiteralStaysAsItIs) {
    std::string newHost;
    // Starts as the opposite family, so the check below proves that DetectHost wrote it.
    AddressFamily family = AddressFamily::InterNetworkV6;
    IPv6Support::DetectHost("127.0.0.1", newHost, family);
    EXPECT_EQ(newHost, "127.0.0.1");
    EXPECT_EQ(family, AddressFamily::InterNetwork);
    EXPECT_EQ(IPv6Support::GetIPv6("127.0.0.1"), "127.0.0.1&&ipv4");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IPv6SupportTest, AnIPv6AddressIsPreferredOnlyWithARouteToIt) {
    // IPv4 stands first, so getting 2001:db8::7 shows a choice by family, and by list order among
    // the two IPv6 entries.
    const std::vector<asio::ip::address> both = {A("192.0.2.7"), A("2001:db8::7"), A("2001:db8::8")};
    const auto routed = [](const asio::ip::address&) { return true; };
    const auto unrouted = [](const asio::ip::address&) { return false; };
    EXPECT_EQ(IPv6Support::PickAddress(both, AddressFamily::InterNetworkV6, routed), A("2001:db8::7"));
    EXPECT_EQ(IPv6Support::PickAddress(both, AddressFamily::InterNetworkV6, unrouted), std::nullopt);
    // An IPv4 address is picked although the route test says no; only an IPv6 pick depends on it.
    EXPECT_EQ(IPv6Support::PickAddress(both, AddressFamily::InterNetwork, unrouted), A("192.0.2.7"));
    const std::vector<asio::ip::address> v4Only = {A("192.0.2.1"), A("192.0.2.2")};
    // PickAddress does not switch family by itself: asking for IPv6 in an IPv4 list gives nullopt,
    // even with a route.
    EXPECT_EQ(IPv6Support::PickAddress(v4Only, AddressFamily::InterNetworkV6, routed), std::nullopt);
    EXPECT_EQ(IPv6Support::PickAddress(v4Only, AddressFamily::InterNetwork, routed), A("192.0.2.1"));
    // An IPv4 address dressed as IPv6 is no IPv6 address.
    EXPECT_EQ(IPv6Support::PickAddress({A("::ffff:192.0.2.1")}, AddressFamily::InterNetworkV6, routed),
              std::nullopt);
}

TEST_F(IPv6SupportTest, LocalhostResolvesToALoopbackAddressOfAReachableFamily) {
    std::string newHost;
    AddressFamily family;
    IPv6Support::DetectHost("localhost", newHost, family);
    // Which family wins depends on the machine, so both are accepted, but IPv6 only if the route
    // probe agrees.
    if (family == AddressFamily::InterNetworkV6) {
        EXPECT_EQ(newHost, "::1");
        EXPECT_TRUE(IPv6Support::HasRouteTo(A("::1")));
    } else {
        EXPECT_EQ(newHost, "127.0.0.1");
    }
    // Without IPv6 routes the same name falls back to its IPv4 address.
    IPv6Support::SetRouteProbe([](const asio::ip::address&) { return false; });
    IPv6Support::DetectHost("localhost", newHost, family);
    EXPECT_EQ(newHost, "127.0.0.1");
    EXPECT_EQ(family, AddressFamily::InterNetwork);
}

TEST_F(IPv6SupportTest, ANameThatDoesNotResolveStaysWithItsErrorsLogged) {
    std::string newHost;
    AddressFamily family = AddressFamily::InterNetworkV6;
    IPv6Support::DetectHost(kUnresolvable, newHost, family);
    EXPECT_EQ(newHost, kUnresolvable);
    EXPECT_EQ(family, AddressFamily::InterNetwork);
    EXPECT_GE(log.Count("GetIPAddress error: "), 1u);
    EXPECT_TRUE(
        log.Has(std::string("IPv6Support.DetectIP(domain) failed: ") + kUnresolvable + "\nunknown host",
                LogType::Error));
    EXPECT_EQ(IPv6Support::GetIPAddress("", AddressFamily::InterNetwork), std::nullopt);
}

}  // namespace
