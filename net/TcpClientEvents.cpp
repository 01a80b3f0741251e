/*
 * Carries socket events from the workers to the main thread. The four handlers call Enqueue(),
 * which fills a queue under m_queueLock; Update() runs DeliverEvents(), which takes events out one
 * by one and calls the matching callback with the lock released. Used event objects return to a
 * small pool guarded by the same lock. A failed connect or a disconnect ends the delivery and
 * discards what is still queued.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "net/TcpClient.h"

namespace GameNet {

namespace {

// Delivery budget per frame, in real seconds, and the backlog sizes that steer it.
constexpr float kMinGap = 0.02f;
constexpr float kMaxGap = 0.05f;
constexpr float kGapStep = 0.001f;
constexpr size_t kGrowBacklog = 50;
constexpr size_t kUnbudgetedBacklog = 100;

}  // namespace

void TcpClient::OnConnectSucc(int socketHashCode) {
    Enqueue(socketHashCode, PostEvent::EventType::ConnectSucc, {});
}

void TcpClient::OnConnectFailed(int socketHashCode) {
    Enqueue(socketHashCode, PostEvent::EventType::ConnectFailed, {});
}

bool TcpClient::OnRecvData(int socketHashCode, std::vector<uint8_t> bytes) {
    Enqueue(socketHashCode, PostEvent::EventType::ReceiveBytes, std::move(bytes));
    // Without a receive callback the bodies are dropped, but the stream is still read.
    return true;
}

void TcpClient::OnDisconnect(int socketHashCode) {
    Enqueue(socketHashCode, PostEvent::EventType::Disconnect, {});
}

// Takes an event object from the pool, or makes one when the pool is empty, and appends it. An
// event whose callback is empty is dropped before any object is used.
void TcpClient::Enqueue(int socketHashCode, PostEvent::EventType type, std::vector<uint8_t> bytes) {
    std::lock_guard lock(m_queueLock);
    bool wanted = false;
    switch (type) {
        case PostEvent::EventType::ConnectSucc:
            wanted = !m_postConnectSucc.empty();
            break;
        case PostEvent::EventType::ConnectFailed:
            wanted = !m_postConnectFailed.empty();
            break;
        case PostEvent::EventType::ReceiveBytes:
            wanted = !m_postReceiveBytes.empty();
            break;
        case PostEvent::EventType::Disconnect:
            wanted = !m_postDisconnect.empty();
            break;
    }
    if (!wanted) return;
    std::unique_ptr<PostEvent> event;
    if (m_threadSafeEventsPool.empty()) {
        event = std::make_unique<PostEvent>();
    } else {
        event = std::move(m_threadSafeEventsPool.front());
        m_threadSafeEventsPool.pop_front();
    }
    event->socketHashCode = socketHashCode;
    event->type = type;
    event->bytes = std::move(bytes);
    m_threadSafeEvents.push_back(std::move(event));
}

// The caller holds m_queueLock, which is not re-entrant, so this must not lock it again. With the
// pool full the event is simply destroyed.
void TcpClient::Recycle(std::unique_ptr<PostEvent> event) {
    if (m_threadSafeEventsPool.size() >= EventPoolSize) return;
    event->bytes.clear();
    // clear() alone keeps the capacity, and a pooled event would go on holding the memory of a
    // large body.
    event->bytes.shrink_to_fit();
    m_threadSafeEventsPool.push_back(std::move(event));
}

void TcpClient::DropEvents(bool recycle) {
    std::lock_guard lock(m_queueLock);
    // With 40 events queued and 10 in the pool, 20 are recycled until the pool holds 30; clear()
    // destroys the other 20.
    while (recycle && !m_threadSafeEvents.empty() && m_threadSafeEventsPool.size() < EventPoolSize) {
        Recycle(std::move(m_threadSafeEvents.front()));
        m_threadSafeEvents.pop_front();
    }
    m_threadSafeEvents.clear();
}

size_t TcpClient::pendingEventCount() const {
    std::lock_guard lock(m_queueLock);
    return m_threadSafeEvents.size();
}

size_t TcpClient::pooledEventCount() const {
    std::lock_guard lock(m_queueLock);
    return m_threadSafeEventsPool.size();
}

void TcpClient::Update() {
    ScriptComponent::Update();
    DeliverEvents();
}

void TcpClient::DeliverEvents() {
    const double t0 = KestroEngine::Time::realtimeSinceStartupAsDouble();
    // The count is fixed here, so a steady inflow cannot keep this loop running: at most q events
    // are taken in one call.
    const size_t q = pendingEventCount();
    // The budget moves one step per call. With more than 50 events waiting it climbs from 0.02
    // towards 0.05 seconds, in about thirty frames; otherwise it sinks back.
    m_postEventProcessGap = q > kGrowBacklog ? std::min(kMaxGap, m_postEventProcessGap + kGapStep)
                                             : std::max(kMinGap, m_postEventProcessGap - kGapStep);
    for (size_t delivered = 0; delivered < q; ++delivered) {
        const size_t remaining = q - delivered;
        // The clock counts only once 100 or fewer of the counted events remain. With q = 130 the
        // first 30 are taken whatever the time, and the budget applies from the 31st.
        if (remaining <= kUnbudgetedBacklog &&
            KestroEngine::Time::realtimeSinceStartupAsDouble() - t0 > m_postEventProcessGap)
            return;
        PostEvent event;
        {
            std::lock_guard lock(m_queueLock);
            // A callback earlier in this loop may have called Close() or Connect(), which empties
            // the queue.
            if (m_threadSafeEvents.empty()) return;
            std::unique_ptr<PostEvent> head = std::move(m_threadSafeEvents.front());
            m_threadSafeEvents.pop_front();
            event.socketHashCode = head->socketHashCode;
            event.type = head->type;
            // The body moves to the local event, so the pooled object can be reused before the
            // callback runs.
            event.bytes = std::move(head->bytes);
            Recycle(std::move(head));
        }
        // Compared anew for each event, as a callback may have started another connection.
        // Obsolete events still use up part of q.
        if (event.socketHashCode != m_curSocketHashCode) {
            m_logger->LogWarn(event.socketHashCode,
                              "obsolete event: " + std::string(EventTypeName(event.type)));
            continue;
        }
        // No lock is held while a callback runs; a callback that throws ends this frame's delivery.
        switch (event.type) {
            case PostEvent::EventType::ConnectSucc:
                m_postConnectSucc();
                break;
            case PostEvent::EventType::ReceiveBytes:
                m_postReceiveBytes(KestroLua::Bytes(std::move(event.bytes)));
                break;
            case PostEvent::EventType::ConnectFailed:
                // Dropped before the callback, not after it: the callback may call Connect(), and
                // the events of that new connection must stay queued.
                DropEvents(false);
                m_postConnectFailed();
                return;
            case PostEvent::EventType::Disconnect:
                DropEvents(false);
                m_postDisconnect();
                return;
        }
    }
}

}  // namespace GameNet
