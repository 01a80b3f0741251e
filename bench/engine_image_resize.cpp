/*
 * Measures scaling a 3264 by 2448 texture to 512 by 384, through the texture's own ScaleBilinear
 * and through ImageResizer. Both benchmarks refill a new texture from their source with the timer
 * paused, so each scale starts from full-size pixels and only the scaling is timed.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Texture2D.h"
#include "engine/native/ImageResizer.h"

using namespace KestroEngine;

namespace {

// A camera photo scaled to the bridge's default limit: the worker bands against one thread.
Ref<Texture2D> Photo() {
    auto t = Texture2D::Create(3264, 2448);
    // Sets every fifth pixel of every third row. The casts wrap at 256, so x = 300 stores 44.
    for (int y = 0; y < t->height(); y += 3)
        for (int x = 0; x < t->width(); x += 5) t->SetPixel(x, y, {uint8_t(x), uint8_t(y), 90, 255});
    return t;
}

void BM_ScaleSingleThread(benchmark::State& state) {
    const auto source = Photo();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = Texture2D::Create(source->width(), source->height());
        t->SetPixels(source->GetPixels());
        state.ResumeTiming();
        benchmark::DoNotOptimize(t->ScaleBilinear(512, 384));
    }
}
BENCHMARK(BM_ScaleSingleThread)->Unit(benchmark::kMillisecond);

void BM_ScaleImageResizer(benchmark::State& state) {
    const auto source = Photo();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = Texture2D::Create(source->width(), source->height());
        t->SetPixels(source->GetPixels());
        state.ResumeTiming();
        benchmark::DoNotOptimize(ImageResizer::Bilinear(*t, 512, 384));
    }
    // Reported beside the time because the result depends on it.
    state.counters["workers"] = ImageResizer::workerCount();
}
BENCHMARK(BM_ScaleImageResizer)->Unit(benchmark::kMillisecond);

}  // namespace
