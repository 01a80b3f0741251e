/*
 * Ties the socket's lifetime to a scene component and gives scripts a connection with callbacks.
 * The constructor wires the socket's handlers to this object, Create() builds the scene object and
 * installs the callbacks, and Connect() replaces whatever connection was there. The tag Connect()
 * stores decides later which queued events still count as current.
 */
#include "net/TcpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

using KestroEngine::Log;

namespace GameNet {

KESTRO_DEFINE_TYPE(TcpClient, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

namespace {

std::string LogLine(int socketHashCode, const std::string& msg) {
    // Tag 7 and the message "x" give "TcpClient(7): x".
    return "TcpClient(" + std::to_string(socketHashCode) + "): " + msg;
}

}  // namespace

void TcpClient::Logger::Log(int socketHashCode, const std::string& msg) {
    Log::Info(LogLine(socketHashCode, msg));
}
void TcpClient::Logger::LogWarn(int socketHashCode, const std::string& msg) {
    Log::Warning(LogLine(socketHashCode, msg));
}
void TcpClient::Logger::LogError(int socketHashCode, const std::string& msg) {
    Log::Error(LogLine(socketHashCode, msg));
}

std::string_view TcpClient::EventTypeName(PostEvent::EventType type) {
    switch (type) {
        case PostEvent::EventType::ConnectSucc:
            return "ConnectSucc";
        case PostEvent::EventType::ConnectFailed:
            return "ConnectFailed";
        case PostEvent::EventType::ReceiveBytes:
            return "ReceiveBytes";
        case PostEvent::EventType::Disconnect:
            return "Disconnect";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

TcpClient::TcpClient() : m_logger(std::make_shared<Logger>()) {
    // The handlers run only while this client's socket is open: closing it, which the destruction of
    // the client does first, turns every later completion into an obsolete one.
    m_tcpSocket = std::make_shared<TcpSocket>(
        [this](int tag) { OnConnectSucc(tag); }, [this](int tag) { OnConnectFailed(tag); },
        [this](int tag, std::vector<uint8_t> bytes) { return OnRecvData(tag, std::move(bytes)); },
        [this](int tag) { OnDisconnect(tag); }, m_logger);
}

TcpClient::~TcpClient() {
    // Close takes the socket lock, so it waits for a handler that is running on a worker before
    // the members go away.
    m_tcpSocket->Close(false);
}

TcpClient* TcpClient::Create(std::string name, PostAction postConnectSucc, PostAction postConnectFailed,
                             PostReceiveBytes postReceiveBytes, PostAction postDisconnect) {
    // The name is copied into the object's name here and moved only afterwards.
    const auto object = KestroEngine::SceneObject::Create("TcpClient." + name);
    TcpClient* client = object->AddComponent<TcpClient>();
    client->m_name = std::move(name);
    KestroEngine::DontDestroyOnLoad(object.get());
    // Enqueue() tests these callbacks under the same lock, possibly on a socket worker.
    std::lock_guard lock(client->m_queueLock);
    client->m_postConnectSucc = std::move(postConnectSucc);
    client->m_postConnectFailed = std::move(postConnectFailed);
    client->m_postReceiveBytes = std::move(postReceiveBytes);
    client->m_postDisconnect = std::move(postDisconnect);
    return client;
}

int TcpClient::Connect(const std::string& host, int port) {
    Close();
    // A worker may queue an event before this assignment is done. That is harmless, as events are
    // compared with the tag on delivery, which happens on this same thread.
    m_curSocketHashCode = m_tcpSocket->Connect(host, port);
    return m_curSocketHashCode;
}

void TcpClient::Close() {
    m_tcpSocket->Close(false);
    // After the socket is closed its completions are obsolete and queue nothing more, so emptying
    // the queue second leaves no event of the old connection behind.
    DropEvents(true);
}

void TcpClient::Send(std::vector<uint8_t> bytes) {
    m_tcpSocket->Send(std::move(bytes));
}

std::string TcpClient::ToString() const {
    const std::string remote = m_tcpSocket->remoteEndPointText();
    return "TcpClient." + m_name + "[" + (remote.empty() ? std::string("not connected") : remote) + "]";
}

void TcpClient::OnDestroy() {
    Close();
    ScriptComponent::OnDestroy();
}

}  // namespace GameNet
