#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Delegate.h"
#include "bridge/engine/StackBytes.h"
#include "engine/core/ScriptComponent.h"
#include "net/SocketLog.h"
#include "net/TcpSocket.h"
#include "script/SystemDelegates.h"

namespace GameNet {

// The game's connection to its game server: a component on its own scene object that owns one
// TcpSocket, queues the socket's completions (which arrive on socket workers) as events, and delivers
// them on the main thread, a few each frame within a real-time budget, to the four callbacks given at
// creation. Main thread only, except the four handlers the socket calls.
class TcpClient : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(TcpClient)

public:
    struct PostReceiveBytesTag;
    // One frame body without its length, possibly empty.
    using PostReceiveBytes = KestroLua::Delegate<void(const KestroLua::Bytes&), PostReceiveBytesTag>;
    using PostAction = System::Action;

    static constexpr size_t EventPoolSize = 30;

    // Writes "TcpClient(<tag>): <message>" to the engine log.
    class Logger : public ILog {
    public:
        void Log(int socketHashCode, const std::string& msg) override;
        void LogWarn(int socketHashCode, const std::string& msg) override;
        void LogError(int socketHashCode, const std::string& msg) override;
    };

    struct PostEvent {
        enum class EventType { ConnectSucc = 0, ConnectFailed = 1, ReceiveBytes = 2, Disconnect = 3 };
        int socketHashCode = 0;
        EventType type = EventType::ConnectSucc;
        std::vector<uint8_t> bytes;
    };
    static std::string_view EventTypeName(PostEvent::EventType type);

    // A new client on a new scene object "TcpClient.<name>" kept across scene loads. Callbacks may be
    // empty; their events are then never queued.
    static TcpClient* Create(std::string name, PostAction postConnectSucc, PostAction postConnectFailed,
                             PostReceiveBytes postReceiveBytes, PostAction postDisconnect);

    TcpClient();
    ~TcpClient() override;

    // Closes, then connects; the new tag, or 0 when no connection was started (no event follows).
    int Connect(const std::string& host, int port);
    // Closes without a disconnect event and drops the queued events.
    void Close();
    void Send(std::vector<uint8_t> bytes);
    int socketHashCode() const noexcept { return m_curSocketHashCode; }
    // "TcpClient.<name>[<address:port>]", or "TcpClient.<name>[not connected]".
    std::string ToString() const;

    // The socket's handlers: queue an event when its callback is set.
    void OnConnectSucc(int socketHashCode);
    void OnConnectFailed(int socketHashCode);
    bool OnRecvData(int socketHashCode, std::vector<uint8_t> bytes);
    void OnDisconnect(int socketHashCode);

    // Delivers this frame's share of the queued events.
    void DeliverEvents();

    // Inspection for tests and tools.
    size_t pendingEventCount() const;
    size_t pooledEventCount() const;
    float postEventProcessGap() const noexcept { return m_postEventProcessGap; }
    const TcpSocket& tcpSocket() const noexcept { return *m_tcpSocket; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(int socketHashCode, PostEvent::EventType type, std::vector<uint8_t> bytes);
    // Empties the queue; recycle puts the events back into the pool while it has room.
    void DropEvents(bool recycle);
    void Recycle(std::unique_ptr<PostEvent> event);

    std::shared_ptr<ILog> m_logger;
    std::shared_ptr<TcpSocket> m_tcpSocket;
    int m_curSocketHashCode = 0;
    PostAction m_postConnectSucc;
    PostAction m_postConnectFailed;
    PostReceiveBytes m_postReceiveBytes;
    PostAction m_postDisconnect;
    mutable std::mutex m_queueLock;
    std::deque<std::unique_ptr<PostEvent>> m_threadSafeEvents;
    std::deque<std::unique_ptr<PostEvent>> m_threadSafeEventsPool;
    float m_postEventProcessGap = 0.02f;
    std::string m_name = "unnamed";
};

}  // namespace GameNet
