#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/PackDigest.h"
#include "engine/assets/PackHash.h"

namespace KestroEngine {

// One thread that hashes large bodies beside their receive, so a download costs about the longer of the
// two instead of their sum. The transfer thread appends to a body's buffer and publishes the written
// prefix; the hasher reads only published bytes, in slices, and the buffer is never moved or freed while
// the hasher may be reading it (the transfer thread waits for it first).
class BodyHasher {
    struct Job;

public:
    // `onFinished` runs on the hasher thread each time a sealed body's result is ready.
    explicit BodyHasher(std::function<void()> onFinished);
    BodyHasher(const BodyHasher&) = delete;
    BodyHasher& operator=(const BodyHasher&) = delete;
    // Joins the thread. Every lease must be gone first.
    ~BodyHasher();

    struct Result {
        PackHash hash;
        uint32_t crc = 0;
        std::string error;  // the digest failed
    };

    // One body's hash work, held by the transfer thread. Dropping it drops the pending work, and returns
    // only once the hasher no longer reads the body's buffer.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();

        explicit operator bool() const noexcept { return m_job != nullptr; }
        // The first `size` bytes at `base` are written; the hasher may read them from now on.
        void Publish(const uint8_t* base, size_t size);
        // Returns once everything published is hashed: the buffer may then move.
        void WaitCaughtUp();
        // No more bytes: the hasher finishes the digest and calls `onFinished`.
        void Seal();
        bool finished() const noexcept;
        // After finished().
        Result TakeResult();

    private:
        friend class BodyHasher;
        void Release() noexcept;

        BodyHasher* m_hasher = nullptr;
        std::shared_ptr<Job> m_job;
    };

    // Takes over `digest`, which has already seen the body's first `hashed` bytes.
    Lease Begin(std::unique_ptr<PackDigest> digest, size_t hashed);

private:
    struct Job {
        std::unique_ptr<PackDigest> digest;
        const uint8_t* base = nullptr;
        size_t written = 0;
        size_t hashed = 0;
        bool reading = false;
        bool sealed = false;
        bool failed = false;
        std::atomic<bool> finished{false};
        Result result;  // written before `finished`
    };

    void Run();
    bool HasWork(const Job& job) const noexcept;
    void Drop(const std::shared_ptr<Job>& job) noexcept;

    std::function<void()> m_onFinished;
    std::mutex m_mutex;
    std::condition_variable m_work;      // the hasher waits for bytes or a seal
    std::condition_variable m_progress;  // the transfer thread waits for the hasher to catch up
    std::vector<std::shared_ptr<Job>> m_jobs;
    bool m_stopping = false;
    bool m_idle = false;
    std::thread m_thread;
};

}  // namespace KestroEngine
