#pragma once

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace KestroDevtools {

// The demo game server's protocol. On the wire every message is a frame: the body's length as a 2-byte
// big-endian unsigned number (0 to 65535), then the body. A body is one JSON object naming its command
// in "cmd"; fields not named here are ignored.
//
//   client → server                               server → client
//   {"cmd":"login","name":TEXT}                   {"cmd":"welcome","id":N,"name":TEXT,"motd":TEXT}
//   {"cmd":"ping","seq":N}                        {"cmd":"pong","seq":N}
//   {"cmd":"chat","text":TEXT}                    {"cmd":"chat","id":N,"name":TEXT,"text":TEXT} to every
//                                                 connected client, the sender included
//   {"cmd":"move","x":X,"y":Y,"z":Z}              {"cmd":"state","players":[{"id":N,"name":TEXT,"x":X,
//                                                 "y":Y,"z":Z},...]} (every logged-in player, by id)
//                                                 {"cmd":"tick","n":N,"players":COUNT} once a tick
//                                                 (a second) to every logged-in client
//
// A name is 1 to 32 bytes without control characters, a chat text at most 512 bytes, coordinates finite
// numbers; chat and move need a login first, ping does not. A body that is not such a message gets
// {"cmd":"error","message":TEXT} and the connection stays. A frame cut short by the peer's close just
// ends that connection. A client past the limit gets {"cmd":"error","message":"server full"} and is
// closed; a client whose unsent answers pass the queue limit (it does not read) is dropped.
struct DemoGameServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: the system picks one
    int maxClients = 64;
    size_t maxQueuedBytes = 256 * 1024;  // unsent frames per client, beyond which it is dropped
    int socketBufferBytes = 64 * 1024;   // send and receive buffer of each connection; 0: the system's
    std::chrono::milliseconds tickInterval{1000};
    std::string motd = "Welcome to the Kestro demo server";
    // One line per connection event; the default writes "kgame: <line>" to stderr.
    std::function<void(const std::string&)> log;
};

class DemoGameServer {
public:
    static constexpr size_t kMaxBody = 65535;
    static constexpr size_t kMaxNameBytes = 32;
    static constexpr size_t kMaxChatBytes = 512;

    explicit DemoGameServer(DemoGameServerOptions options);
    ~DemoGameServer();
    DemoGameServer(const DemoGameServer&) = delete;
    DemoGameServer& operator=(const DemoGameServer&) = delete;

    // Binds and serves from a thread of its own. False with `error` when the address is unusable.
    bool Start(std::string* error = nullptr);
    // Closes every connection and joins the thread; safe to call twice.
    void Stop();

    int port() const noexcept { return m_port; }
    // Thread-safe counters for tools and tests.
    int connectionCount() const noexcept { return m_connections.load(); }
    int totalConnections() const noexcept { return m_totalConnections.load(); }
    int droppedClients() const noexcept { return m_dropped.load(); }

    // The frame of a body: its length in two big-endian bytes, then the body. nullopt past kMaxBody.
    static std::optional<std::string> Frame(const std::string& body);

private:
    class Session;
    friend class Session;

    void Accept();
    void ScheduleTick();
    void Log(const std::string& line) const;
    void Handle(const std::shared_ptr<Session>& session, const std::string& body);
    void Broadcast(const std::string& body, bool loggedInOnly);
    std::string WorldState() const;
    void Remove(int id);

    DemoGameServerOptions m_options;
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_tickTimer;
    std::thread m_thread;
    int m_port = 0;
    bool m_stopping = false;                             // io thread only
    int m_nextId = 1;                                    // io thread only
    int64_t m_ticks = 0;                                 // io thread only
    std::map<int, std::shared_ptr<Session>> m_sessions;  // io thread only; by id, so states list in order
    std::atomic<int> m_connections{0};
    std::atomic<int> m_totalConnections{0};
    std::atomic<int> m_dropped{0};
};

}  // namespace KestroDevtools
