/*
 * Wraps an asio TCP socket whose operations finish on the SocketWorkers threads. Starting calls
 * take the mutex and hand asio a handler that holds both the shared state and the operation; when
 * it runs, Complete turns the error into a SocketError, updates the state flags, fills in the
 * operation and calls its handler. The flags are atomic because workers write them while the owner
 * reads them without the lock.
 */
#include "engine/net/TcpStreamSocket.h"

#include <asio/buffer.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <mutex>

#include "engine/net/SocketWorkers.h"

namespace KestroEngine {

// The asio socket and its state, kept alive by the owner and by every pending operation.
struct TcpStreamSocket::Shared {
    explicit Shared(asio::io_context& context) : socket(context) {}

    // Runs on a worker: records the outcome, then the operation's handler.
    void Complete(SocketOperation& op, const std::error_code& error, size_t transferred, bool isConnect) {
        SocketError result = SocketError::From(error);
        // After a shutdown by this side, errors and empty transfers are reported as Shutdown, but
        // bytes that did get through still count as a success. A window of 0 bytes also transfers
        // 0, so below only a non-empty one is taken as the peer closing.
        if (shutDown.load()) {
            if (!result.ok() || transferred == 0) result = SocketError::Shutdown();
        } else if (!result.ok()) {
            connected.store(false);
        } else if (isConnect) {
            connected.store(true);
        } else if (transferred == 0 && op.count > 0) {
            // The peer closed its side in order: answered with an orderly shutdown, not a reset.
            peerClosed.store(true);
            connected.store(false);
        }
        op.socketError = std::move(result);
        op.bytesTransferred = transferred;
        // The outcome is stored first, as the handler reads it from op. The mutex is not held
        // here, so the handler may start the next operation on this socket.
        if (op.completed) op.completed(op);
    }

    std::mutex mutex;  // asio's socket object is not safe for concurrent calls
    asio::ip::tcp::socket socket;
    std::atomic<bool> connected{false};
    // Never goes back to false: a socket that was shut down is not reused.
    std::atomic<bool> shutDown{false};
    std::atomic<bool> peerClosed{false};
};

TcpStreamSocket::TcpStreamSocket(AddressFamily family)
    : m_shared(std::make_shared<Shared>(SocketWorkers::Context())), m_family(family) {
    std::error_code error;
    m_shared->socket.open(family == AddressFamily::InterNetworkV6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(),
                          error);
    if (error) throw SocketException(SocketError::From(error));
}

// Gives up only the owner's share; with an operation pending, the socket stays open until that
// completes.
TcpStreamSocket::~TcpStreamSocket() = default;

void TcpStreamSocket::SetReceiveBufferSize(int bytes) {
    std::lock_guard lock(m_shared->mutex);
    std::error_code error;
    m_shared->socket.set_option(asio::socket_base::receive_buffer_size(bytes), error);
    if (error) throw SocketException(SocketError::From(error));
}

void TcpStreamSocket::SetSendBufferSize(int bytes) {
    std::lock_guard lock(m_shared->mutex);
    std::error_code error;
    m_shared->socket.set_option(asio::socket_base::send_buffer_size(bytes), error);
    if (error) throw SocketException(SocketError::From(error));
}

// Unlike the setters, a failure gives 0 instead of an exception. The system may report another
// size than the one set.
int TcpStreamSocket::ReceiveBufferSize() const {
    std::lock_guard lock(m_shared->mutex);
    asio::socket_base::receive_buffer_size option;
    std::error_code error;
    m_shared->socket.get_option(option, error);
    return error ? 0 : option.value();
}

int TcpStreamSocket::SendBufferSize() const {
    std::lock_guard lock(m_shared->mutex);
    asio::socket_base::send_buffer_size option;
    std::error_code error;
    m_shared->socket.get_option(option, error);
    return error ? 0 : option.value();
}

bool TcpStreamSocket::connected() const noexcept {
    return m_shared->connected.load();
}

bool TcpStreamSocket::peerClosed() const noexcept {
    return m_shared->peerClosed.load();
}

std::optional<IpEndPoint> TcpStreamSocket::remoteEndPoint() const {
    std::lock_guard lock(m_shared->mutex);
    std::error_code error;
    const asio::ip::tcp::endpoint remote = m_shared->socket.remote_endpoint(error);
    if (error) return std::nullopt;
    return IpEndPoint{remote.address(), remote.port()};
}

bool TcpStreamSocket::ConnectAsync(const std::shared_ptr<SocketOperation>& op) {
    const IpEndPoint target = op->remoteEndPoint.value_or(IpEndPoint{});
    std::lock_guard lock(m_shared->mutex);
    m_shared->socket.async_connect(
        asio::ip::tcp::endpoint(target.address, target.port),
        [shared = m_shared, op](const std::error_code& error) { shared->Complete(*op, error, 0, true); });
    return false;
}

bool TcpStreamSocket::ReceiveAsync(const std::shared_ptr<SocketOperation>& op) {
    std::lock_guard lock(m_shared->mutex);
    // Asio keeps a raw pointer into op->buffer, so the buffer must not be resized or reused until
    // completion. A read ends with whatever has arrived: 100 bytes may complete a window of 4096.
    m_shared->socket.async_read_some(
        asio::buffer(op->buffer.data() + op->offset, op->count),
        [shared = m_shared, op](const std::error_code& error, size_t transferred) {
            shared->Complete(*op, error, transferred, false);
        });
    return false;
}

bool TcpStreamSocket::SendAsync(const std::shared_ptr<SocketOperation>& op) {
    std::lock_guard lock(m_shared->mutex);
    // May send less than the window; the caller has to move the window by bytesTransferred and
    // send again for the rest.
    m_shared->socket.async_write_some(
        asio::buffer(op->buffer.data() + op->offset, op->count),
        [shared = m_shared, op](const std::error_code& error, size_t transferred) {
            shared->Complete(*op, error, transferred, false);
        });
    return false;
}

void TcpStreamSocket::Shutdown() {
    std::lock_guard lock(m_shared->mutex);
    // Set before the socket is shut down, so that operations woken by it already complete as
    // Shutdown. Both flags stay changed even if the call below throws.
    m_shared->shutDown.store(true);
    m_shared->connected.store(false);
    std::error_code error;
    m_shared->socket.shutdown(asio::socket_base::shutdown_both, error);
    if (error) throw SocketException(SocketError::From(error));
}

void TcpStreamSocket::CloseNow() noexcept {
    std::lock_guard lock(m_shared->mutex);
    m_shared->shutDown.store(true);
    m_shared->connected.store(false);
    std::error_code ignored;
    // Lingering for 0 seconds makes close drop unsent data and reset the connection instead of
    // ending it in order. Pending operations are cancelled by the close and complete as Shutdown.
    m_shared->socket.set_option(asio::socket_base::linger(true, 0), ignored);
    m_shared->socket.close(ignored);
}

}  // namespace KestroEngine
