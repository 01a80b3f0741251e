/*
 * Runs the connection once the connect completes. CallBackConnect() reports success, prepares one
 * receive and one send operation and starts receiving; CallBackRecv() then collects a length and a
 * body in turn and hands each body to the handler. Send() queues bodies, SendDequeue() frames the
 * next one, and CallBackSend() continues until the frame is out. The steps hold the socket lock,
 * and the receive and send steps first pass CompletionUsable(), which also closes a broken
 * connection.
 */
#include <string>

#include "net/Framing.h"
#include "net/TcpSocket.h"

using KestroEngine::SocketError;
using KestroEngine::SocketOperation;

namespace GameNet {

namespace {

std::string ErrorText(const SocketError& e) {
    return e.name + "(" + std::to_string(e.number) + ")";
}

bool IsShutdown(const SocketError& e) {
    // Only the number is compared; the name plays no part.
    return e.number == SocketError::Shutdown().number;
}

}  // namespace

// True when the operation belongs to an earlier connection. Close() sets the current tag to 0,
// which no operation carries, so whatever was pending then ends here.
bool TcpSocket::IsObsolete(const char* step, SocketOperation& op) {
    const int tag = TokenOf(op).socketHashCode;
    if (tag == m_socketHashCode) return false;
    LogWarn(std::string(step) + ": obsolete event, " + ErrorText(op.socketError) +
            ", curHash=" + std::to_string(m_socketHashCode) + ", msgHash=" + std::to_string(tag));
    return true;
}

void TcpSocket::CallBackConnect(SocketOperation& op) {
    std::lock_guard lock(Locker());
    if (IsObsolete("CallBackConnect", op)) return;
    if (!m_socket) {
        LogWarn("CallBackConnect: socket = null");
        return;
    }
    const int tag = m_socketHashCode;
    if (!op.socketError.ok()) {
        LogWarn("CallBackConnect: connected failed, error code: " + ErrorText(op.socketError) + ", hash(" +
                std::to_string(tag) + ")");
        // Taken down by hand instead of through Close(true), because a connection that never stood
        // must raise the failure handler and not the disconnect one.
        std::unique_ptr<KestroEngine::TcpStreamSocket> socket = std::move(m_socket);
        m_socketHashCode = 0;
        m_connectEventArgs.reset();
        socket->CloseNow();
        if (m_onConnectFailed) m_onConnectFailed(tag);
        return;
    }
    // Called before the first receive starts, so the owner learns of the connection ahead of any
    // body.
    if (m_onConnectSucc) m_onConnectSucc(tag);

    const Operation recv = MakeOperation(tag, &TcpSocket::CallBackRecv);
    recv->SetBuffer(ReceiveBufferSize);
    Framing::ExpectHead(*recv, TokenOf(*recv).isHead);
    m_recvAsynEventArgs = recv;
    m_sendAsynEventArgs = MakeOperation(tag, &TcpSocket::CallBackSend);
    m_sendAsynEventArgs->SetBuffer(SendBufferSize);
    // Bodies queued while the connect was completing go out now rather than wait for the next Send.
    const Operation send = m_sendAsynEventArgs;
    if (!m_queueSendBytes.empty()) SendDequeue(*send);
    // The send above may have closed the socket. A true result means the receive has already
    // completed, and the step is then run here.
    if (m_socket && m_socket->ReceiveAsync(recv)) {
        Log("CallBackRecv syn complete 1");
        CallBackRecv(*recv);
    }
}

bool TcpSocket::CompletionUsable(const char* step, SocketOperation& op) {
    // Comes first, so that a late error from an old connection cannot close the current one.
    if (IsObsolete(step, op)) return false;
    const std::string name(step);
    // The result of this side's own shutdown: the step just ends, with no disconnect event.
    if (IsShutdown(op.socketError)) {
        Log(name + ": Socket is shutdown by client");
        return false;
    }
    if (!m_socket) {
        LogWarn(name + ": socket = null");
        return false;
    }
    if (!m_socket->connected()) {
        LogWarn(name + ": Socket not connected: " + op.socketError.name);
        // Closing with true raises the disconnect handler. The tag is 0 afterwards, so the other
        // operation's completion turns obsolete and the handler is not called twice.
        Close(true);
        return false;
    }
    if (!op.socketError.ok()) {
        LogError(name + " error: error code: " + ErrorText(op.socketError) + ", hash(" +
                 std::to_string(m_socketHashCode) + ")");
        Close(true);
        return false;
    }
    return true;
}

void TcpSocket::CallBackRecv(SocketOperation& op) {
    std::lock_guard lock(Locker());
    // A receive that completes at once goes round this loop instead of nesting.
    for (const char* again = nullptr;; Log(again)) {
        if (!CompletionUsable("CallBackRecv", op)) return;
        SocketUserToken& token = TokenOf(op);
        // Both values are saved before Framing::Received(), which may change the head flag and the
        // window; the messages below need the old ones.
        const size_t wanted = op.count;
        const bool wasHead = token.isHead;
        const Framing::Result result = Framing::Received(op, token.isHead, op.bytesTransferred);
        switch (result.step) {
            case Framing::Step::ReadMore:
                again =
                    wasHead && !token.isHead ? "CallBackRecv syn complete 2" : "CallBackRecv syn complete 4";
                break;
            case Framing::Step::Body: {
                // Copied out, because the operation's buffer is filled again by the next receive.
                // A length of 0 gives an empty body, which is still delivered.
                std::vector<uint8_t> body(op.buffer.begin(),
                                          op.buffer.begin() + static_cast<ptrdiff_t>(result.length));
                const bool goOn = m_onRecvData ? m_onRecvData(token.socketHashCode, std::move(body)) : true;
                // The handler refused more: no new receive is started, but the socket stays open.
                if (!goOn) return;
                // The next bytes in the stream are the length of another frame.
                Framing::ExpectHead(op, token.isHead);
                again = "CallBackRecv syn complete 3";
                break;
            }
            case Framing::Step::PeerClosed:
                LogWarn("CallBackRecv: Socket not connected: " + op.socketError.name);
                Close(true);
                return;
            case Framing::Step::LengthOverflow:
                // The meaning of result.length depends on the step: here it is the length the peer
                // announced, in the mismatch case below the count received.
                LogError("CallBackRecv body length overflow: " + std::to_string(result.length) + " > " +
                         std::to_string(op.buffer.size()));
                Close(true);
                return;
            case Framing::Step::CountMismatch:
                LogError("CallBackRecv error: cur recv count(" + std::to_string(result.length) +
                         ")  want count(" + std::to_string(wanted) + "), hash(" +
                         std::to_string(m_socketHashCode) + ")");
                Close(true);
                return;
        }
        // Started again only when the handler has left the socket open. A false result means the
        // receive is pending and a worker will call this step.
        if (!m_socket || !m_socket->ReceiveAsync(m_recvAsynEventArgs)) return;
    }
}

void TcpSocket::Send(std::vector<uint8_t> bytes) {
    std::lock_guard lock(Locker());
    if (!m_socket) {
        LogWarn("Send: socket = null");
        return;
    }
    if (!m_socket->connected()) {
        LogWarn("Send: Socket not connected");
        return;
    }
    // The 16-bit length cannot frame more.
    if (bytes.size() > MaxBodySize) {
        LogWarn("Send: bytes length overflow: " + std::to_string(bytes.size()) + " > " +
                std::to_string(MaxBodySize));
        return;
    }
    m_queueSendBytes.push_back(std::move(bytes));
    if (!m_sendAsynEventArgs) {
        LogWarn("Send: SocketAsyncEventArgs is null.");
        return;
    }
    // A window of 0 bytes marks the sender as idle. Otherwise a send is in flight, and its
    // completion fetches this body from the queue.
    if (m_sendAsynEventArgs->count == 0) SendDequeue(*m_sendAsynEventArgs);
}

// Frames the oldest body and starts its send, or marks the sender idle when the queue is empty. It
// must not run while a send is in flight, as it overwrites the buffer being sent.
void TcpSocket::SendDequeue(SocketOperation& op) {
    for (;;) {
        if (m_queueSendBytes.empty()) {
            op.SetWindow(0, 0);
            return;
        }
        std::vector<uint8_t> body = std::move(m_queueSendBytes.front());
        m_queueSendBytes.pop_front();
        // Length and body must fit the buffer together: with 8192 bytes a body of 8190 passes,
        // while one of 8191 is logged and skipped and the next is tried.
        if (MsgHeadSize + body.size() > op.buffer.size()) {
            LogWarn("SendDequeue: bytes length overflow: " + std::to_string(MsgHeadSize + body.size()) +
                    " > " + std::to_string(op.buffer.size()));
            continue;
        }
        op.SetWindow(0, Framing::WriteFrame(op.buffer, body));
        if (!m_socket || !m_socket->SendAsync(m_sendAsynEventArgs)) return;
        Log("SendDequeue complete sync(not raise event).");
        CallBackSend(op);
        return;
    }
}

void TcpSocket::CallBackSend(SocketOperation& op) {
    std::lock_guard lock(Locker());
    for (;;) {
        if (!CompletionUsable("CallBackSend", op)) return;
        const size_t sent = op.bytesTransferred;
        // The whole window went out, so the next frame may use the buffer.
        if (sent == op.count) {
            SendDequeue(op);
            return;
        }
        if (sent > op.count) {
            LogError("CallBackSend error: cur send count(" + std::to_string(sent) + ")  want count(" +
                     std::to_string(op.count) + "), hash(" + std::to_string(m_socketHashCode) + ")");
            Close(true);
            return;
        }
        // Part of the frame was taken, and the rest must follow before any other frame. With
        // offset 0, count 100 and 60 sent, the window becomes offset 60, count 40.
        op.SetWindow(op.offset + sent, op.count - sent);
        if (!m_socket || !m_socket->SendAsync(m_sendAsynEventArgs)) return;
        Log("CallBackSend syn complete 3");
    }
}

}  // namespace GameNet
