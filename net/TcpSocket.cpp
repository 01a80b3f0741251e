/*
 * Opens and closes the connection and makes the operations that the transfer steps run on.
 * Connect() resolves the host, creates a socket with a fresh tag and starts the connect; Close()
 * takes the socket away, sets the tag to 0 and lets go of the operations. Each operation carries
 * the tag it was made with, so a completion that arrives after a close no longer matches and is
 * ignored. The socket state is changed under the one lock from Locker().
 */
#include "net/TcpSocket.h"

#include <atomic>
#include <optional>

#include "engine/net/IpEndPoint.h"
#include "net/ByteStream.h"
#include "net/IPv6Support.h"

using KestroEngine::SocketOperation;
using KestroEngine::TcpStreamSocket;

namespace GameNet {

namespace {

// Tags come from one counter, so no two sockets of the process share one and none is 0.
int NextTag() {
    static std::atomic<int> counter{0};
    for (;;) {
        // fetch_add returns the value before the addition, so the first tag is 1. The value 0
        // stands for no socket.
        int tag = counter.fetch_add(1) + 1;
        if (tag > 0) return tag;
        counter.store(0);
    }
}

}  // namespace

// Re-entrant because the steps nest: Connect() may run CallBackConnect() directly, and a
// completion step may call Close(), each taking the lock again.
std::recursive_mutex& TcpSocket::Locker() {
    static std::recursive_mutex locker;
    return locker;
}

TcpSocket::TcpSocket(OnConnectSucc onConnectSucc, OnConnectFailed onConnectFailed, OnRecvData onRecvData,
                     OnDisconnect onDisconnect, std::shared_ptr<ILog> log)
    : m_onConnectSucc(std::move(onConnectSucc)),
      m_onConnectFailed(std::move(onConnectFailed)),
      m_onRecvData(std::move(onRecvData)),
      m_onDisconnect(std::move(onDisconnect)),
      m_log(std::move(log)) {
    (void)Locker();
    ByteStream::CheckBigLittle();
}

TcpSocket::~TcpSocket() {
    Close(false);
}

int TcpSocket::Connect(const std::string& host, int port) {
    {
        std::lock_guard lock(Locker());
        // Also true while a connect is still pending. Testing before the look-up spares a blocking
        // wait whose result would be thrown away.
        if (m_socket) {
            LogWarn("already connected");
            return m_socketHashCode;
        }
    }
    std::string newHost;
    IPv6Support::AddressFamily family;
    IPv6Support::DetectHost(host, newHost, family);

    std::lock_guard lock(Locker());
    // Tested again, since the lock was free during the look-up and another thread may have
    // connected meanwhile.
    if (m_socket) {
        LogWarn("already connected");
        return m_socketHashCode;
    }
    const std::optional<asio::ip::address> address = KestroEngine::ParseIpAddress(newHost);
    if (!address) {
        LogError("parse ip address(oir=" + host + ", new=" + newHost + ") failed");
        return 0;
    }
    if (port < 0 || port > 0xFFFF) {
        LogError("Connect: port " + std::to_string(port) + " out of range");
        return 0;
    }
    // The family of the address itself: a name may resolve to either.
    const KestroEngine::IpEndPoint remote{*address, static_cast<uint16_t>(port)};
    auto socket = std::make_unique<TcpStreamSocket>(remote.family());
    socket->SetReceiveBufferSize(ReceiveBufferSize);
    socket->SetSendBufferSize(SendBufferSize);
    // Taken only after the host and port have passed, so a refused call leaves the socket and its
    // tag as they were.
    const int tag = NextTag();
    m_socket = std::move(socket);
    m_socketHashCode = tag;

    m_connectEventArgs = MakeOperation(tag, &TcpSocket::CallBackConnect);
    m_connectEventArgs->remoteEndPoint = remote;
    // A second owner: when the connect fails at once, CallBackConnect() resets the member while
    // this operation is still in use.
    const Operation connect = m_connectEventArgs;
    if (!m_socket->ConnectAsync(connect)) return tag;  // pending
    Log("Connect syn complete");
    CallBackConnect(*connect);
    // The local tag, not the member, which is 0 again after an immediate failure. The failure
    // handler was given this same value.
    return tag;
}

void TcpSocket::Close(bool isDisconnect) {
    std::lock_guard lock(Locker());
    if (!m_socket) return;
    // Moved out first, so a nested Close() finds no socket and returns. The disconnect handler
    // below then sees a socket that is already closed and gets the old tag.
    std::unique_ptr<TcpStreamSocket> socket = std::move(m_socket);
    const int tag = m_socketHashCode;
    m_socketHashCode = 0;
    m_connectEventArgs.reset();
    m_recvAsynEventArgs.reset();
    m_sendAsynEventArgs.reset();
    m_queueSendBytes.clear();
    if (isDisconnect && m_onDisconnect) m_onDisconnect(tag);
    // A peer that closed in order is answered in order, so what this side already sent still arrives;
    // only a failed connection is reset.
    if (socket->connected() || socket->peerClosed()) {
        // Log() prefixes the current tag, which is 0 by now, so the old one goes into the text.
        Log("Close; oir hash(" + std::to_string(tag) + ")");
        try {
            socket->Shutdown();
        } catch (const KestroEngine::SocketException& e) {
            LogWarn(std::string("Close error: ") + e.what());
        }
        // Released here; the handle closes once the pending operations have completed.
    } else {
        socket->CloseNow();
    }
}

int TcpSocket::socketHashCode() const {
    std::lock_guard lock(Locker());
    return m_socketHashCode;
}

bool TcpSocket::hasSocket() const {
    std::lock_guard lock(Locker());
    return m_socket != nullptr;
}

bool TcpSocket::isConnected() const {
    std::lock_guard lock(Locker());
    return m_socket && m_socket->connected();
}

std::string TcpSocket::remoteEndPointText() const {
    std::lock_guard lock(Locker());
    // A connect that is still pending has a socket but no peer to name.
    if (!m_socket || !m_socket->connected()) return {};
    const auto remote = m_socket->remoteEndPoint();
    return remote ? remote->ToString() : std::string();
}

void TcpSocket::Log(const std::string& msg) const {
    if (m_log) m_log->Log(m_socketHashCode, msg);
}

void TcpSocket::LogWarn(const std::string& msg) const {
    if (m_log) m_log->LogWarn(m_socketHashCode, msg);
}

void TcpSocket::LogError(const std::string& msg) const {
    if (m_log) m_log->LogError(m_socketHashCode, msg);
}

// Binds a completion to this object and one step. The object must already be owned by a
// shared_ptr; otherwise the weak pointer is empty and the completion calls nothing.
TcpSocket::Operation TcpSocket::MakeOperation(int tag, Step step) {
    auto op = std::make_shared<SocketOperation>();
    op->userToken = SocketUserToken{tag, true};
    // Weak: a completion after this socket is gone finds nothing to call.
    op->completed = [weak = weak_from_this(), step](SocketOperation& done) {
        // Holding self keeps the socket alive until the step has returned, even if its owner lets
        // go meanwhile.
        if (const std::shared_ptr<TcpSocket> self = weak.lock()) ((*self).*step)(done);
    };
    return op;
}

SocketUserToken& TcpSocket::TokenOf(SocketOperation& op) {
    // Returned by reference, so a change to isHead stays in the operation for its next completion.
    return std::any_cast<SocketUserToken&>(op.userToken);
}

}  // namespace GameNet
