#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace KestroEngine {

// The address families sockets are opened with, numbered as the platform's enumeration numbers them.
enum class AddressFamily { InterNetwork = 2, InterNetworkV6 = 23 };

// A socket operation's outcome: a name and number from the platform's socket-error enumeration, where
// success is 0 and "Shutdown" (the socket was shut down by this side) is 10058.
struct SocketError {
    int number = 0;
    std::string name = "Success";

    bool ok() const noexcept { return number == 0; }
    static SocketError Success() { return {}; }
    static SocketError Shutdown() { return {10058, "Shutdown"}; }
    // An operating-system or asio error in the enumeration's terms.
    static SocketError From(const std::error_code& error);
};

// A socket call that failed at once (open, option, shutdown).
class SocketException : public std::runtime_error {
public:
    explicit SocketException(SocketError error);
    const SocketError& error() const noexcept { return m_error; }

private:
    SocketError m_error;
};

}  // namespace KestroEngine
