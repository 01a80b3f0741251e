#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <asio/ip/address.hpp>

#include "engine/net/SocketError.h"

namespace KestroEngine {

// An IP address and port.
struct IpEndPoint {
    asio::ip::address address;
    uint16_t port = 0;

    AddressFamily family() const noexcept {
        return address.is_v6() ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
    }
    // "1.2.3.4:80", "[::1]:80".
    std::string ToString() const;
};

// The address in a text that is exactly an IPv4 or IPv6 address; none otherwise.
std::optional<asio::ip::address> ParseIpAddress(std::string_view text);

}  // namespace KestroEngine
