#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devtools/lib/ServerFault.h"

namespace KestroDevtools {

struct ResourceServerOptions {
    std::string root;                // the folder served
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 0;                    // 0: the system picks one
    int threads = 32;
    // An idle connection holds a thread this long, and Stop waits for it. 0: one request per connection.
    int keepAliveSeconds = 2;
    bool logRequests = false;  // one line per request on stderr
};

// A static HTTP server over a resource folder: GET and HEAD of the files under the root, query strings
// ignored, nothing outside the root ever served. Faults can be switched on per path pattern, and every
// request is counted per path, so tests can assert how often a file was fetched.
class ResourceServer {
public:
    explicit ResourceServer(ResourceServerOptions options);
    ~ResourceServer();
    ResourceServer(const ResourceServer&) = delete;
    ResourceServer& operator=(const ResourceServer&) = delete;

    // Binds and serves from a thread of its own. False with `error` when the root or the port is unusable.
    bool Start(std::string* error = nullptr);
    void Stop();

    int port() const noexcept { return m_port; }
    // "http://<host>:<port>"
    std::string baseUrl() const;

    // Thread-safe; faults apply in the order added.
    void AddFault(ServerFault fault);
    void ClearFaults();

    // Requests that reached the server for `path` (without query), whatever the answer.
    int requestCount(const std::string& path) const;
    int totalRequests() const;
    void ResetCounters();

    // The file under `root` that `path` names, or nullopt when the path climbs out of the root (by "..",
    // a backslash, a NUL or a symbolic link) or names no regular file. `refused` tells the two apart.
    static std::optional<std::string> Resolve(const std::string& root, const std::string& path,
                                              bool* refused);

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    std::vector<ServerFault> FaultsFor(const std::string& path);
    bool Sleep(int64_t milliseconds);

    ResourceServerOptions m_options;
    std::string m_root;  // canonical
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopSignal;
    bool m_stopping = false;
    std::vector<ServerFault> m_faults;
    std::map<std::string, int> m_counts;
    int m_total = 0;
};

}  // namespace KestroDevtools
