/*
 * Runs a single thread that hashes the published bytes of several bodies, one slice at a time in
 * turn. A lease moves a job through Begin, repeated Publish calls and Seal, after which the thread
 * stores the result, sets the finished flag and calls the callback. One mutex guards the job list
 * and the progress fields, while the hashing itself runs unlocked with `reading` set. Whoever
 * wants to move or free a buffer waits for that flag to clear.
 */
#include "engine/io/BodyHasher.h"

#include <algorithm>
#include <span>
#include <utility>

namespace KestroEngine {

namespace {

// A dropped or moving body waits for at most one slice.
constexpr size_t kSlice = 1024 * 1024;
// Fewer wake-ups than curl writes: an idle hasher is woken once this much is waiting (or at the seal).
constexpr size_t kWakeBytes = 256 * 1024;

}  // namespace

BodyHasher::BodyHasher(std::function<void()> onFinished) : m_onFinished(std::move(onFinished)) {
    m_thread = std::thread([this] { Run(); });
}

// The flag is set under the mutex so the thread cannot miss it between testing its predicate and
// going to sleep. Run checks it before taking a job, so pending work is abandoned.
BodyHasher::~BodyHasher() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_work.notify_all();
    }
    m_thread.join();
}

// No wake-up is needed: written equals hashed, so the job has no work until Publish or Seal.
BodyHasher::Lease BodyHasher::Begin(std::unique_ptr<PackDigest> digest, size_t hashed) {
    auto job = std::make_shared<Job>();
    job->digest = std::move(digest);
    job->written = hashed;
    job->hashed = hashed;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }
    Lease lease;
    lease.m_hasher = this;
    lease.m_job = std::move(job);
    return lease;
}

// Call with the mutex held. A failed job ignores its remaining bytes and becomes work again only
// when sealed, so that its error gets delivered.
bool BodyHasher::HasWork(const Job& job) const noexcept {
    if (job.failed) return job.sealed;
    return job.hashed < job.written || job.sealed;
}

// Erasing the job first keeps the thread from picking another slice of it; the wait then covers a
// slice already in progress. The thread's own shared_ptr keeps the job alive meanwhile.
void BodyHasher::Drop(const std::shared_ptr<Job>& job) noexcept {
    std::unique_lock lock(m_mutex);
    std::erase(m_jobs, job);
    m_progress.wait(lock, [&job] { return !job->reading; });
}

void BodyHasher::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::shared_ptr<Job> job;
        // Publish reads this flag to avoid needless wake-ups. A busy thread needs none, because it
        // tests the predicate again before it sleeps.
        m_idle = true;
        m_work.wait(lock, [this, &job] {
            if (m_stopping) return true;
            const auto it = std::ranges::find_if(m_jobs, [this](const auto& j) { return HasWork(*j); });
            if (it == m_jobs.end()) return false;
            job = *it;
            return true;
        });
        m_idle = false;
        if (m_stopping) return;

        if (!job->failed && job->hashed < job->written) {
            // With 2.5 MiB waiting, the slices are 1, 1 and 0.5 MiB.
            const std::span<const uint8_t> slice(job->base + job->hashed,
                                                 std::min(job->written - job->hashed, kSlice));
            // Set before unlocking, so Drop and WaitCaughtUp see that the buffer is in use while
            // Publish can still take the mutex.
            job->reading = true;
            lock.unlock();
            std::string error;
            try {
                job->digest->Update(slice);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Drop may have erased the job while the lock was open, so the rotation below looks it
            // up again. For jobs A, B, C it turns the order into B, C, A.
            lock.lock();
            job->reading = false;
            job->hashed += slice.size();
            if (!error.empty()) {
                job->failed = true;
                job->result.error = std::move(error);
            }
            // Bodies hashed side by side take turns.
            if (const auto it = std::ranges::find(m_jobs, job); it != m_jobs.end())
                std::rotate(it, it + 1, m_jobs.end());
            m_progress.notify_all();
            continue;
        }

        // Sealed and caught up: the digest is only ever touched here from now on.
        if (!job->failed) {
            try {
                job->result.crc = job->digest->crc32();
                job->result.hash = job->digest->Finish();
            } catch (const std::exception& e) {
                job->result.error = e.what();
            }
        }
        job->digest.reset();
        std::erase(m_jobs, job);
        // The release store pairs with the acquire load in finished(): a thread that sees true
        // also sees the complete result.
        job->finished.store(true, std::memory_order_release);
        // The callback runs unlocked, as lease calls made from it would lock this same mutex.
        lock.unlock();
        m_onFinished();
        lock.lock();
    }
}

BodyHasher::Lease::Lease(Lease&& other) noexcept
    : m_hasher(std::exchange(other.m_hasher, nullptr)), m_job(std::move(other.m_job)) {}

BodyHasher::Lease& BodyHasher::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        Release();
        m_hasher = std::exchange(other.m_hasher, nullptr);
        m_job = std::move(other.m_job);
    }
    return *this;
}

BodyHasher::Lease::~Lease() {
    Release();
}

// A finished job has already left the list and its buffer is no longer read, so only an unfinished
// one has to be dropped.
void BodyHasher::Lease::Release() noexcept {
    if (m_job && !finished()) m_hasher->Drop(m_job);
    m_job.reset();
    m_hasher = nullptr;
}

void BodyHasher::Lease::Publish(const uint8_t* base, size_t size) {
    std::lock_guard lock(m_hasher->m_mutex);
    m_job->base = base;
    m_job->written = size;
    // An idle thread sleeps through 100 KiB of unhashed bytes and is woken at 256 KiB. A smaller
    // remainder is picked up at the latest through the notify in WaitCaughtUp or Seal.
    if (m_hasher->m_idle && size - m_job->hashed >= kWakeBytes) m_hasher->m_work.notify_one();
}

void BodyHasher::Lease::WaitCaughtUp() {
    std::unique_lock lock(m_hasher->m_mutex);
    Job& job = *m_job;
    // The thread may be asleep with less than kWakeBytes pending, and without this notify the wait
    // below could last forever. A failed job counts as caught up, since its bytes are not read
    // again.
    m_hasher->m_work.notify_one();
    m_hasher->m_progress.wait(lock,
                              [&job] { return !job.reading && (job.failed || job.hashed == job.written); });
}

void BodyHasher::Lease::Seal() {
    std::lock_guard lock(m_hasher->m_mutex);
    m_job->sealed = true;
    m_hasher->m_work.notify_one();
}

bool BodyHasher::Lease::finished() const noexcept {
    return m_job->finished.load(std::memory_order_acquire);
}

// Takes no lock and moves the result out, so call it once, after finished() has returned true.
BodyHasher::Result BodyHasher::Lease::TakeResult() {
    return std::move(m_job->result);
}

}  // namespace KestroEngine
