/*
 * Writes endpoints as text and reads addresses from text, without any name lookup.
 */
#include "engine/net/IpEndPoint.h"

namespace KestroEngine {

std::string IpEndPoint::ToString() const {
    const std::string text = address.to_string();
    // Brackets keep the port's colon apart from those of an IPv6 address.
    return (address.is_v6() ? "[" + text + "]" : text) + ":" + std::to_string(port);
}

std::optional<asio::ip::address> ParseIpAddress(std::string_view text) {
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(std::string(text), error);
    if (error) return std::nullopt;
    return address;
}

}  // namespace KestroEngine
