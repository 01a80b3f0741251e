/*
 * Holds the threaded bilinear scaler to the result of Texture2D::ScaleBilinear, pixel for pixel,
 * and checks what it refuses. The asynchronous form is driven by stepping the engine's frames:
 * workers compute meanwhile, and the callback must come on the thread that steps, with the texture
 * already changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/native/ImageResizer.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Equal sizes give equal pixels, so two calls replace a copy. The channels wrap at 256 (x = 7, y =
// 0 gives red 259 - 256 = 3) and depend differently on x and y, so a shifted row or column shows.
Ref<Texture2D> Pattern(int width, int height) {
    auto t = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel(
                x, y,
                {uint8_t(x * 37 + y), uint8_t(y * 11), uint8_t((x ^ y) * 5), uint8_t(255 - (x + y) % 256)});
    return t;
}

// Frames go on while the workers run in real time.
bool StepUntilDone(KestroTest::EngineHarness& harness, const bool& done) {
    // Gives up after 10000 frames. done is a reference that the callback sets during a Step on
    // this same thread, so it needs no lock.
    for (int i = 0; i < 10000 && !done; ++i) {
        harness.Step();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

}  // namespace

TEST(ImageResizerTest, MatchesTheSingleThreadedScaleInEveryBand) {
    struct Case {
        int fromW, fromH, toW, toH;
    };
    // Covers shrinking, growing and a one-pixel result, which leaves a single row to share among
    // bands.
    const Case cases[] = {{300, 200, 117, 71}, {64, 40, 256, 300}, {2000, 1000, 512, 256}, {5, 3, 1, 1}};
    for (const Case& c : cases) {
        auto threaded = Pattern(c.fromW, c.fromH);
        auto reference = Pattern(c.fromW, c.fromH);
        ASSERT_TRUE(ImageResizer::Bilinear(*threaded, c.toW, c.toH));
        ASSERT_TRUE(reference->ScaleBilinear(c.toW, c.toH));
        EXPECT_EQ(threaded->width(), c.toW);
        EXPECT_EQ(threaded->height(), c.toH);
        EXPECT_TRUE(threaded->GetPixels() == reference->GetPixels()) << c.toW << "x" << c.toH;
    }
}

TEST(ImageResizerTest, RefusesBadSizesAndUnreadableTextures) {
    auto t = Pattern(8, 8);
    const auto before = t->GetPixels();
    EXPECT_FALSE(ImageResizer::Bilinear(*t, 0, 4));
    EXPECT_FALSE(ImageResizer::Bilinear(*t, 4, -1));
    EXPECT_FALSE(ImageResizer::Bilinear(*t, 20000, 4));
    EXPECT_EQ(t->width(), 8);
    EXPECT_TRUE(t->GetPixels() == before);
    // After Apply(true) the pixels can no longer be read, so even a valid size is refused.
    t->Apply(true);
    EXPECT_FALSE(ImageResizer::Bilinear(*t, 4, 4));
}

TEST(ImageResizerTest, AsyncScaleCompletesOnTheMainThreadInALaterFrame) {
    KestroTest::EngineHarness harness;
    auto t = Pattern(400, 300);
    auto reference = Pattern(400, 300);
    reference->ScaleBilinear(100, 75);

    int calls = 0;
    bool finished = false;
    bool result = false;
    std::thread::id ranOn;
    ImageResizer::BilinearAsync(t, 100, 75, [&](bool ok) {
        ++calls;
        finished = true;
        result = ok;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(t->width(), 400);  // untouched until a frame takes the result
    ASSERT_TRUE(StepUntilDone(harness, finished));
    // Two further frames would bring out a second callback.
    harness.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(t->GetPixels() == reference->GetPixels());

    // A texture destroyed meanwhile is reported, not written.
    auto gone = Pattern(64, 64);
    // Starts as true, so the false below can come from the callback alone.
    bool goneResult = true;
    bool goneDone = false;
    ImageResizer::BilinearAsync(gone, 32, 32, [&](bool ok) {
        goneResult = ok;
        goneDone = true;
    });
    DestroyImmediate(gone.get());
    ASSERT_TRUE(StepUntilDone(harness, goneDone));
    EXPECT_FALSE(goneResult);
}
