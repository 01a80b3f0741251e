// One 64 MiB pack downloaded from a loopback server and verified the way start-up does it (MD5 beside the
// receive while the bytes arrive; signature, hash and the atomic write on the loader pool) while
// the engine steps frames. Reports the longest main-thread frame (goal: under 4 ms) and the total time,
// to compare with a plain libcurl download of the same file (goal: at most 1.1x).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/core/Application.h"
#include "engine/io/WebRequest.h"
#include "startup/PersistentPackWrite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

constexpr size_t kPackSize = 64 * 1024 * 1024;

struct Fixture {
    KestroTest::LoopbackHttpServer server;
    KestroTest::TempDir dir;
    std::string body;
    KestroEngine::PackHash hash;

    Fixture() : body(kPackSize, '\0') {
        body.replace(0, 8, std::string("KestroP\0", 8));
        for (size_t i = 8; i < body.size(); ++i) body[i] = char(i * 131 % 251);
        hash = KestroEngine::PackHash::OfBytes(
            std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        server.Get("/big.kestro3d", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
        server.Start();
    }
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }
};

using Clock = std::chrono::steady_clock;

// Steps frames until `done`, keeping the longest one in milliseconds.
template <class Done>
void StepUntil(KestroTest::EngineHarness& harness, double& longestMs, Done done) {
    while (!done()) {
        const auto start = Clock::now();
        harness.Step();
        longestMs =
            std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void DownloadAndVerify(benchmark::State& state, bool store) {
    Fixture& f = Fixture::Get();
    KestroTest::EngineHarness harness;
    KestroEngine::Application::Configure({f.dir / "app", f.dir / "data", f.dir / "cache", "Android"});
    const std::string url = f.server.Url("/big.kestro3d");
    double longestMs = 0;
    for (auto _ : state) {
        auto request = KestroEngine::WebRequest::Get(url);
        request->setDigestBody(true);
        request->SendWebRequest();
        StepUntil(harness, longestMs, [&] { return request->isDone(); });
        if (request->bodyHash() != f.hash) {
            state.SkipWithError("hash mismatch");
            break;
        }
        if (!store) continue;
        const KestroEngine::PackHash known = request->bodyHash();
        auto write =
            PersistentPackWrite::Start("assets/big.kestro3d", request->TakeBytes(), f.hash, known, false);
        StepUntil(harness, longestMs, [&] { return write->isDone(); });
        if (write->outcome() != PersistentPackWrite::Outcome::Stored) {
            state.SkipWithError(write->why().c_str());
            break;
        }
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPackSize));
    KestroEngine::Application::Reset();
}

void BM_StartupDownloadAndVerify(benchmark::State& state) {
    DownloadAndVerify(state, false);
}

void BM_StartupDownloadVerifyAndStore(benchmark::State& state) {
    DownloadAndVerify(state, true);
}

size_t Append(char* data, size_t size, size_t count, void* context) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    out.insert(out.end(), data, data + size * count);
    return size * count;
}

void BM_PlainCurlDownload(benchmark::State& state) {
    const std::string url = Fixture::Get().server.Url("/big.kestro3d");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    for (auto _ : state) {
        std::vector<uint8_t> data;
        data.reserve(kPackSize);
        curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &data);
        // The engine client's receive buffer, so the two differ only by the verify work.
        curl_easy_setopt(easy.get(), CURLOPT_BUFFERSIZE, 256L * 1024);
        const CURLcode result = curl_easy_perform(easy.get());
        if (result != CURLE_OK || data.size() != kPackSize) state.SkipWithError(curl_easy_strerror(result));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPackSize));
}

BENCHMARK(BM_PlainCurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StartupDownloadAndVerify)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StartupDownloadVerifyAndStore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
