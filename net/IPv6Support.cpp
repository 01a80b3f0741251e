/*
 * Chooses the address and family for connecting to a host. DetectHost sends dotted IPv4 text
 * through GetIPv6 and resolves other hosts, asking for IPv6 first and IPv4 second. An IPv6 address
 * is picked only if HasRoute accepts it, which asks the probe set by SetRouteProbe or, without
 * one, HasRouteTo. If nothing is found, the host comes back unchanged with the IPv4 family and an
 * error is logged.
 */
#include "net/IPv6Support.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include <exception>
#include <mutex>
#include <regex>

#include "engine/core/Log.h"

using KestroEngine::Log;

namespace {

std::mutex& ProbeMutex() {
    static std::mutex m;
    return m;
}

// Read or replace the probe only while holding ProbeMutex.
IPv6Support::RouteProbe& Probe() {
    static IPv6Support::RouteProbe probe;
    return probe;
}

bool HasRoute(const asio::ip::address& address) {
    IPv6Support::RouteProbe probe;
    {
        // The probe is copied under the lock and called after its release, so a slow probe blocks
        // nobody and may itself call SetRouteProbe without a deadlock.
        std::lock_guard lock(ProbeMutex());
        probe = Probe();
    }
    return probe ? probe(address) : IPv6Support::HasRouteTo(address);
}

}  // namespace

void IPv6Support::DetectHost(const std::string& host, std::string& newHost, AddressFamily& ipType) {
    // Both outputs get their fallback first, so the early returns below leave a usable pair.
    newHost = host;
    ipType = AddressFamily::InterNetwork;
    if (IsIPAddress(host)) {
        try {
            const std::string answer = GetIPv6(host);
            if (answer.empty()) return;
            // The answer has the form address&&family, and a further && would end the family.
            // "host&&ipv4" gives the family "ipv4", so the fallback stays.
            const size_t split = answer.find("&&");
            if (split == std::string::npos) return;
            const std::string family = answer.substr(split + 2);
            if (family.substr(0, family.find("&&")) != "ipv6") return;
            newHost = answer.substr(0, split);
            ipType = AddressFamily::InterNetworkV6;
        } catch (const std::exception& e) {
            newHost = host;
            ipType = AddressFamily::InterNetwork;
            Log::Error("IPv6Support.DetectIP(ip) failed: " + host + "\n" + e.what());
        }
        return;
    }
    // Each GetIPAddress call resolves the name anew, so a host without a usable IPv6 address is
    // looked up twice.
    if (auto a6 = GetIPAddress(host, AddressFamily::InterNetworkV6); a6 && !a6->empty()) {
        newHost = *a6;
        ipType = AddressFamily::InterNetworkV6;
        return;
    }
    if (auto a4 = GetIPAddress(host, AddressFamily::InterNetwork); a4 && !a4->empty()) {
        newHost = *a4;
        return;
    }
    Log::Error("IPv6Support.DetectIP(domain) failed: " + host + "\nunknown host");
}

// The whole text must match. IPv6 text does not, so it takes the resolver path in DetectHost.
bool IPv6Support::IsIPAddress(const std::string& host) {
    static const std::regex pattern(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})");
    return std::regex_match(host, pattern);
}

std::string IPv6Support::GetIPv6(const std::string& host) {
    return host + "&&ipv4";
}

std::optional<std::string> IPv6Support::GetIPAddress(const std::string& host, AddressFamily ipType) {
    if (host.empty()) return std::nullopt;
    std::vector<asio::ip::address> addresses;
    try {
        asio::io_context context;
        asio::ip::tcp::resolver resolver(context);
        for (const auto& entry : resolver.resolve(host, "", asio::ip::resolver_base::flags()))
            addresses.push_back(entry.endpoint().address());
    } catch (const std::exception& e) {
        Log::Error(std::string("GetIPAddress error: ") + e.what());
        return std::nullopt;
    }
    const auto picked = PickAddress(addresses, ipType, &HasRoute);
    if (!picked) return std::nullopt;
    return picked->to_string();
}

// Returns the first match in the resolver's order. Only IPv6 candidates are checked for a route;
// an IPv4 address is taken as it is.
std::optional<asio::ip::address> IPv6Support::PickAddress(const std::vector<asio::ip::address>& addresses,
                                                          AddressFamily ipType, const RouteProbe& hasRoute) {
    for (const asio::ip::address& a : addresses) {
        if (ipType == AddressFamily::InterNetwork && a.is_v4()) return a;
        // A v4-mapped address is an IPv4 one in IPv6 dress; it needs no IPv6 route, so it gives none.
        if (ipType == AddressFamily::InterNetworkV6 && a.is_v6() && !a.to_v6().is_v4_mapped() && hasRoute(a))
            return a;
    }
    return std::nullopt;
}

bool IPv6Support::HasRouteTo(const asio::ip::address& address) {
    asio::io_context context;
    asio::ip::udp::socket probe(context);
    std::error_code error;
    probe.open(address.is_v6() ? asio::ip::udp::v6() : asio::ip::udp::v4(), error);
    if (error) return false;
    // Connecting a UDP socket sends no packet; it only makes the system look up a route, and fails
    // when there is none. The error_code overload turns that into false instead of an exception.
    probe.connect(asio::ip::udp::endpoint(address, 9), error);
    return !error;
}

// An empty probe brings back the HasRouteTo check.
void IPv6Support::SetRouteProbe(RouteProbe probe) {
    std::lock_guard lock(ProbeMutex());
    Probe() = std::move(probe);
}
