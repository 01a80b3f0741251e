#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace KestroDevtools {
class SelfSignedCertificate;
}

namespace KestroTest {

// What a route of LoopbackHttpServer saw, recorded before its handler answered.
struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
    httplib::MultipartFormDataMap files;

    std::string Header(const std::string& name) const;
};

// A cpp-httplib server on 127.0.0.1 and a port of the system's choosing, serving from its own thread.
// Add routes, then Start. With a certificate it speaks TLS.
class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const KestroDevtools::SelfSignedCertificate& certificate);
    ~LoopbackHttpServer();

    // Routes that record each request before `handler` answers; only before Start.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);
    httplib::Server& server() { return *m_server; }

    void Start();
    void Stop();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path (https with a certificate).
    std::string Url(std::string_view path = "/") const;

    std::vector<RecordedRequest> requests() const;
    // Every request that reached the server for the path, routed or not.
    int hits(const std::string& path) const;

private:
    Handler Recording(Handler handler);
    void RequireNotStarted() const;

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::map<std::string, int> m_hits;
};

// A socket that listens on 127.0.0.1 and never accepts: connections succeed and no answer ever comes.
class SilentTcpServer {
public:
    SilentTcpServer();
    ~SilentTcpServer();
    SilentTcpServer(const SilentTcpServer&) = delete;
    SilentTcpServer& operator=(const SilentTcpServer&) = delete;

    int port() const { return m_port; }
    std::string Url(std::string_view path = "/") const;

private:
    int m_port = 0;
    int m_fd = -1;
};

// Answers every request with an empty 200 and keeps the exact bytes it received (headers and body), for
// checks of the wire form that a parsing server would hide.
class RawHttpCapture {
public:
    RawHttpCapture();
    ~RawHttpCapture();
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;

    std::string Url(std::string_view path = "/") const;
    std::vector<std::string> requests() const;

private:
    void Serve();

    int m_port = 0;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// Drains the engine's main-thread queue, in real time, until `done` holds; false after `limit`.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));

// The same for an object with isDone().
template <class T>
bool PumpUntilDone(const T& operation, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    return PumpUntil([&] { return operation->isDone(); }, limit);
}

}  // namespace KestroTest
