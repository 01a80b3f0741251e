/*
 * Scales a picture by cutting the output into bands of rows that a small shared worker pool fills.
 * Each band writes its own rows of Job::out, so the bands need no lock among themselves. MakeJob
 * sets up source and output, Schedule submits the bands, and the worker that ends the last one
 * calls onFinished. The blocking call then stores the result on its own thread, while the
 * asynchronous one hands it to the main-thread queue to be stored there.
 */
#include "engine/native/ImageResizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace KestroEngine {

namespace {

using Pixel = Texture2D::Pixel;

constexpr int kMinRowsPerBand = 32;

// A copy of the picture, bottom row first, sampled exactly as Texture2D::GetPixelBilinear samples.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    // Coordinates outside the picture give the nearest edge pixel, so Sample can ask for x0 + 1
    // and y0 + 1 without a check. The picture must not be empty.
    Pixel At(int x, int y) const noexcept {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// Rounds to the nearest value, halves upward: from 10 to 20 at t = 0.25 is 12.5 and gives 13. With
// t in 0..1 the result stays between a and b and fits the byte.
uint8_t Lerp(uint8_t a, uint8_t b, float t) noexcept {
    return static_cast<uint8_t>(std::lround(float(a) + (float(b) - float(a)) * t));
}

Pixel Lerp(const Pixel& a, const Pixel& b, float t) noexcept {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Pixel centres lie at half positions, hence the 0.5 taken off. For width 4 and u = 0.5, sx is
// 1.5, so x0 is 1, fx is 0.5 and pixels 1 and 2 mix equally.
Pixel Sample(const Picture& p, float u, float v) noexcept {
    const float sx = std::clamp(u * float(p.width) - 0.5f, 0.0f, float(p.width - 1));
    const float sy = std::clamp(v * float(p.height) - 0.5f, 0.0f, float(p.height - 1));
    const int x0 = int(sx), y0 = int(sy);
    const float fx = sx - float(x0), fy = sy - float(y0);
    const Pixel bottom = Lerp(p.At(x0, y0), p.At(x0 + 1, y0), fx);
    const Pixel top = Lerp(p.At(x0, y0 + 1), p.At(x0 + 1, y0 + 1), fx);
    return Lerp(bottom, top, fy);
}

// Shared by the tasks of its bands, which keep it alive. Size, source and output must be set
// before scheduling, and the output must not be resized while bands run, since they hold pointers
// into it.
struct Job {
    // The blocking scale reads the texture itself while its caller waits; the asynchronous one a copy.
    const Texture2D* direct = nullptr;
    Picture source;
    int width = 0;
    int height = 0;
    std::vector<Pixel> out;
    std::atomic<int> bandsLeft{0};
    // Called once, by the worker that finishes the last band.
    std::function<void(Job&)> onFinished;

    // Fills rows y0 up to but not including y1. Output positions are also taken at pixel centres:
    // with height 2, the rows sample v = 0.25 and 0.75.
    void Rows(int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float v = (float(y) + 0.5f) / float(height);
            Pixel* row = &out[size_t(y) * size_t(width)];
            if (direct)
                for (int x = 0; x < width; ++x)
                    row[x] = direct->GetPixelBilinear((float(x) + 0.5f) / float(width), v);
            else
                for (int x = 0; x < width; ++x) row[x] = Sample(source, (float(x) + 0.5f) / float(width), v);
        }
    }
};

class WorkerPool {
public:
    WorkerPool() {
        // Constructed first, so the queue outlives the workers that post to it.
        (void)MainThreadQueue::Main();
        // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one
        // worker, and four at most.
        const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
        for (int i = 0; i < count; ++i) m_threads.emplace_back([this](std::stop_token stop) { Loop(stop); });
    }

    int size() const noexcept { return static_cast<int>(m_threads.size()); }

    void Submit(std::function<void()> task) {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        // Notified after the lock is released, so the woken worker does not block on it straight
        // away.
        m_wake.notify_one();
    }

    static WorkerPool& Get() {
        static WorkerPool pool;
        return pool;
    }

    // Joins the workers, then drops the bands not started (and the textures their jobs hold) here.
    void Stop() {
        // All workers are asked to stop before the first join, so they wind down together. The
        // joinable check lets Stop run a second time.
        for (auto& thread : m_threads) thread.request_stop();
        for (auto& thread : m_threads)
            if (thread.joinable()) thread.join();
        // Declared before the lock and so destroyed after it: tasks left over are freed with the
        // mutex already released.
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(m_mutex);
        dropped.swap(m_tasks);
    }

private:
    void Loop(std::stop_token stop) {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                // Wakes for a stop request as well as for a task. A false result means the queue
                // is empty, so front() below has a task to take.
                if (!m_wake.wait(lock, stop, [&] { return !m_tasks.empty(); })) return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            // Run without the lock, so bands proceed in parallel. The task ends with this pass of
            // the loop, which lets go of its job before the next wait.
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::jthread> m_threads;  // last: joined before the queue goes
};

// Without a copy the job only points at the texture, which must then stay alive and unchanged
// until the last band is done.
std::shared_ptr<Job> MakeJob(const Texture2D& texture, int width, int height, bool copySource) {
    auto job = std::make_shared<Job>();
    if (copySource)
        job->source = {texture.width(), texture.height(), texture.GetPixels()};
    else
        job->direct = &texture;
    job->width = width;
    job->height = height;
    job->out.resize(size_t(width) * size_t(height));
    return job;
}

void Schedule(const std::shared_ptr<Job>& job) {
    WorkerPool& pool = WorkerPool::Get();
    // Rounded up so the bands cover every row. With 4 workers, 1000 rows give 4 bands of 250,
    // while 40 rows give bands of 32 and 8, because the minimum wins over 10.
    const int rowsPerBand = std::max(kMinRowsPerBand, (job->height + pool.size() - 1) / pool.size());
    const int bands = (job->height + rowsPerBand - 1) / rowsPerBand;
    // Set before the first Submit, as a quick worker may count down while later bands are still
    // being queued.
    job->bandsLeft = bands;
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * rowsPerBand;
        const int y1 = std::min(job->height, y0 + rowsPerBand);
        pool.Submit([job, y0, y1] {
            job->Rows(y0, y1);
            // fetch_sub returns the old value, so just one worker sees 1. The acquire-release
            // order makes the rows written by the other workers visible to it before onFinished
            // reads them.
            if (job->bandsLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) job->onFinished(*job);
        });
    }
}

bool Accepts(const Texture2D& texture, int width, int height) {
    return Texture2D::ValidSize(width, height) && texture.isReadable() && !texture.IsDestroyed();
}

void Store(Texture2D& texture, const Job& job) {
    // The output has width × height pixels of the new size, so the texture is resized before it is
    // filled.
    texture.Resize(job.width, job.height);
    texture.SetPixels(job.out);
}

}  // namespace

bool ImageResizer::Bilinear(Texture2D& texture, int width, int height) {
    if (!Accepts(texture, width, height)) return false;
    struct Finished {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    // Shared with the callback, so the mutex and condition variable outlive this call if the
    // worker is still leaving onFinished.
    auto finished = std::make_shared<Finished>();
    auto job = MakeJob(texture, width, height, false);
    job->onFinished = [finished](Job&) {
        std::lock_guard lock(finished->mutex);
        finished->done = true;
        finished->cv.notify_all();
    };
    Schedule(job);
    {
        std::unique_lock lock(finished->mutex);
        // The flag covers a job that finishes before the wait begins, when the notification would
        // find nobody waiting.
        finished->cv.wait(lock, [&] { return finished->done; });
    }
    Store(texture, *job);
    return true;
}

void ImageResizer::BilinearAsync(Ref<Texture2D> texture, int width, int height,
                                 std::function<void(bool)> done) {
    if (!texture || !Accepts(*texture, width, height)) {
        // A refusal takes the same queue as a result, so `done` reaches the caller by one route in
        // both cases.
        MainThreadQueue::Main().Post([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // Copies the pixels here, before the texture reference is moved into the callback below.
    auto job = MakeJob(*texture, width, height, true);
    // The texture and the callback leave the job on the worker, so no engine object is released there.
    job->onFinished = [texture = std::move(texture), done = std::move(done)](Job& finished) mutable {
        // Carries only the size and the pixels to the main thread; the source copy stays behind
        // with the worker's job.
        auto result = std::make_shared<Job>();
        result->width = finished.width;
        result->height = finished.height;
        result->out = std::move(finished.out);
        MainThreadQueue::Main().Post([texture = std::move(texture), done = std::move(done), result] {
            // Tested again because the texture may have been destroyed or become unreadable while
            // the bands ran.
            const bool ok = texture && texture->isReadable();
            if (ok) Store(*texture, *result);
            if (done) done(ok);
        });
    };
    Schedule(job);
}

void ImageResizer::Shutdown() {
    WorkerPool::Get().Stop();
}

int ImageResizer::workerCount() {
    return WorkerPool::Get().size();
}

}  // namespace KestroEngine
