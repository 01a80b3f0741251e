// Loopback download of one large file: WebRequest (multi handle on the worker, result handed to the main
// thread) against a plain libcurl easy transfer into a vector. Goal: WebRequest at 0.8x or better.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

// 33,554,432 bytes, 32 MiB.
constexpr size_t kFileSize = 32 * 1024 * 1024;

// One server and one body serve both benchmarks. The route handler captures this, so the object
// must stay at one address, which the static in Get provides.
struct Fixture {
    KestroTest::LoopbackHttpServer server;
    std::string body;

    Fixture() : body(kFileSize, '\0') {
        // 251 is prime, so the pattern 0, 131, 11, ... repeats after 251 bytes.
        for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 131 % 251);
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

void BM_WebRequest(benchmark::State& state) {
    const std::string url = Fixture::Get().server.Url("/big.kestro3d");
    for (auto _ : state) {
        auto request = KestroEngine::WebRequest::Get(url);
        request->SendWebRequest();
        // The result arrives through the main thread queue, so this loop has to drain it or the
        // request would not finish. The short sleep avoids spinning, at the price of noticing
        // completion slightly late.
        while (!request->isDone()) {
            KestroEngine::MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // The size test catches a failed request and a truncated one alike.
        if (request->bytes().size() != kFileSize) state.SkipWithError(request->error().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileSize));
}

// Libcurl write callback; returning any count other than the bytes offered would make libcurl
// abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* context) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    out.insert(out.end(), data, data + size * count);
    return size * count;
}

void BM_CurlEasy(benchmark::State& state) {
    const std::string url = Fixture::Get().server.Url("/big.kestro3d");
    // One handle for the whole run lets libcurl reuse its connection between iterations.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    for (auto _ : state) {
        std::vector<uint8_t> data;
        data.reserve(kFileSize);
        curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Append);
        // Has to be set again in each iteration, because data is a new vector each time.
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &data);
        const CURLcode result = curl_easy_perform(easy.get());
        if (result != CURLE_OK || data.size() != kFileSize) state.SkipWithError(curl_easy_strerror(result));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileSize));
}

// Real time, because much of the work happens on other threads and would be missing from this
// thread's CPU time.
BENCHMARK(BM_WebRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
