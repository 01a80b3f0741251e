#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/SocketOperation.h"
#include "engine/net/TcpStreamSocket.h"
#include "net/SocketLog.h"

namespace GameNet {

// One TCP connection at a time carrying length-framed bodies: asynchronous connect, a receive loop that
// cuts the stream into frames, and a send queue with one send in flight. Completions run on socket
// workers under the process-wide socket lock and reach the owner through four handlers, which only
// queue. Made with std::make_shared: pending operations hold it weakly, so one that completes after its
// socket is gone does nothing.
class TcpSocket : public std::enable_shared_from_this<TcpSocket> {
public:
    using OnConnectSucc = std::function<void(int socketHashCode)>;
    using OnConnectFailed = std::function<void(int socketHashCode)>;
    // True: go on receiving.
    using OnRecvData = std::function<bool(int socketHashCode, std::vector<uint8_t> bytes)>;
    using OnDisconnect = std::function<void(int socketHashCode)>;

    // Fixed buffer sizes: what the system reports for the socket's buffers differs between systems.
    static constexpr int ReceiveBufferSize = 32768;
    static constexpr int SendBufferSize = 8192;
    static constexpr int MsgHeadSize = 2;
    static constexpr size_t MaxBodySize = 0xFFFF;

    // The one re-entrant lock of every socket of the process.
    static std::recursive_mutex& Locker();

    TcpSocket(OnConnectSucc onConnectSucc, OnConnectFailed onConnectFailed, OnRecvData onRecvData,
              OnDisconnect onDisconnect, std::shared_ptr<ILog> log);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // The new socket's tag; 0 when the host gave no usable address (nothing follows then). The host is
    // resolved before the socket lock is taken, as a name look-up may wait on the name service.
    int Connect(const std::string& host, int port);
    void Send(std::vector<uint8_t> bytes);
    // Closes the socket; isDisconnect raises the disconnect handler.
    void Close(bool isDisconnect);

    int socketHashCode() const;
    bool hasSocket() const;
    bool isConnected() const;
    // "address:port" of the connected peer; empty when there is none.
    std::string remoteEndPointText() const;

    void Log(const std::string& msg) const;
    void LogWarn(const std::string& msg) const;
    void LogError(const std::string& msg) const;

    // Completion steps, run by the socket workers.
    void CallBackConnect(KestroEngine::SocketOperation& op);
    void CallBackRecv(KestroEngine::SocketOperation& op);
    void CallBackSend(KestroEngine::SocketOperation& op);
    // Starts the next queued frame; the caller holds the socket lock.
    void SendDequeue(KestroEngine::SocketOperation& op);

private:
    using Operation = std::shared_ptr<KestroEngine::SocketOperation>;
    using Step = void (TcpSocket::*)(KestroEngine::SocketOperation&);

    Operation MakeOperation(int tag, Step step);
    static SocketUserToken& TokenOf(KestroEngine::SocketOperation& op);
    bool IsObsolete(const char* step, KestroEngine::SocketOperation& op);
    // Shared tests of a receive or send completion; true when the step goes on.
    bool CompletionUsable(const char* step, KestroEngine::SocketOperation& op);

    std::unique_ptr<KestroEngine::TcpStreamSocket> m_socket;
    int m_socketHashCode = 0;
    OnConnectSucc m_onConnectSucc;
    OnConnectFailed m_onConnectFailed;
    OnRecvData m_onRecvData;
    OnDisconnect m_onDisconnect;
    std::shared_ptr<ILog> m_log;
    Operation m_connectEventArgs;
    Operation m_recvAsynEventArgs;
    Operation m_sendAsynEventArgs;
    std::deque<std::vector<uint8_t>> m_queueSendBytes;
};

}  // namespace GameNet
