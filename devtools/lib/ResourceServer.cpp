/*
 * Serves files over HTTP from a background thread, with faults injected on request. Start resolves
 * the root, installs the handlers, binds, then launches the accept loop; each request is counted
 * first, then Serve collects its faults, resolves the path and streams the file in chunks. Worker
 * threads share the counters, the fault list and the stop flag, all guarded by one mutex. Stop
 * wakes delayed requests before it joins the thread.
 */
#include "devtools/lib/ResourceServer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace KestroDevtools {

namespace {

namespace fs = std::filesystem;

constexpr size_t kChunk = 256 * 1024;
constexpr int kFirstRequestSeconds = 5;  // how long a new connection may stay silent

// Owns one descriptor and closes it once, hence no copying. A failed open leaves a negative fd,
// which the user of the class has to check.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Looks at the last extension, case-sensitively: "a.lua.bytes" and "a.PNG" both come out as
// "application/octet-stream".
std::string ContentType(const std::string& path) {
    static const std::map<std::string, std::string> kTypes = {
        {".txt", "text/plain"}, {".json", "application/json"}, {".html", "text/html"}, {".png", "image/png"},
        {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},       {".lua", "text/plain"},
    };
    auto it = kTypes.find(fs::path(path).extension().string());
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// Compares whole segments, so "/a/../b" is refused while "/a..b" passes. For "/a/.." the segments
// are "", "a" and "..", and the last one matches.
bool ClimbsOut(const std::string& path) {
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

void PlainAnswer(httplib::Response& response, int status, const char* text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

}  // namespace

ResourceServer::ResourceServer(ResourceServerOptions options) : m_options(std::move(options)) {}

ResourceServer::~ResourceServer() {
    Stop();
}

std::optional<std::string> ResourceServer::Resolve(const std::string& root, const std::string& path,
                                                   bool* refused) {
    if (refused) *refused = false;
    if (ClimbsOut(path)) {
        if (refused) *refused = true;
        return std::nullopt;
    }
    std::error_code ec;
    // The root must exist for this to succeed; the target below may be missing, which
    // weakly_canonical tolerates.
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    std::string relative = path;
    // Joining an absolute path would discard the base, so leading slashes go. A path of "/"
    // becomes empty and names the root itself, which is no regular file and ends as not found.
    relative.erase(0, relative.find_first_not_of('/'));
    const fs::path target = fs::weakly_canonical(base / relative, ec);
    if (ec) return std::nullopt;
    // A symbolic link inside the root may point anywhere: judge the resolved path.
    const auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // The comparison goes by path component: with root "/srv/res", the target "/srv/res2/a"
    // differs at "res2", although a plain string prefix test would accept it.
    if (rootEnd != base.end()) {
        if (refused) *refused = true;
        return std::nullopt;
    }
    if (!fs::is_regular_file(target, ec)) return std::nullopt;
    return target.string();
}

bool ResourceServer::Start(std::string* error) {
    std::error_code ec;
    m_root = fs::canonical(m_options.root, ec).string();
    if (ec || !fs::is_directory(m_root)) {
        if (error) *error = "not a folder: " + m_options.root;
        return false;
    }
    const int threads = std::max(1, m_options.threads);
    // httplib takes ownership of the queue it is handed.
    m_server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    // The keep-alive timeout is also how long a new connection may take to send its first request,
    // so "no keep-alive" is one request per connection, never a zero wait.
    if (m_options.keepAliveSeconds <= 0) {
        m_server.set_keep_alive_max_count(1);
        m_server.set_keep_alive_timeout(kFirstRequestSeconds);
    } else {
        m_server.set_keep_alive_timeout(m_options.keepAliveSeconds);
    }
    // Runs before routing, so requests answered with 403, 404 or 405 are counted too. Returning
    // Unhandled lets the normal handlers go on.
    m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(m_mutex);
        ++m_counts[request.path];
        ++m_total;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    };
    m_server.Get(".*", serve);
    auto refuse = [](const httplib::Request&, httplib::Response& response) {
        PlainAnswer(response, 405, "Method Not Allowed");
    };
    m_server.Post(".*", refuse);
    m_server.Put(".*", refuse);
    m_server.Delete(".*", refuse);
    if (m_options.logRequests) {
        m_server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::fprintf(stderr, "kres: %s %s %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
        });
    }

    // Both ways of binding end in a positive port or a failure value, so one check below covers
    // them.
    m_port = m_options.port == 0
                 ? m_server.bind_to_any_port(m_options.host)
                 : (m_server.bind_to_port(m_options.host, m_options.port) ? m_options.port : -1);
    if (m_port <= 0) {
        if (error) *error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port);
        // Back to zero, the value port() reports before a successful start.
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop() that came before the accept loop ran would be lost.
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// May be called repeatedly or without Start: with no thread to join it returns early. The
// destructor relies on this.
void ResourceServer::Stop() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a thread in Sleep cannot miss the change between testing the
        // flag and starting to wait.
        m_stopping = true;
    }
    // Comes before the join, which would otherwise last until the delayed requests had slept their
    // full time.
    m_stopSignal.notify_all();
    if (!m_thread.joinable()) return;
    m_server.stop();
    m_thread.join();
}

std::string ResourceServer::baseUrl() const {
    return "http://" + m_options.host + ":" + std::to_string(m_port);
}

void ResourceServer::AddFault(ServerFault fault) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void ResourceServer::ClearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

int ResourceServer::requestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(path);
    // A path never requested counts as zero, and looking it up adds no entry.
    return it == m_counts.end() ? 0 : it->second;
}

int ResourceServer::totalRequests() const {
    std::lock_guard lock(m_mutex);
    return m_total;
}

void ResourceServer::ResetCounters() {
    std::lock_guard lock(m_mutex);
    m_counts.clear();
    m_total = 0;
}

// Returns copies, so that Serve can act on them without the lock; Sleep takes the same mutex. All
// matching faults use up a turn here, even those after a Status fault that ends the request early.
std::vector<ServerFault> ResourceServer::FaultsFor(const std::string& path) {
    std::lock_guard lock(m_mutex);
    std::vector<ServerFault> hit;
    for (ServerFault& fault : m_faults) {
        // Zero means used up, a negative count never runs out. With times = 2, the first two
        // matching requests are hit and the third is not.
        if (fault.times == 0 || !fault.Matches(path)) continue;
        if (fault.times > 0) --fault.times;
        hit.push_back(fault);
    }
    return hit;
}

// True when the full time passed, false when Stop cut it short. The wait releases the mutex, so
// other requests go on meanwhile.
bool ResourceServer::Sleep(int64_t milliseconds) {
    std::unique_lock lock(m_mutex);
    return !m_stopSignal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return m_stopping; });
}

void ResourceServer::Serve(const httplib::Request& request, httplib::Response& response) {
    // These starting values impose no limit, so a request without faults gets the whole file.
    size_t dropAfter = SIZE_MAX, cutFromEnd = 0;
    // Order matters: a delay before a status postpones the answer, whereas a status first returns
    // at once. Among several drops the smallest wins, among several truncations the largest.
    for (const ServerFault& fault : FaultsFor(request.path)) {
        switch (fault.kind) {
            case ServerFault::Kind::Delay:
                if (!Sleep(fault.value)) return PlainAnswer(response, 503, "Service Unavailable");
                break;
            case ServerFault::Kind::Status:
                response.status = int(fault.value);
                response.set_content("fault " + std::to_string(fault.value), "text/plain");
                return;
            case ServerFault::Kind::DropAfter:
                dropAfter = std::min(dropAfter, size_t(fault.value));
                break;
            case ServerFault::Kind::Truncate:
                cutFromEnd = std::max(cutFromEnd, size_t(fault.value));
                break;
        }
    }

    bool refused = false;
    const std::optional<std::string> file = Resolve(m_root, request.path, &refused);
    if (!file) return PlainAnswer(response, refused ? 403 : 404, refused ? "Forbidden" : "Not Found");
    // Shared with the content provider, which runs after Serve has returned; the descriptor closes
    // when the last holder goes.
    auto open = std::make_shared<OpenFile>(*file);
    std::error_code ec;
    const auto size = static_cast<size_t>(fs::file_size(*file, ec));
    if (open->fd() < 0 || ec) return PlainAnswer(response, 404, "Not Found");

    // Bytes actually sent; past them the connection is closed although Content-Length promised more.
    const size_t limit = std::min({size, dropAfter, size - std::min(cutFromEnd, size)});
    response.set_content_provider(
        size, ContentType(*file), [open, limit](size_t offset, size_t length, httplib::DataSink& sink) {
            // Returning false makes httplib abandon the response, which is how the client sees a
            // broken transfer.
            if (offset >= limit) return false;
            std::vector<char> buffer(std::min({length, limit - offset, kChunk}));
            // Reads at an explicit offset, so no file position has to be kept between calls. A
            // short read is fine, as httplib asks again from the new offset; zero bytes means the
            // file shrank and ends the transfer.
            const ssize_t got = ::pread(open->fd(), buffer.data(), buffer.size(), off_t(offset));
            if (got <= 0) return false;
            return sink.write(buffer.data(), size_t(got));
        });
}

}  // namespace KestroDevtools
