/*
 * Local servers for client tests: one routes and records HTTP or HTTPS requests through
 * cpp-httplib, one leaves its clients waiting, and one keeps raw request bytes. Each listens on a
 * port the system picks, which Url puts into the address a test gives its client. Server threads
 * store the requests and the test reads them, so the stores sit behind a mutex and are returned as
 * copies. PumpUntil waits for a result while running the queued main-thread work itself.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "devtools/lib/SelfSignedCertificate.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroTest {

// httplib compares header names without regard to case, so "content-type" finds "Content-Type". A
// missing header and an empty one both give "".
std::string RecordedRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackHttpServer::LoopbackHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

LoopbackHttpServer::LoopbackHttpServer(const KestroDevtools::SelfSignedCertificate& certificate)
    : m_server(std::make_unique<httplib::SSLServer>(certificate.certificate(), certificate.key())),
      m_tls(true) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

LoopbackHttpServer::Handler LoopbackHttpServer::Recording(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        {
            // The lock ends with this block, before the handler runs: a handler may call
            // requests() or hits(), and the mutex is not recursive.
            std::lock_guard lock(m_mutex);
            m_requests.push_back({req.method, req.path, req.headers, req.body, req.files});
        }
        handler(req, res);
    };
}

// The server's threads read the routes without a lock: a route added while it runs is a data race.
void LoopbackHttpServer::RequireNotStarted() const {
    if (m_thread.joinable()) throw std::logic_error("LoopbackHttpServer: add routes before Start");
}

void LoopbackHttpServer::Get(const std::string& pattern, Handler handler) {
    RequireNotStarted();
    m_server->Get(pattern, Recording(std::move(handler)));
}
void LoopbackHttpServer::Post(const std::string& pattern, Handler handler) {
    RequireNotStarted();
    m_server->Post(pattern, Recording(std::move(handler)));
}
void LoopbackHttpServer::Put(const std::string& pattern, Handler handler) {
    RequireNotStarted();
    m_server->Put(pattern, Recording(std::move(handler)));
}
void LoopbackHttpServer::Delete(const std::string& pattern, Handler handler) {
    RequireNotStarted();
    m_server->Delete(pattern, Recording(std::move(handler)));
}

void LoopbackHttpServer::Start() {
    // Counting happens ahead of route lookup, and Unhandled then lets the request go on to its
    // route.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(m_mutex);
        ++m_hits[req.path];
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Idle keep-alive connections hold a server thread each until they time out, and stop() waits for
    // them: one request per connection. The timeout also bounds the wait for that first request, so
    // it must not be zero, or a client slower than a few milliseconds is hung up on.
    m_server->set_keep_alive_max_count(1);
    m_server->set_keep_alive_timeout(5);
    // Binding here, before the thread exists, fixes m_port so that Url is right once Start
    // returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and leave the thread listening.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackHttpServer::Stop() {
    // Not joinable means never started or already stopped, so the destructor can follow an
    // explicit Stop.
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
           std::string(path);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

SilentTcpServer::~SilentTcpServer() {
    ::close(m_fd);
}

std::string SilentTcpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

namespace {

int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 in the zeroed address asks for a free port, and getsockname reads back the one given.
    // The owner's destructor does not run after a throw, so the descriptor is closed here.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Bytes of one request: the headers, then as many body bytes as Content-Length says.
std::string ReadRequest(int fd) {
    std::string data;
    char buffer[8192];
    size_t wanted = std::string::npos;
    while (wanted == std::string::npos || data.size() < wanted) {
        pollfd p{fd, POLLIN, 0};
        // Five seconds without data, a closed connection or an error ends the read, and what came
        // so far is returned.
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, size_t(n));
        const size_t end = data.find("\r\n\r\n");
        if (wanted == std::string::npos && end != std::string::npos) {
            size_t length = 0;
            std::string lower = data.substr(0, end);
            for (char& c : lower) c = char(std::tolower((unsigned char)c));
            if (const size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
                length = std::stoul(lower.substr(at + 18));
            // The 4 is the blank-line terminator: 50 bytes of headers and a body of 10 make 64.
            // Without a Content-Length the request ends with the headers.
            wanted = end + 4 + length;
        }
    }
    return data;
}

}  // namespace

// m_port is declared before m_fd, so its own initializer has run before this call writes the port
// into it.
SilentTcpServer::SilentTcpServer() : m_fd(ListenOnLoopback(m_port)) {}

// m_thread is declared last: the socket, flag, mutex and list exist before Serve touches them.
RawHttpCapture::RawHttpCapture() : m_fd(ListenOnLoopback(m_port)), m_thread([this] { Serve(); }) {}

RawHttpCapture::~RawHttpCapture() {
    // The socket is closed only after the join, because Serve still polls it until it sees the
    // flag.
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

std::string RawHttpCapture::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::vector<std::string> RawHttpCapture::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawHttpCapture::Serve() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string request = ReadRequest(client);
        {
            // Stored before the answer goes out, so a client that has its response finds its
            // request in requests().
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(request));
        }
        static constexpr char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        ::close(client);
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Draining comes before the check, since the queued work may be what makes it true; even a
        // zero limit gives one full pass.
        KestroEngine::MainThreadQueue::Main().Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace KestroTest
