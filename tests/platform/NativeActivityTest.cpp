/*
 * Tests the bridge between CallStatic and the Android activity class, with DesktopActivity
 * answering the calls. A call is checked by method name, argument types and result type; return
 * values come back at once, while replies arrive as messages on a scene object at the next frame.
 * The fixture therefore places a recorder on an object named SDK, and the tests step the harness
 * before they expect anything in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/native/AndroidActivity.h"
#include "engine/native/DesktopActivity.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Keeps all messages in one list as "method:argument", so the order across methods can be compared
// too.
class MessageRecorder : public ScriptComponent {
    KESTRO_COMPONENT(MessageRecorder)

public:
    MessageRecorder() {
        for (const char* m : {"OnSDK", "OnPickImageFinished", "OnCameraShotFinished"})
            HandleMessage(m,
                          [this, m](const std::string& a) { received.push_back(std::string(m) + ":" + a); });
    }
    std::vector<std::string> received;
};
KESTRO_DEFINE_TYPE(MessageRecorder, &ScriptComponent::StaticType(), [](auto&) {})

class NativeActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        // FindClass keeps what it found, so the activity is dropped before and after each test;
        // otherwise scripted answers and recorded calls would leak into the next.
        AndroidActivity::Reset();
        recorder = SceneObject::Create("SDK")->AddComponent<MessageRecorder>();
    }
    void TearDown() override {
        AndroidActivity::Reset();
        Application::Reset();
    }
    std::shared_ptr<AndroidActivity> MainActivity() {
        return AndroidActivity::FindClass(Application::identifier() + ".MainActivity");
    }

    // Members are destroyed in reverse order, so the folder outlasts the harness. recorder does
    // not own: the component belongs to its scene object.
    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
    MessageRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(NativeActivityTest, CallsMustMatchTheMethodTable) {
    auto activity = MainActivity();
    EXPECT_EQ(activity, MainActivity());  // looked up once, then kept
    EXPECT_EQ(activity->className(), "com.kestro.client.MainActivity");
    EXPECT_THROW(AndroidActivity::FindClass("com.other.Thing"), NativeCallError);

    EXPECT_FLOAT_EQ(activity->CallStatic<float>("GetBattery"), 1.0f);
    EXPECT_EQ(activity->CallStatic<std::string>("GetChannelID"), "");
    EXPECT_NO_THROW(activity->CallStatic("Login", "{}"));
    EXPECT_NO_THROW(activity->CallStatic("SetBrightness", 0.25f));

    // A wrong result type is refused, and so is discarding a result by calling for none.
    EXPECT_THROW(activity->CallStatic<std::string>("GetBattery"), NativeCallError);
    EXPECT_THROW(activity->CallStatic("GetBattery"), NativeCallError);
    EXPECT_THROW(activity->CallStatic("Login"), NativeCallError);
    EXPECT_THROW(activity->CallStatic("Login", 5), NativeCallError);
    // The int 1 is not converted to float, though 0.25f above is accepted: types must match
    // exactly.
    EXPECT_THROW(activity->CallStatic("SetBrightness", 1), NativeCallError);
    EXPECT_THROW(activity->CallStatic("GetDeviceId"), NativeCallError);
    EXPECT_THROW(activity->CallStatic<int>("Vibrate", 3), NativeCallError);
}

TEST_F(NativeActivityTest, DesktopRepliesArriveAtTheNextFrame) {
    auto desktop = std::dynamic_pointer_cast<DesktopActivity>(MainActivity());
    ASSERT_TRUE(desktop);
    desktop->CallStatic("Login", R"({"account":"a"})");
    desktop->CallStatic("PickImageFromGallery");
    EXPECT_TRUE(recorder->received.empty());
    harness.Step();
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{R"(OnSDK:{"code":0,"method":"Login","uid":"desktop"})",
                                        "OnPickImageFinished:Cancelled"}));

    // A queued reply replaces the default once.
    recorder->received.clear();
    // The first call uses up the queued reply and the second gets the default, Cancelled. Post
    // needs no call and keeps its place in the queue.
    desktop->QueueReply("TakeCameraShot", "OnCameraShotFinished", "/shot.jpg");
    desktop->CallStatic("TakeCameraShot");
    desktop->CallStatic("TakeCameraShot");
    desktop->Post("OnSDK", "unasked");
    harness.Step();
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{"OnCameraShotFinished:/shot.jpg", "OnCameraShotFinished:Cancelled",
                                        "OnSDK:unasked"}));

    ASSERT_EQ(desktop->CallCount("TakeCameraShot"), 2);
    ASSERT_EQ(desktop->calls().front().method, "Login");
    EXPECT_EQ(std::get<std::string>(desktop->calls().front().args.at(0)), R"({"account":"a"})");
}

TEST_F(NativeActivityTest, DesktopAnswersCanBeScripted) {
    auto desktop = std::make_shared<DesktopActivity>(Application::identifier() + ".MainActivity");
    AndroidActivity::Install(desktop);
    EXPECT_EQ(MainActivity(), desktop);

    desktop->SetAnswer("GetChannelID", std::string("huawei"));
    desktop->SetAnswer("GetBattery", 0.42f);
    // A scripted answer of the wrong type is refused and the earlier 0.42 stays in force.
    EXPECT_THROW(desktop->SetAnswer("GetBattery", std::string("full")), NativeCallError);
    EXPECT_EQ(desktop->CallStatic<std::string>("GetChannelID"), "huawei");
    EXPECT_FLOAT_EQ(desktop->CallStatic<float>("GetBattery"), 0.42f);
    // Brightness is held to at most 1: 7.0 reads back as 1.0, while 0.3 is kept.
    desktop->CallStatic("SetBrightness", 7.0f);
    EXPECT_FLOAT_EQ(desktop->CallStatic<float>("GetBrightness"), 1.0f);
    desktop->CallStatic("SetBrightness", 0.3f);
    EXPECT_FLOAT_EQ(desktop->CallStatic<float>("GetBrightness"), 0.3f);

    // Without default replies, Pay brings no message and Quit does not ask the application to end.
    desktop->SetDefaultReplies(false);
    desktop->CallStatic("Pay", "{}");
    desktop->CallStatic("Quit", "");
    harness.Step();
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(Application::quitRequested());

    desktop->ClearCalls();
    EXPECT_TRUE(desktop->calls().empty());
}
