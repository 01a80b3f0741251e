#include "devtools/lib/DemoGameServer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>

#include <nlohmann/json.hpp>

namespace KestroDevtools {

using asio::ip::tcp;
using Json = nlohmann::ordered_json;

namespace {

// A refused client is given this long to read its error before the socket goes.
constexpr std::chrono::seconds kLingerTime{2};
constexpr std::chrono::milliseconds kAcceptRetry{100};

std::string Dump(const Json& message) {
    // Texts come from the parser, which only lets valid UTF-8 through; replace is the belt to its braces.
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ErrorBody(const std::string& message) {
    return Dump({{"cmd", "error"}, {"message", message}});
}

std::string PeerText(const tcp::socket& socket) {
    asio::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return "an unknown peer";
    return peer.address().to_string() + ":" + std::to_string(peer.port());
}

bool IsGoodName(const std::string& name) {
    if (name.empty() || name.size() > DemoGameServer::kMaxNameBytes) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool IsCoordinate(const Json& message, const char* key) {
    const auto it = message.find(key);
    return it != message.end() && it->is_number() && std::isfinite(it->get<double>());
}

}  // namespace

// One connection: reads frames one at a time and keeps a bounded queue of frames to send. All of it runs
// on the server's io thread.
class DemoGameServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(DemoGameServer& server, tcp::socket socket, int id, bool counted)
        : id(id),
          counted(counted),
          peer(PeerText(socket)),
          m_server(server),
          m_socket(std::move(socket)),
          m_linger(m_server.m_io) {}

    const int id;
    const bool counted;  // false for a client refused at the limit
    const std::string peer;
    std::string name;  // empty until logged in
    double x = 0, y = 0, z = 0;

    bool loggedIn() const { return !name.empty(); }
    bool closed() const { return m_closed; }

    void Start() { ReadHeader(); }

    void Send(const std::string& body) {
        if (m_closed || m_closeWhenSent) return;
        std::optional<std::string> frame = Frame(body);
        if (!frame) {
            m_server.Log("connection " + std::to_string(id) + ": an answer of " +
                         std::to_string(body.size()) + " bytes does not fit a frame; not sent");
            return;
        }
        if (m_queuedBytes + frame->size() > m_server.m_options.maxQueuedBytes) {
            ++m_server.m_dropped;
            Close("dropped: " + std::to_string(m_queuedBytes) + " bytes unsent, the client does not read");
            return;
        }
        m_queuedBytes += frame->size();
        m_queue.push_back(std::move(*frame));
        if (!m_writing) WriteNext();
    }

    // Sends what is queued, then ends the connection gracefully, reading whatever the peer still sends
    // for a short while so that its unread bytes do not turn the close into a reset.
    void SendAndClose(const std::string& body, std::string reason) {
        Send(body);
        m_closeWhenSent = true;
        m_closeReason = std::move(reason);
        m_linger.expires_after(kLingerTime);
        m_linger.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            if (!ec) self->Close(self->m_closeReason);
        });
        if (!m_writing) Linger();
    }

    void Close(const std::string& reason) {
        if (m_closed) return;
        m_closed = true;
        asio::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        m_linger.cancel();
        m_server.Log("connection " + std::to_string(id) + " from " + peer + " closed: " + reason);
        m_server.Remove(id);
    }

private:
    void ReadHeader() {
        asio::async_read(m_socket, asio::buffer(m_header),
                         [self = shared_from_this()](const asio::error_code& ec, size_t bytes) {
                             if (ec) return self->ReadFailed(ec, bytes, 2);
                             const size_t size = size_t(self->m_header[0]) << 8 | self->m_header[1];
                             if (size == 0) return self->Received();
                             self->ReadBody(size);
                         });
    }

    void ReadBody(size_t size) {
        m_body.resize(size);
        asio::async_read(m_socket, asio::buffer(m_body),
                         [self = shared_from_this()](const asio::error_code& ec, size_t bytes) {
                             if (ec) return self->ReadFailed(ec, bytes + 2, self->m_body.size() + 2);
                             self->Received();
                         });
    }

    void Received() {
        if (m_closed) return;
        const std::string body = std::exchange(m_body, {});
        m_server.Handle(shared_from_this(), body);
        if (!m_closed) ReadHeader();
    }

    // `got` of `wanted` bytes of the current frame arrived before the failure.
    void ReadFailed(const asio::error_code& ec, size_t got, size_t wanted) {
        if (m_closed || ec == asio::error::operation_aborted) return;
        if (ec == asio::error::eof && got == 0) return Close("closed by the peer");
        if (ec == asio::error::eof)
            return Close("the peer closed mid-frame (" + std::to_string(got) + " of " +
                         std::to_string(wanted) + " bytes)");
        Close("read failed: " + ec.message());
    }

    void WriteNext() {
        m_writing = true;
        asio::async_write(m_socket, asio::buffer(m_queue.front()),
                          [self = shared_from_this()](const asio::error_code& ec, size_t) {
                              self->m_writing = false;
                              if (self->m_closed) return;
                              if (ec) return self->Close("write failed: " + ec.message());
                              self->m_queuedBytes -= self->m_queue.front().size();
                              self->m_queue.pop_front();
                              if (!self->m_queue.empty()) return self->WriteNext();
                              if (self->m_closeWhenSent) self->Linger();
                          });
    }

    void Linger() {
        asio::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_socket.async_read_some(asio::buffer(m_drain),
                                 [self = shared_from_this()](const asio::error_code& ec, size_t) {
                                     if (self->m_closed) return;
                                     if (ec) return self->Close(self->m_closeReason);
                                     self->Linger();
                                 });
    }

    DemoGameServer& m_server;
    tcp::socket m_socket;
    asio::steady_timer m_linger;
    std::array<uint8_t, 2> m_header{};
    std::string m_body;
    std::array<char, 4096> m_drain{};
    std::deque<std::string> m_queue;
    size_t m_queuedBytes = 0;
    bool m_writing = false;
    bool m_closed = false;
    bool m_closeWhenSent = false;
    std::string m_closeReason;
};

DemoGameServer::DemoGameServer(DemoGameServerOptions options)
    : m_options(std::move(options)), m_acceptor(m_io), m_tickTimer(m_io) {}

DemoGameServer::~DemoGameServer() {
    Stop();
}

std::optional<std::string> DemoGameServer::Frame(const std::string& body) {
    if (body.size() > kMaxBody) return std::nullopt;
    std::string frame;
    frame.reserve(body.size() + 2);
    frame.push_back(char(body.size() >> 8));
    frame.push_back(char(body.size() & 0xff));
    frame += body;
    return frame;
}

bool DemoGameServer::Start(std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        asio::error_code ignored;
        m_acceptor.close(ignored);
        return false;
    };
    if (m_thread.joinable()) return fail("already started");
    if (m_options.maxClients < 1) return fail("the client limit must be at least 1");
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(m_options.host, ec);
    if (ec) return fail("bad host address " + m_options.host + ": " + ec.message());
    const tcp::endpoint endpoint(address, uint16_t(m_options.port));
    if (m_acceptor.open(endpoint.protocol(), ec)) return fail("socket: " + ec.message());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (m_acceptor.bind(endpoint, ec))
        return fail("bind " + m_options.host + ":" + std::to_string(m_options.port) + ": " + ec.message());
    if (m_acceptor.listen(asio::socket_base::max_listen_connections, ec))
        return fail("listen: " + ec.message());
    m_port = m_acceptor.local_endpoint(ec).port();

    m_stopping = false;
    Accept();
    ScheduleTick();
    m_thread = std::thread([this] { m_io.run(); });
    return true;
}

void DemoGameServer::Stop() {
    if (!m_thread.joinable()) return;
    asio::post(m_io, [this] {
        m_stopping = true;
        asio::error_code ignored;
        m_acceptor.close(ignored);
        m_tickTimer.cancel();
        // A copy: closing removes from the map.
        auto sessions = m_sessions;
        for (auto& [id, session] : sessions) session->Close("the server is stopping");
    });
    // run() returns once the aborted operations have completed and nothing is left to do.
    m_thread.join();
    m_io.restart();
}

void DemoGameServer::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
        if (m_stopping || ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors and the like: try again shortly rather than spin.
            Log("accept failed: " + ec.message());
            auto retry = std::make_shared<asio::steady_timer>(m_io, kAcceptRetry);
            retry->async_wait([this, retry](const asio::error_code& waited) {
                if (!waited && !m_stopping) Accept();
            });
            return;
        }
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (m_options.socketBufferBytes > 0) {
            socket.set_option(asio::socket_base::send_buffer_size(m_options.socketBufferBytes), ignored);
            socket.set_option(asio::socket_base::receive_buffer_size(m_options.socketBufferBytes), ignored);
        }
        const bool full = m_connections.load() >= m_options.maxClients;
        const int id = m_nextId++;
        auto session = std::make_shared<Session>(*this, std::move(socket), id, !full);
        m_sessions.emplace(id, session);
        if (full) {
            Log("connection " + std::to_string(id) + " from " + session->peer + " refused: server full (" +
                std::to_string(m_options.maxClients) + " clients)");
            session->SendAndClose(ErrorBody("server full"), "refused");
        } else {
            ++m_connections;
            ++m_totalConnections;
            Log("connection " + std::to_string(id) + " from " + session->peer + " opened");
            session->Start();
        }
        Accept();
    });
}

void DemoGameServer::ScheduleTick() {
    m_tickTimer.expires_after(m_options.tickInterval);
    m_tickTimer.async_wait([this](const asio::error_code& ec) {
        if (ec || m_stopping) return;
        int players = 0;
        for (const auto& [id, session] : m_sessions) players += session->loggedIn() ? 1 : 0;
        Broadcast(Dump({{"cmd", "tick"}, {"n", ++m_ticks}, {"players", players}}), true);
        ScheduleTick();
    });
}

void DemoGameServer::Log(const std::string& line) const {
    if (m_options.log) {
        m_options.log(line);
        return;
    }
    std::fprintf(stderr, "kgame: %s\n", line.c_str());
}

void DemoGameServer::Remove(int id) {
    const auto it = m_sessions.find(id);
    if (it == m_sessions.end()) return;
    if (it->second->counted) --m_connections;
    m_sessions.erase(it);
}

void DemoGameServer::Broadcast(const std::string& body, bool loggedInOnly) {
    // A copy: a client dropped for its full queue leaves the map while we go.
    auto sessions = m_sessions;
    for (auto& [id, session] : sessions)
        if (session->counted && (!loggedInOnly || session->loggedIn())) session->Send(body);
}

std::string DemoGameServer::WorldState() const {
    Json players = Json::array();
    for (const auto& [id, session] : m_sessions) {
        if (!session->loggedIn()) continue;
        players.push_back(
            {{"id", id}, {"name", session->name}, {"x", session->x}, {"y", session->y}, {"z", session->z}});
    }
    return Dump({{"cmd", "state"}, {"players", std::move(players)}});
}

void DemoGameServer::Handle(const std::shared_ptr<Session>& session, const std::string& body) {
    if (body.empty()) return session->Send(ErrorBody("malformed message: an empty body"));
    const Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded()) return session->Send(ErrorBody("malformed message: not JSON"));
    const auto cmdField = message.is_object() ? message.find("cmd") : message.end();
    if (!message.is_object() || cmdField == message.end() || !cmdField->is_string())
        return session->Send(ErrorBody("malformed message: a JSON object with a text \"cmd\" is expected"));
    const std::string& cmd = cmdField->get_ref<const std::string&>();

    if (cmd == "ping") {
        const auto seq = message.find("seq");
        if (seq == message.end() || !seq->is_number_integer())
            return session->Send(ErrorBody("ping: \"seq\" must be an integer"));
        return session->Send(Dump({{"cmd", "pong"}, {"seq", *seq}}));
    }
    if (cmd == "login") {
        if (session->loggedIn()) return session->Send(ErrorBody("login: already logged in"));
        const auto name = message.find("name");
        if (name == message.end() || !name->is_string() || !IsGoodName(name->get<std::string>()))
            return session->Send(ErrorBody("login: \"name\" must be 1 to " + std::to_string(kMaxNameBytes) +
                                           " bytes without control characters"));
        session->name = name->get<std::string>();
        Log("connection " + std::to_string(session->id) + " logged in as " + session->name);
        return session->Send(Dump(
            {{"cmd", "welcome"}, {"id", session->id}, {"name", session->name}, {"motd", m_options.motd}}));
    }
    if (cmd == "chat" || cmd == "move") {
        if (!session->loggedIn()) return session->Send(ErrorBody(cmd + ": log in first"));
    } else {
        return session->Send(ErrorBody("unknown command \"" + cmd + "\""));
    }
    if (cmd == "chat") {
        const auto text = message.find("text");
        if (text == message.end() || !text->is_string() ||
            text->get_ref<const std::string&>().size() > kMaxChatBytes)
            return session->Send(ErrorBody("chat: \"text\" must be a text of at most " +
                                           std::to_string(kMaxChatBytes) + " bytes"));
        return Broadcast(
            Dump({{"cmd", "chat"}, {"id", session->id}, {"name", session->name}, {"text", *text}}), false);
    }
    if (!IsCoordinate(message, "x") || !IsCoordinate(message, "y") || !IsCoordinate(message, "z"))
        return session->Send(ErrorBody("move: \"x\", \"y\" and \"z\" must be finite numbers"));
    session->x = message.at("x").get<double>();
    session->y = message.at("y").get<double>();
    session->z = message.at("z").get<double>();
    session->Send(WorldState());
}

}  // namespace KestroDevtools
