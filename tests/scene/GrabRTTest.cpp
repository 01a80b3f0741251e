/*
 * Tests GrabRT, which records the picture of the camera on its object as numbered PNG files. The
 * fixture runs at 60 frames a second with a solid magenta camera rendering into a 4 by 3 target,
 * and a temporary folder takes the files. Tests start a recording, step frames and compare the
 * capture index with the files on disk, decoding some of them to check the pixels. Failures are
 * observed through a log subscription that collects error texts.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"
#include "scene/GrabRT.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

// When decoding fails the size stays 0 and the pixels stay empty, so a check of the size also
// catches an unreadable file.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

Decoded DecodePng(const std::string& path) {
    const std::string bytes = KestroTest::ReadFile(path);
    Decoded out;
    int channels = 0;
    // Four channels are requested whatever the file holds, so pixel offsets can count on 4 bytes.
    // The pixels are copied out before stb's buffer is freed.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                            &out.width, &out.height, &channels, 4);
    if (!pixels) return out;
    out.rgba.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(pixels);
    return out;
}

struct ErrorLog {
    // The callback captures this object's address, so the object must stay where it is until the
    // destructor unsubscribes.
    ErrorLog() {
        id = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(text);
        });
    }
    ~ErrorLog() { Log::Unsubscribe(id); }
    int id;
    std::vector<std::string> errors;
};

// A camera rendering a magenta picture into a small target, at a steady 60 frames a second.
struct GrabRTTest : ::testing::Test {
    GrabRTTest() {
        RenderTexture::ResetTemporaryPool();
        harness.Step();
        object = SceneObject::Create("Recorder Camera");
        camera = object->AddComponent<Camera>();
        // Width and height differ, so swapping them would show in the decoded size.
        target = RenderTexture::Create(4, 3);
        camera->setTargetTexture(target.get());
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color(1, 0, 1, 1));
        grab = object->AddComponent<GrabRT>();
        // Game time 1.0 from here: far past the first capture gap.
        harness.Step(60);
    }
    ~GrabRTTest() override { RenderTexture::ResetTemporaryPool(); }

    bool Exists(int index) const { return fs::exists(dir / (std::to_string(index) + ".png")); }

    // Declared first, so the engine exists before the other members and outlives them: the object
    // and target are released while it is still there.
    KestroTest::EngineHarness harness{1.0 / 60.0};
    KestroTest::TempDir dir;
    Ref<SceneObject> object;
    Camera* camera = nullptr;
    Ref<RenderTexture> target;
    GrabRT* grab = nullptr;
    ErrorLog log;
};

TEST_F(GrabRTTest, TwentyFourASecondAtSixtyFramesCapturesEveryThirdFrame) {
    EXPECT_FALSE(grab->IsRecoding());
    grab->StartRecoding(dir.path());
    EXPECT_TRUE(grab->IsRecoding());
    harness.Step();
    // The first capture comes with the next frame and does not wait for a gap to pass.
    EXPECT_EQ(grab->GetRecodingIndex(), 1);
    harness.Step(2);
    EXPECT_EQ(grab->GetRecodingIndex(), 1);  // 0.033 s is under 1/24 s
    // Three frames are 0.05 seconds, the first multiple of 1/60 at or above 1/24, about 0.042.
    harness.Step();
    EXPECT_EQ(grab->GetRecodingIndex(), 2);
    harness.Step(57);  // one second of game time after the first capture
    // 60 frames after the first capture give 60 / 3 = 20 more, so 21. The recording time is the
    // index divided by the rate, 21 / 24, and not the second of game time that passed.
    EXPECT_EQ(grab->GetRecodingIndex(), 21);
    EXPECT_FLOAT_EQ(grab->recodingTime, 21.0f / 24.0f);
    for (int i = 1; i <= 21; ++i) EXPECT_TRUE(Exists(i)) << i;
    EXPECT_FALSE(Exists(22));
    EXPECT_FALSE(Exists(0));

    // The files hold the camera's picture.
    const Decoded png = DecodePng(dir / "21.png");
    ASSERT_EQ(png.width, 4);
    ASSERT_EQ(png.height, 3);
    for (size_t i = 0; i < png.rgba.size(); i += 4)
        ASSERT_EQ((std::vector<uint8_t>(png.rgba.begin() + long(i), png.rgba.begin() + long(i) + 4)),
                  (std::vector<uint8_t>{255, 0, 255, 255}));

    // Paused by a zero time scale: no capture at all.
    Time::setTimeScale(0);
    harness.Step(30);
    EXPECT_EQ(grab->GetRecodingIndex(), 21);
    Time::setTimeScale(1);

    grab->StopRecoding();
    EXPECT_FALSE(grab->IsRecoding());
    // Stopping clears the index and the time but leaves the written files in place.
    EXPECT_EQ(grab->GetRecodingIndex(), 0);
    EXPECT_EQ(grab->recodingTime, 0.0f);
    harness.Step(10);
    EXPECT_FALSE(Exists(22));
    EXPECT_TRUE(log.errors.empty());

    // A new recording numbers from 1 again and replaces the old files.
    grab->frames = 50;
    grab->StartRecoding(dir.path());
    // At 50 a second the gap is 0.02 seconds, just over one frame, so captures fall on the first
    // and third of these 4 frames.
    harness.Step(4);
    EXPECT_EQ(grab->GetRecodingIndex(), 2);
    EXPECT_FLOAT_EQ(grab->recodingTime, 2.0f / 50.0f);
}

TEST_F(GrabRTTest, AMissingFolderLogsOnceAndEndsTheRecording) {
    const std::string missing = dir / "not-there";
    grab->StartRecoding(missing);
    harness.Step(10);
    EXPECT_FALSE(grab->IsRecoding());
    EXPECT_EQ(grab->GetRecodingIndex(), 0);
    // One error over ten frames: the first failed write ends the recording, so the log is not
    // filled with repeats. The folder is not created either.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(missing + "/1.png"), std::string::npos) << log.errors[0];
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(GrabRTTest, AResizedTargetGetsANewReadableTexture) {
    grab->StartRecoding(dir.path());
    harness.Step();
    // Holding a reference keeps the texture object available, so it can still be asked whether it
    // was destroyed after the component has replaced it.
    Ref<Texture2D> first = grab->tmpTex2d;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    harness.Step(3);
    EXPECT_EQ(grab->tmpTex2d, first);  // kept while the size stays

    target->Resize(6, 5);
    EXPECT_EQ(grab->GetWidth(), 6);
    EXPECT_EQ(grab->GetHeight(), 5);
    const int before = grab->GetRecodingIndex();
    // Captures fell on steps 1 and 4, so the next is due on step 7, three frames on. The texture
    // is replaced at that capture, whereas the width and height follow the target at once.
    harness.Step(3);
    ASSERT_EQ(grab->GetRecodingIndex(), before + 1);
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_TRUE(grab->tmpTex2d);
    EXPECT_EQ(grab->tmpTex2d->width(), 6);
    EXPECT_EQ(grab->tmpTex2d->height(), 5);
    const Decoded png = DecodePng(dir / (std::to_string(before + 1) + ".png"));
    EXPECT_EQ(png.width, 6);
    EXPECT_EQ(png.height, 5);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(GrabRTTest, SaveToWritesTheTargetUprightAndReportsWhatIsMissing) {
    // Keep the picture between frames and mark the bottom-left pixel.
    camera->setClearFlags(CameraClearFlags::Nothing);
    target->Clear(Color(0, 0, 0, 1));
    // The first byte of the target is the red channel of the bottom-left pixel, since the engine
    // stores the bottom row first.
    target->pixels()[0] = 255;
    const std::string path = dir / "shot.png";
    KestroTest::WriteFile(path, "old contents");
    ASSERT_TRUE(grab->SaveTo(path));
    EXPECT_EQ(RenderTexture::active(), target.get());
    const Decoded png = DecodePng(path);
    ASSERT_EQ(png.width, 4);
    ASSERT_EQ(png.height, 3);
    // PNG rows run from the top: the engine's bottom row is the file's last.
    const size_t bottomLeft = size_t(2 * 4) * 4;
    EXPECT_EQ(png.rgba[bottomLeft], 255);
    EXPECT_EQ(png.rgba[0], 0);

    // A folder in the way of the file: logged, false.
    EXPECT_FALSE(grab->SaveTo(dir.path()));
    ASSERT_EQ(log.errors.size(), 1u);

    // Without a target the size reads as 0 and saving fails with its own message, different from
    // the one for an object that has no camera at all.
    camera->setTargetTexture(nullptr);
    EXPECT_EQ(grab->GetWidth(), 0);
    EXPECT_EQ(grab->GetHeight(), 0);
    EXPECT_FALSE(grab->SaveTo(path));
    EXPECT_EQ(log.errors.back(), "No target texture to camera");

    Ref<SceneObject> bare = SceneObject::Create("bare");
    auto* lonely = bare->AddComponent<GrabRT>();
    EXPECT_FALSE(lonely->SaveTo(path));
    EXPECT_EQ(log.errors.back(), "No camera");
    EXPECT_EQ(lonely->GetWidth(), 0);
    // A recording without a camera ends at its first capture.
    lonely->StartRecoding(dir.path());
    harness.Step();
    EXPECT_FALSE(lonely->IsRecoding());
}

TEST_F(GrabRTTest, DestroyingTheComponentDestroysItsTextureAndNoRateMeansNoCapture) {
    grab->frames = 0;
    grab->StartRecoding(dir.path());
    harness.Step(10);
    // A rate of 0 has no gap to wait for, so nothing is captured, yet the recording stays on until
    // it is stopped.
    EXPECT_EQ(grab->GetRecodingIndex(), 0);
    EXPECT_TRUE(grab->IsRecoding());

    // Saving directly works without a rate and creates the texture that the component then owns
    // and must destroy along with itself.
    ASSERT_TRUE(grab->SaveTo(dir / "x.png"));
    Ref<Texture2D> texture = grab->tmpTex2d;
    DestroyImmediate(grab);
    EXPECT_TRUE(texture->IsDestroyed());
}

}  // namespace
