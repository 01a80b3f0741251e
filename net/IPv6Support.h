#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <asio/ip/address.hpp>

#include "engine/net/SocketError.h"

// Turns the host given to a TCP connect (an IPv4 literal or a name) into the address text and family
// the socket is opened with. A name's IPv6 address is preferred only when this machine has a route to
// it; otherwise its IPv4 address serves. Main thread; name look-ups block until the name service answers.
class IPv6Support {
public:
    using AddressFamily = KestroEngine::AddressFamily;
    // Whether this machine can reach an IPv6 address (has a route to it).
    using RouteProbe = std::function<bool(const asio::ip::address&)>;

    // Never fails: newHost is the host itself (IPv4) when nothing better was found.
    static void DetectHost(const std::string& host, std::string& newHost, AddressFamily& ipType);
    // True when the whole text is an IPv4 literal (four groups of 1 to 3 digits).
    static bool IsIPAddress(const std::string& host);
    // The platform hook for IPv4 literals: "<address>&&ipv4" or "<address>&&ipv6". This build keeps
    // the literal.
    static std::string GetIPv6(const std::string& host);
    // The text of the first usable address of that family for host; none when there is none, the
    // look-up fails, or IPv6 is asked for and no IPv6 address has a route.
    static std::optional<std::string> GetIPAddress(const std::string& host, AddressFamily ipType);

    // The first address of the family among addresses; an IPv6 one only when the probe finds a route.
    static std::optional<asio::ip::address> PickAddress(const std::vector<asio::ip::address>& addresses,
                                                        AddressFamily ipType, const RouteProbe& hasRoute);
    // The system's answer: a UDP socket can be connected (which only looks up a route) to the address.
    static bool HasRouteTo(const asio::ip::address& address);

    // Tests: replace the route probe (none restores the system's).
    static void SetRouteProbe(RouteProbe probe);
};
