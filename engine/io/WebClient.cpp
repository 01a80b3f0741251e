/*
 * Runs network and local-file transfers on one worker thread and returns their results through the
 * main thread's queue. Start and Cancel put transfers in lists under the client's mutex and wake
 * the worker, which takes the lists over on its next turn. Each turn drives curl, reads a slice of
 * each open file and collects what has ended. A finished body passes its digest and the
 * finishOnWorker check on the worker before its completion is posted. Cancelled transfers are
 * dropped without a completion from the worker, and Shutdown fails what is left.
 */
#include "engine/io/WebClient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/assets/PackDigest.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/BodyHasher.h"

namespace KestroEngine {

namespace {

// A long because curl_easy_setopt is variadic and reads this option as one.
constexpr long kBufferSize = 256 * 1024;
// The most read from one file per turn of the loop, so a large file does not hold up network
// transfers or cancels.
constexpr size_t kLocalSlice = 1024 * 1024;
// A Content-Length is a hint from the peer: never reserve more than this up front.
constexpr uint64_t kMaxReserve = 256ull * 1024 * 1024;
// A body up to this size is hashed in the write callback; a larger one (by its length, or once more has
// arrived) on the hasher beside the receive.
constexpr size_t kInlineDigest = 1024 * 1024;
constexpr char kShutDown[] = "Web client shut down";

struct EasyDeleter {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// call_once keeps clients built on different threads from initialising curl twice or using it
// half-ready.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The queued function holds a reference, so the transfer outlives its job until the main thread
// has delivered it.
void PostCompletion(std::shared_ptr<WebTransfer> transfer) {
    MainThreadQueue::Main().Post([transfer = std::move(transfer)] { transfer->DeliverCompletion(); });
}

void QueueProgress(const std::shared_ptr<WebTransfer>& transfer) {
    // The first caller sets the flag and posts; others return while it is set, so frequent updates
    // do not flood the main queue.
    if (transfer->progressQueued.exchange(true, std::memory_order_acq_rel)) return;
    MainThreadQueue::Main().Post([transfer] { transfer->DeliverProgress(); });
}

// Marks a failure of the transfer itself. The finish step sets `error` alone, so the two kinds
// stay distinguishable.
void Fail(WebTransfer& transfer, std::string error) {
    transfer.transportFailed = true;
    transfer.error = std::move(error);
}

// Worker-side checks may throw (allocation); that becomes the transfer's error rather than the worker's end.
void RunFinishStep(WebTransfer& transfer, std::unique_ptr<PackDigest> digest) {
    try {
        // The digest results are stored before finishOnWorker runs, because that check may compare
        // bodyCrc. The digest is null when none was asked for or when the hasher has already
        // supplied the results.
        if (digest) {
            transfer.bodyCrc = digest->crc32();
            transfer.bodyHash = digest->Finish();
        }
        if (transfer.finishOnWorker) transfer.finishOnWorker(transfer);
    } catch (const std::exception& e) {
        transfer.error = e.what();
    }
}

// "  text/html\r\n" gives "text/html"; text of nothing but whitespace gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Does the work of the client's thread. Apart from Wake, its methods run there once the thread has
// started, so the job containers need no lock; only the lists and settings in the client do.
class WebClient::Worker {
public:
    explicit Worker(WebClient& client) : m_client(client), m_multi(curl_multi_init()) {}
    ~Worker() {
        // Run has already closed the handle and set it to null if it ran to its end.
        if (m_multi) curl_multi_cleanup(m_multi);
    }

    // Called under the client's lock while it is not stopping, so the multi handle is still there.
    void Wake() { curl_multi_wakeup(m_multi); }

    // Commands come first so that new jobs take part in the same turn. Finished network jobs are
    // collected before hashed ones, since a large body moves from the first group to the second.
    // The active count is published twice, after jobs are added and after they are removed.
    void Run() {
        for (;;) {
            if (!TakeCommands()) break;
            Publish();
            ReadLocalSlices();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            CollectFinished();
            CollectHashed();
            Publish();
            // With files still to read, the poll returns at once and the next slice follows.
            // Otherwise it sleeps for up to a second, cut short by network activity, Wake or the
            // hasher.
            curl_multi_poll(m_multi, nullptr, 0, m_local.empty() ? 1000 : 0, nullptr);
        }
        // Clears the jobs and their leases, which must happen before the hasher goes.
        FailEverything();
        // Joined while the multi handle it wakes is still there.
        m_hasher.reset();
        // Closes the cached connections now rather than when the client object goes.
        curl_multi_cleanup(std::exchange(m_multi, nullptr));
    }

private:
    // Members that read the body come after `transfer`, which owns it, so they are destroyed first.
    struct NetworkJob {
        // The curl callbacks are static and get just the job, so this leads them back to the
        // worker.
        Worker* worker = nullptr;
        std::shared_ptr<WebTransfer> transfer;
        std::unique_ptr<CURL, EasyDeleter> easy;
        std::unique_ptr<curl_slist, SlistDeleter> headers;
        // curl writes here during the transfer, so the job must stay at one address while its
        // handle is in use.
        char errorBuffer[CURL_ERROR_SIZE] = {};
        bool reserved = false;
        uint64_t expected = 0;               // the Content-Length, 0 when not known
        std::unique_ptr<PackDigest> digest;  // small bodies, hashed inline
        BodyHasher::Lease hashing;           // large bodies, once handed to the hasher
    };
    // A received body whose hash is still being finished.
    struct HashingJob {
        std::shared_ptr<WebTransfer> transfer;
        BodyHasher::Lease hashing;
    };
    struct LocalJob {
        std::shared_ptr<WebTransfer> transfer;
        std::unique_ptr<std::FILE, FileCloser> file;
        std::unique_ptr<PackDigest> digest;
    };

    // False once the client is stopping.
    bool TakeCommands() {
        // The lists are swapped out under the lock and handled after it is released, so Start and
        // Cancel do not wait for files to be opened.
        std::vector<std::shared_ptr<WebTransfer>> toStart, toCancel;
        std::string caFile;
        {
            std::lock_guard lock(m_client.m_mutex);
            // Transfers still queued stay in the client's list, where FailEverything picks them
            // up.
            if (m_client.m_stopping) return false;
            toStart.swap(m_client.m_toStart);
            toCancel.swap(m_client.m_toCancel);
            caFile = m_client.m_caFile;
        }
        for (auto& transfer : toCancel) Drop(transfer.get());
        for (auto& transfer : toStart) {
            // A transfer started and cancelled within one turn is not in a job list yet, so Drop
            // finds nothing; this flag test is what keeps it from starting.
            if (transfer->cancelled.load()) continue;
            if (transfer->spec.source == WebTransfer::Source::LocalFile)
                OpenLocal(std::move(transfer));
            else
                AddNetwork(std::move(transfer), caFile);
        }
        return true;
    }

    // The pointer serves as identity. A transfer may be in any one of the three containers, or in
    // none if it has already ended, and then nothing happens. The easy handle leaves the multi
    // handle before erasing the job frees it.
    void Drop(WebTransfer* transfer) {
        if (auto it = m_network.find(transfer); it != m_network.end()) {
            curl_multi_remove_handle(m_multi, it->second->easy.get());
            m_network.erase(it);
        }
        std::erase_if(m_hashing,
                      [transfer](const HashingJob& job) { return job.transfer.get() == transfer; });
        std::erase_if(m_local, [transfer](const LocalJob& job) { return job.transfer.get() == transfer; });
    }

    void Publish() {
        m_client.m_active.store(m_network.size() + m_hashing.size() + m_local.size(),
                                std::memory_order_release);
    }

    // Made on first use, so a client that never fetches a large digested body has no hasher thread.
    BodyHasher& Hasher() {
        if (!m_hasher)
            m_hasher = std::make_unique<BodyHasher>([multi = m_multi] { curl_multi_wakeup(multi); });
        return *m_hasher;
    }

    // ---- network ----

    void AddNetwork(std::shared_ptr<WebTransfer> transfer, const std::string& caFile) {
        // Allocated on its own because Configure gives curl pointers to the job, which must hold
        // when the job moves into the map.
        auto job = std::make_unique<NetworkJob>();
        job->worker = this;
        job->transfer = std::move(transfer);
        job->easy.reset(curl_easy_init());
        if (!job->easy) {
            Fail(*job->transfer, "cannot create a transfer");
            PostCompletion(std::move(job->transfer));
            return;
        }
        if (job->transfer->spec.digestBody) job->digest = std::make_unique<PackDigest>();
        Configure(*job, caFile);
        if (curl_multi_add_handle(m_multi, job->easy.get()) != CURLM_OK) {
            Fail(*job->transfer, "cannot start the transfer");
            PostCompletion(std::move(job->transfer));
            return;
        }
        WebTransfer* key = job->transfer.get();
        m_network.emplace(key, std::move(job));
    }

    // curl copies the URL and other option strings but not the POST body or the header list. Those
    // stay alive in the transfer's spec and in the job.
    static void Configure(NetworkJob& job, const std::string& caFile) {
        CURL* easy = job.easy.get();
        const WebTransfer::Spec& spec = job.transfer->spec;
        curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
        // Keeps curl from using signals for timeouts, which would disturb a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Holds redirects to the same schemes as the first address, so one that leads to a file:
        // address fails.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        // With a limit of 0 redirects are not followed, and the 3xx answer itself becomes the
        // result.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, spec.redirectLimit > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, spec.redirectLimit);
        // For curl a timeout of 0 means no limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, spec.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferSize);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "KestroEngine");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
        // curl leaves the progress callback off by default; without this line the counters would
        // stand still and OnProgress could not abort a cancelled transfer.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        static const char kNoBody[] = "";
        // With a null POSTFIELDS curl would ask a read callback for the body, so an absent or
        // empty body is passed as a valid pointer with size 0.
        const char* body =
            spec.body && !spec.body->empty() ? reinterpret_cast<const char*>(spec.body->data()) : kNoBody;
        const auto bodySize = static_cast<curl_off_t>(spec.body ? spec.body->size() : 0);
        // The last branch also takes a GET that has a body: its name is set as a custom request
        // and the body sent as POST fields. A DELETE without a body sets the name alone, and a
        // POST without one sends a length of 0.
        if (spec.method == "GET" && !spec.body) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (spec.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            if (spec.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
            if (spec.body || spec.method == "POST") {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
            }
        }

        curl_slist* list = nullptr;
        for (const auto& header : spec.headers) list = curl_slist_append(list, header.c_str());
        // Waiting for "100 Continue" only adds a round trip for the small bodies we send.
        if (spec.body) list = curl_slist_append(list, "Expect:");
        // The job owns the list because curl keeps only the pointer to it.
        job.headers.reset(list);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }

    // curl takes a return value other than the length as a write error and ends the transfer.
    // Exceptions are caught here because they must not pass through curl's C code.
    static size_t OnWrite(char* data, size_t size, size_t count, void* context) {
        auto& job = *static_cast<NetworkJob*>(context);
        WebTransfer& transfer = *job.transfer;
        const size_t length = size * count;
        try {
            // Done on the first write, when the headers have arrived and the length can be known.
            // curl reports -1 if it is not, and then the buffer grows as needed. A length of 600
            // MiB reserves 256 MiB; the rest is allocated as it comes.
            if (!job.reserved) {
                job.reserved = true;
                curl_off_t expected = -1;
                curl_easy_getinfo(job.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
                if (expected > 0) {
                    job.expected = uint64_t(expected);
                    transfer.data.reserve(std::min<uint64_t>(job.expected, kMaxReserve));
                }
            }
            std::vector<uint8_t>& body = transfer.data;
            // Growing moves the buffer, so the hasher must be done reading it first.
            if (job.hashing && body.size() + length > body.capacity()) job.hashing.WaitCaughtUp();
            body.insert(body.end(), data, data + length);
            if (job.hashing)
                job.hashing.Publish(body.data(), body.size());
            else if (job.digest)
                job.worker->DigestArrived(job, length);
        } catch (const std::exception&) {
            return 0;  // curl ends the transfer with a write error
        }
        return length;
    }

    void DigestArrived(NetworkJob& job, size_t length) {
        const std::vector<uint8_t>& body = job.transfer->data;
        // The bytes before this offset are already in the digest. With no known length, 900 KiB
        // followed by 200 KiB passes the 1 MiB limit, so the hasher takes over the digest at 900
        // KiB. With a known length of 3 MiB it starts at 0 on the first write.
        const size_t before = body.size() - length;
        if (std::max<uint64_t>(body.size(), job.expected) <= kInlineDigest) {
            job.digest->Update({body.data() + before, length});
            return;
        }
        // Moving the digest out leaves it null; from the next write on, OnWrite publishes to the
        // lease instead.
        job.hashing = Hasher().Begin(std::move(job.digest), before);
        job.hashing.Publish(body.data(), body.size());
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* context) {
        auto& transfer = *static_cast<NetworkJob*>(context)->transfer;
        const size_t length = size * count;
        // The line is not null-terminated, so its length must come from curl's arguments.
        const std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim answer) replaces the headers seen so far.
            transfer.statusLine = Trim(line);
            transfer.responseHeaders.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            transfer.responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return length;
    }

    static int OnProgress(void* context, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow) {
        auto& job = *static_cast<NetworkJob*>(context);
        WebTransfer& transfer = *job.transfer;
        // A result other than 0 makes curl abort the transfer; FinishNetwork then sees the flag
        // and drops the job without a completion.
        if (transfer.cancelled.load(std::memory_order_relaxed)) return 1;
        bool changed = false;
        auto update = [&changed](std::atomic<uint64_t>& counter, curl_off_t value) {
            const auto v = static_cast<uint64_t>(std::max<curl_off_t>(value, 0));
            if (counter.exchange(v, std::memory_order_relaxed) != v) changed = true;
        };
        update(transfer.downloadTotal, dlTotal);
        update(transfer.downloadedBytes, dlNow);
        update(transfer.uploadTotal, ulTotal);
        update(transfer.uploadedBytes, ulNow);
        // curl also calls this when nothing has moved, so progress is queued only when a counter
        // has a new value.
        if (changed) QueueProgress(job.transfer);
        return 0;
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            NetworkJob* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            // The result is passed by value because the message is no longer valid once
            // FinishNetwork removes the handle.
            FinishNetwork(*job, message->data.result);
        }
    }

    // Takes what is still needed out of the job, since erasing the map entry destroys it. An HTTP
    // error status is still CURLE_OK here, so it reaches finishOnWorker, which may turn it into an
    // error.
    void FinishNetwork(NetworkJob& job, CURLcode result) {
        std::shared_ptr<WebTransfer> transfer = job.transfer;
        std::unique_ptr<PackDigest> digest = std::move(job.digest);
        BodyHasher::Lease hashing = std::move(job.hashing);
        WebTransfer* key = transfer.get();
        long code = 0;
        curl_easy_getinfo(job.easy.get(), CURLINFO_RESPONSE_CODE, &code);
        transfer->responseCode = code;
        const bool cancelled = transfer->cancelled.load();
        if (result != CURLE_OK && !cancelled) {
            // The job's buffer has the detailed text; if curl left it empty, the general text for
            // the code is used.
            Fail(*transfer, job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(result));
        }
        curl_multi_remove_handle(m_multi, job.easy.get());
        m_network.erase(key);  // `job` is gone from here on
        if (cancelled) return;
        if (!transfer->transportFailed) {
            // Counters may lag behind the last write; the finished transfer is complete by definition.
            transfer->downloadedBytes.store(transfer->data.size());
            if (hashing) {
                // Completes in CollectHashed once the hasher has caught up.
                hashing.Seal();
                m_hashing.push_back({std::move(transfer), std::move(hashing)});
                return;
            }
            RunFinishStep(*transfer, std::move(digest));
        }
        hashing = {};  // the hasher lets go of the body before its owner gets it
        PostCompletion(std::move(transfer));
    }

    void CollectHashed() {
        // The index advances only past unfinished jobs, because after an erase the next job moves
        // into the same place.
        for (size_t i = 0; i < m_hashing.size();) {
            if (!m_hashing[i].hashing.finished()) {
                ++i;
                continue;
            }
            HashingJob job = std::move(m_hashing[i]);
            m_hashing.erase(m_hashing.begin() + ptrdiff_t(i));
            if (job.transfer->cancelled.load()) continue;
            WebTransfer& transfer = *job.transfer;
            BodyHasher::Result hashed = job.hashing.TakeResult();
            // The lease is given up before finishOnWorker and the completion, so the hasher no
            // longer refers to the body when others may change it.
            job.hashing = {};
            if (!hashed.error.empty()) {
                transfer.error = std::move(hashed.error);
            } else {
                transfer.bodyHash = hashed.hash;
                transfer.bodyCrc = hashed.crc;
                RunFinishStep(transfer, nullptr);
            }
            PostCompletion(std::move(job.transfer));
        }
    }

    // ---- local files ----

    void OpenLocal(std::shared_ptr<WebTransfer> transfer) {
        const std::string& path = transfer->spec.path;
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        struct stat info {};
        // An open that fails and an fstat that fails are both reported through errno.
        if (!file || fstat(fileno(file.get()), &info) != 0) {
            Fail(*transfer, "Cannot read file \"" + path + "\": " + std::strerror(errno));
            PostCompletion(std::move(transfer));
            return;
        }
        // Opening a directory for reading can succeed, so the kind of file has to be tested
        // separately.
        if (!S_ISREG(info.st_mode)) {
            Fail(*transfer, "Cannot read file \"" + path + "\": not a regular file");
            PostCompletion(std::move(transfer));
            return;
        }
        const auto size = static_cast<uint64_t>(info.st_size);
        transfer->downloadTotal.store(size);
        try {
            // The extra byte lets the end show without growing the buffer: for a 10-byte file up
            // to 11 bytes are requested, 10 arrive, and the short read ends the job.
            transfer->data.reserve(size + 1);
        } catch (const std::exception&) {
            Fail(*transfer, "Cannot read file \"" + path + "\": out of memory");
            PostCompletion(std::move(transfer));
            return;
        }
        std::unique_ptr<PackDigest> digest;
        if (transfer->spec.digestBody) digest = std::make_unique<PackDigest>();
        m_local.push_back({std::move(transfer), std::move(file), std::move(digest)});
    }

    // Each open file gets one slice per turn, so several files advance side by side. A file that
    // failed skips the finish step but is still completed.
    void ReadLocalSlices() {
        for (size_t i = 0; i < m_local.size();) {
            if (ReadSlice(m_local[i])) {
                ++i;
                continue;
            }
            std::shared_ptr<WebTransfer> transfer = std::move(m_local[i].transfer);
            std::unique_ptr<PackDigest> digest = std::move(m_local[i].digest);
            m_local.erase(m_local.begin() + ptrdiff_t(i));
            if (!transfer->transportFailed) RunFinishStep(*transfer, std::move(digest));
            PostCompletion(std::move(transfer));
        }
    }

    // False when the job has ended (read to the end, or failed).
    static bool ReadSlice(LocalJob& job) {
        WebTransfer& transfer = *job.transfer;
        std::vector<uint8_t>& data = transfer.data;
        const size_t before = data.size();
        // Stay inside the capacity reserved from the file size (plus one byte to see the end).
        const size_t room = data.capacity() - before;
        // There is no room left when the file has grown since it was opened; then a whole slice is
        // requested and the vector grows.
        const size_t want = room > 0 ? std::min(kLocalSlice, room) : kLocalSlice;
        data.resize(before + want);
        const size_t got = std::fread(data.data() + before, 1, want, job.file.get());
        // Cuts off the part of the slice that was not filled, so the body holds only bytes that
        // were read.
        data.resize(before + got);
        if (job.digest) job.digest->Update({data.data() + before, got});
        transfer.downloadedBytes.store(data.size());
        // Tested before the short count, because a read error also returns fewer bytes and would
        // pass for the end of the file.
        if (std::ferror(job.file.get())) {
            Fail(transfer, "Cannot read file \"" + transfer.spec.path + "\": " + std::strerror(errno));
            return false;
        }
        if (got < want) {
            // The file may have changed size since it was opened, so the total is set to what was
            // really read.
            transfer.downloadTotal.store(data.size());
            return false;
        }
        QueueProgress(job.transfer);
        return true;
    }

    // ---- shutdown ----

    void FailEverything() {
        // The transfers are gathered first because clearing the jobs drops the references those
        // hold. Nothing is added to the client's list afterwards, as Start sees m_stopping under
        // the same lock and fails the transfer itself.
        std::vector<std::shared_ptr<WebTransfer>> pending;
        for (auto& [key, job] : m_network) {
            curl_multi_remove_handle(m_multi, job->easy.get());
            pending.push_back(job->transfer);
        }
        m_network.clear();
        for (auto& job : m_hashing) pending.push_back(job.transfer);
        m_hashing.clear();
        for (auto& job : m_local) pending.push_back(job.transfer);
        m_local.clear();
        {
            std::lock_guard lock(m_client.m_mutex);
            for (auto& transfer : m_client.m_toStart) pending.push_back(std::move(transfer));
            m_client.m_toStart.clear();
            m_client.m_toCancel.clear();
        }
        Publish();
        for (auto& transfer : pending) {
            if (transfer->cancelled.load()) continue;
            Fail(*transfer, kShutDown);
            PostCompletion(std::move(transfer));
        }
    }

    WebClient& m_client;
    CURLM* m_multi;
    // Before the jobs, whose leases it must outlive.
    std::unique_ptr<BodyHasher> m_hasher;
    // The key points to the transfer its job owns, so it stays valid as long as the entry does.
    std::unordered_map<WebTransfer*, std::unique_ptr<NetworkJob>> m_network;
    std::vector<HashingJob> m_hashing;
    std::vector<LocalJob> m_local;
};

// curl must be ready before the Worker creates its multi handle, and the Worker must exist before
// the thread that runs it.
WebClient::WebClient() {
    InitCurlOnce();
    // Made first so that it outlives a static client whose worker posts to it.
    MainThreadQueue::Main();
    m_worker = std::make_unique<Worker>(*this);
    m_thread = std::thread([this] { m_worker->Run(); });
}

WebClient::~WebClient() {
    Shutdown();
}

const std::shared_ptr<WebClient>& WebClient::Shared() {
    static const std::shared_ptr<WebClient> client = std::make_shared<WebClient>();
    return client;
}

void WebClient::Start(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(m_mutex);
        // Tested and queued under one lock, so a transfer is either seen by the worker or failed
        // below. That failure also goes through the main queue, so onComplete is not called from
        // inside Start.
        if (!m_stopping) {
            m_toStart.push_back(std::move(transfer));
            m_worker->Wake();
            return;
        }
    }
    Fail(*transfer, kShutDown);
    PostCompletion(std::move(transfer));
}

void WebClient::Cancel(const std::shared_ptr<WebTransfer>& transfer) {
    // The flag is set before the lock is taken, so the worker can notice it in mid-transfer. The
    // queue entry then removes the job on the next turn. While stopping, the flag is enough,
    // because FailEverything skips cancelled transfers.
    transfer->cancelled.store(true);
    std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_toCancel.push_back(transfer);
    m_worker->Wake();
}

void WebClient::Shutdown() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_stopping = true;
        m_worker->Wake();
    }
    // Joined after the lock is released: the worker needs the mutex to see the stop and to collect
    // the queued transfers, so joining under it would deadlock.
    if (m_thread.joinable()) m_thread.join();
}

// The worker copies the path each time it takes commands, so a change applies to transfers it
// picks up later. An empty path leaves curl's default in place.
void WebClient::SetCertificateAuthorityFile(std::string path) {
    std::lock_guard lock(m_mutex);
    m_caFile = std::move(path);
}

}  // namespace KestroEngine
