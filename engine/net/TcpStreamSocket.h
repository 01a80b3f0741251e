#pragma once

#include <memory>
#include <optional>

#include "engine/net/IpEndPoint.h"
#include "engine/net/SocketError.h"
#include "engine/net/SocketOperation.h"

namespace KestroEngine {

// A TCP stream socket whose connect, receive and send run asynchronously on the socket workers. Each
// start returns whether the operation completed at once (here never: every completion runs the
// operation's handler on a worker thread). The handle is shared with pending operations: releasing
// the socket leaves it open until the last of them has completed, so a late completion always finds
// a valid socket, whatever became of its owner.
class TcpStreamSocket {
public:
    // Opens a socket of that family; SocketException when the system refuses.
    explicit TcpStreamSocket(AddressFamily family);
    ~TcpStreamSocket();
    TcpStreamSocket(const TcpStreamSocket&) = delete;
    TcpStreamSocket& operator=(const TcpStreamSocket&) = delete;

    AddressFamily family() const noexcept { return m_family; }

    // Options; SocketException on failure.
    void SetReceiveBufferSize(int bytes);
    void SetSendBufferSize(int bytes);
    // What the system reports (Linux doubles the size asked for).
    int ReceiveBufferSize() const;
    int SendBufferSize() const;

    // True from a successful connect until an operation fails, the peer closes or this side shuts down.
    bool connected() const noexcept;
    // True once a receive read the end of the stream: the peer closed its side in order.
    bool peerClosed() const noexcept;
    std::optional<IpEndPoint> remoteEndPoint() const;

    // Connects to op.remoteEndPoint.
    bool ConnectAsync(const std::shared_ptr<SocketOperation>& op);
    // Reads at most op.count bytes into the window; a window of 0 bytes completes with 0 bytes.
    bool ReceiveAsync(const std::shared_ptr<SocketOperation>& op);
    // Writes at most op.count bytes from the window.
    bool SendAsync(const std::shared_ptr<SocketOperation>& op);

    // Shuts down both directions; operations still pending complete with "Shutdown". SocketException
    // on failure.
    void Shutdown();
    // Closes now with a zero linger time: unsent data is discarded and the peer sees a reset.
    void CloseNow() noexcept;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    AddressFamily m_family;
};

}  // namespace KestroEngine
