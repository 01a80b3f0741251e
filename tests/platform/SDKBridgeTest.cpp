/*
 * Tests SDKImpl end to end: operations called on it become native calls on Android and messages to
 * an account SDK object on Windows. Answers travel the other way: DesktopActivity queues a
 * message, a harness frame delivers it, and the bridge passes text to sdkCallback or loads, scales
 * and saves a picture before calling the receiver. The instance, the size limits, the installed
 * activity and the platform settings are shared across the process, so the fixture resets them
 * around each test. Picture files move through the app, data and cache folders of one TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/InternetReachability.h"
#include "platform/SDKImpl.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputScriptRun.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

// A failed or cancelled picture arrives as an empty texture and no path, a good one with both set.
struct Result {
    Ref<Texture2D> texture;
    std::optional<std::string> path;
};

// Stands for the PC account SDK's facade: keeps every operation message it is sent.
class AccountSdkRecorder : public ScriptComponent {
    KESTRO_COMPONENT(AccountSdkRecorder)

public:
    AccountSdkRecorder() {
        // All nine operations are recorded, although six are expected, so that a message sent by
        // mistake shows up.
        for (const char* m : {"Initialize", "Login", "LoginOut", "Pay", "Quit", "UploadRoleInfo", "Query",
                              "OpenModule", "OpenMap"})
            HandleMessage(m,
                          [this, m](const std::string& a) { received.push_back(std::string(m) + ":" + a); });
    }
    std::vector<std::string> received;
};
KESTRO_DEFINE_TYPE(AccountSdkRecorder, &ScriptComponent::StaticType(), [](auto&) {})

class SDKBridgeTest : public ::testing::Test {
protected:
    // Tests call this again to change platform. Each call installs a fresh DesktopActivity with no
    // recorded calls, and default replies are off so that answers come from the test alone. A
    // bridge that is still alive is kept, so a test that wants a new one destroys its scene object
    // first.
    void Configure(const std::string& platform) {
        Application::Configure({dir / "app", dir / "data", dir / "cache", platform});
        desktop = std::make_shared<DesktopActivity>(Application::identifier() + ".MainActivity");
        desktop->SetDefaultReplies(false);
        AndroidActivity::Install(desktop);
        sdk = SDKImpl::instance();
    }
    void SetUp() override {
        Log::SetEcho(false);
        AndroidActivity::Reset();
        SDKImpl::ResetInstance();
        SDKBase::ResetLimits();
        Configure("Android");
    }
    void TearDown() override {
        SDKImpl::ResetInstance();
        SDKBase::ResetLimits();
        AndroidActivity::Reset();
        InternetReachability::Override(std::nullopt);
        Application::Reset();
        Log::SetEcho(true);
    }

    // The receiver appends to the fixture's results, so their count shows how often it was called
    // as well as what it got.
    SDKBase::CallBackNativeCamera Receiver() {
        return [this](Ref<Texture2D> texture, std::optional<std::string> path) {
            results.push_back({std::move(texture), std::move(path)});
        };
    }
    // A PNG of that size in the data folder, as a native picker leaves one.
    std::string Picture(int width, int height, const std::string& name = "picked.png") {
        auto t = Texture2D::Create(width, height);
        for (int y = 0; y < height; y += 7) t->SetPixel(width / 2, y, {255, 0, 0, 255});
        const auto png = t->EncodeToPNG();
        // The same name overwrites the earlier picture; tests that need two at once pass names of
        // their own.
        const std::string path = dir / ("data/" + name);
        KestroTest::WriteFile(path, std::string(png.begin(), png.end()));
        return path;
    }
    // Post queues the message and the frame delivers it, so the bridge has dealt with it when this
    // returns.
    void Answer(const std::string& message, const std::string& argument) {
        desktop->Post(message, argument);
        harness.Step();
    }

    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
    KestroTest::LogRecorder log;
    std::shared_ptr<DesktopActivity> desktop;
    SDKImpl* sdk = nullptr;
    std::vector<Result> results;
};

}  // namespace

TEST_F(SDKBridgeTest, InstanceIsOneSurvivingObjectNamedSDK) {
    EXPECT_EQ(SDKImpl::instance(), sdk);
    EXPECT_EQ(sdk->objectName(), "SDK");
    EXPECT_EQ(sdk->sceneObject()->scene(), &harness.engine().survivorScene());
    EXPECT_EQ(harness.engine().FindObject("SDK"), sdk->sceneObject());

    // Once the object is destroyed, the next instance() must give a live bridge instead of the old
    // pointer.
    DestroyImmediate(sdk->sceneObject());
    SDKImpl* next = SDKImpl::instance();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
}

TEST_F(SDKBridgeTest, OffAndroidTheBaseBehaviourStays) {
    // SetUp made the bridge for Android; destroying it lets Configure create one under Windows.
    DestroyImmediate(sdk->sceneObject());
    Configure("Windows");
    EXPECT_EQ(sdk->GetPlatformName(), "EditorTest");
    EXPECT_EQ(sdk->GetChannelID(), "");
    EXPECT_EQ(sdk->GetBattery(), 0.0f);
    EXPECT_EQ(sdk->GetBrightness(), 0.0f);
    sdk->Login("{}");
    sdk->Pay("{}");
    sdk->PickImageFromGallery(Receiver(), 100, 200, 30);
    EXPECT_TRUE(desktop->calls().empty());
    // The limits are stored even where no native request is made, in the statics of SDKBase that
    // ResetLimits resets.
    EXPECT_EQ(SDKBase::s_WidthMax, 100);
    EXPECT_EQ(SDKBase::s_Quality, 30);
    // The base keeps no receiver: a late answer goes nowhere.
    Answer("OnPickImageFinished", Picture(10, 10));
    EXPECT_TRUE(results.empty());
}

TEST_F(SDKBridgeTest, OnWindowsTheSixAccountOperationsAreMessagesToTheAccountSdk) {
    DestroyImmediate(sdk->sceneObject());
    Configure("Windows");
    auto facade = SceneObject::Create("WindowsTrelvikSDK");
    auto* recorder = facade->AddComponent<AccountSdkRecorder>();
    SDKImpl::SetAccountSdkObject(facade.get());
    const std::string json = R"({"key":"levelUp","roleName":"Ærin"})";
    for (auto operation :
         {&SDKBase::Initialize, &SDKBase::Login, &SDKBase::LoginOut, &SDKBase::Pay, &SDKBase::Quit,
          &SDKBase::UploadRoleInfo, &SDKBase::Query, &SDKBase::OpenModule, &SDKBase::OpenMap})
        (sdk->*operation)(json);
    std::vector<std::string> expected;
    // Query, OpenModule and OpenMap are left out: on Windows they send nothing to the account SDK.
    for (const char* m : {"Initialize", "Login", "LoginOut", "Pay", "Quit", "UploadRoleInfo"})
        expected.push_back(std::string(m) + ":" + json);
    EXPECT_EQ(recorder->received, expected);
    EXPECT_TRUE(desktop->calls().empty());
    EXPECT_EQ(sdk->GetPlatformName(), "EditorTest");

    // The facade gone: nothing is sent, and that is said once per call.
    DestroyImmediate(facade.get());
    // The bridge notices the destroyed object and reports null, so Login has nowhere to go and
    // logs that.
    EXPECT_EQ(SDKImpl::accountSdkObject(), nullptr);
    sdk->Login(json);
    EXPECT_TRUE(log.Contains("SDKImpl: no PC account SDK to take Login"));
    // Off Windows the account SDK is never asked, even when one exists.
    auto stray = SceneObject::Create("WindowsTrelvikSDK");
    auto* strayRecorder = stray->AddComponent<AccountSdkRecorder>();
    SDKImpl::SetAccountSdkObject(stray.get());
    // The bridge is not destroyed first here, so the platform has to be judged when the call is
    // made.
    Configure("OSX");
    sdk->Login(json);
    EXPECT_TRUE(strayRecorder->received.empty());
    // The pointer is static and TearDown makes no call to clear it.
    SDKImpl::SetAccountSdkObject(nullptr);
}

TEST_F(SDKBridgeTest, OnAndroidEachOperationIsANativeCall) {
    EXPECT_EQ(sdk->GetPlatformName(), "Android_paskin_drevo");
    EXPECT_TRUE(desktop->calls().empty());

    EXPECT_EQ(sdk->GetChannelID(), "");
    desktop->SetAnswer("GetChannelID", std::string("huawei"));
    desktop->SetAnswer("GetBattery", 0.42f);
    EXPECT_EQ(sdk->GetChannelID(), "huawei");
    EXPECT_FLOAT_EQ(sdk->GetBattery(), 0.42f);
    sdk->SetBrightness(0.3f);
    EXPECT_FLOAT_EQ(sdk->GetBrightness(), 0.3f);

    const std::string json = R"({"roleId":7,"name":"Ærin"})";
    sdk->Initialize(json);
    sdk->Login(json);
    sdk->LoginOut(json);
    sdk->Pay(json);
    sdk->Quit(json);
    sdk->UploadRoleInfo(json);
    sdk->Query(json);
    sdk->OpenModule(json);
    sdk->OpenMap(json);
    std::vector<std::string> passed;
    // Keeps calls with a single string argument, which leaves out the getters, without arguments,
    // and SetBrightness, with a float. The rest must match in order too.
    for (const auto& call : desktop->calls())
        if (call.args.size() == 1 && KindOf(call.args[0]) == NativeKind::String) {
            EXPECT_EQ(std::get<std::string>(call.args[0]), json) << call.method;
            passed.push_back(call.method);
        }
    EXPECT_EQ(passed, (std::vector<std::string>{"Initialize", "Login", "LoginOut", "Pay", "Quit",
                                                "UploadRoleInfo", "Query", "OpenModule", "OpenMap"}));
    // Not native calls.
    EXPECT_EQ(sdk->GetDeviceId(), "");
    EXPECT_EQ(sdk->GetSystemVersion(), "");
}

TEST_F(SDKBridgeTest, WifiStrengthFollowsReachability) {
    InternetReachability::Override(InternetReachability::Kind::NotReachable);
    EXPECT_EQ(sdk->GetWifiStrength(), 0.0f);
    InternetReachability::Override(InternetReachability::Kind::ViaCarrierDataNetwork);
    // Mobile data gives 1 as well, so the value speaks of having a connection rather than of how
    // strong the Wi-Fi signal is.
    EXPECT_EQ(sdk->GetWifiStrength(), 1.0f);
}

TEST_F(SDKBridgeTest, OnSDKGoesToTheCallbackElseOnlyItsKeysAreLogged) {
    // The token's value must not reach the log, while its key may.
    const std::string answer = R"({"code":0,"token":"s3cr3t-token"})";
    Answer("OnSDK", answer);
    EXPECT_TRUE(log.Has(R"(OnSDK answer without sdkCallback, keys: "code", "token")", LogType::Log));
    // Text that is no JSON object has no keys to list, so the log states that fact without quoting
    // it.
    Answer("OnSDK", "plain s3cr3t text");
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_FALSE(log.Contains("s3cr3t"));

    std::vector<std::string> received;
    sdk->sdkCallback = [&](std::string text) { received.push_back(std::move(text)); };
    Answer("OnSDK", answer);
    EXPECT_EQ(received, std::vector<std::string>{answer});

    sdk->sdkCallback = {};  // a nil function: no callback
    Answer("OnSDK", answer);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(SDKBridgeTest, BackKeyQuitsOncePerPress) {
    for (int press = 0; press < 2; ++press) {
        Input::InjectKey("escape", true);
        // The key stays down for three frames, yet counts once; the frame after the release lets
        // the next press register as new.
        harness.Step(3);
        Input::InjectKey("escape", false);
        harness.Step();
    }
    ASSERT_EQ(desktop->CallCount("Quit"), 2);
    for (const auto& call : desktop->calls()) EXPECT_EQ(std::get<std::string>(call.args.at(0)), "");
}

TEST_F(SDKBridgeTest, TheInputScriptsBackKeyEndsTheAppThroughTheNativeQuit) {
    // With default replies on, the desktop acts on Quit and the application is asked to end.
    desktop->SetDefaultReplies(true);
    EXPECT_EQ(KestroTest::RunInputScript(harness, "wait 0.1\nkey back"), "");
    EXPECT_EQ(desktop->CallCount("Quit"), 1);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SDKBridgeTest, PicturesAreScaledToTheLimits) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The picture is fitted into 512 x 512 with its proportions kept: 2000 x 1000 is scaled by
    // 0.256 to 512 x 256. The 400 x 300 one fits already and is not enlarged.
    const Case cases[] = {
        {2000, 1000, 512, 256}, {1000, 2000, 256, 512}, {400, 300, 400, 300}, {1000, 1000, 512, 512}};
    for (const Case& c : cases) {
        results.clear();
        const std::string source = Picture(c.width, c.height);
        sdk->PickImageFromGallery(Receiver(), 512, 512, 75);
        EXPECT_EQ(desktop->CallCount("PickImageFromGallery"), 1);
        desktop->ClearCalls();
        Answer("OnPickImageFinished", source);
        ASSERT_EQ(results.size(), 1u);
        const Result& r = results[0];
        ASSERT_TRUE(r.texture && r.path);
        EXPECT_EQ(r.texture->width(), c.expectedWidth);
        EXPECT_EQ(r.texture->height(), c.expectedHeight);
        EXPECT_EQ(fs::path(*r.path).parent_path(), fs::path(Application::temporaryCachePath()));
        EXPECT_TRUE(r.path->ends_with("_tmpTexture.jpg"));
        const std::string jpeg = KestroTest::ReadFile(*r.path);
        // Reading the JPEG back shows that the saved copy was scaled too, and not just the texture
        // in memory.
        auto copy = Texture2D::Decode({reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()});
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->width(), c.expectedWidth);
        EXPECT_EQ(copy->height(), c.expectedHeight);
        EXPECT_TRUE(fs::exists(source));  // a pick never deletes its source
    }
}

TEST_F(SDKBridgeTest, TheLastRequestsLimitsApplyToTheNextResult) {
    sdk->PickImageFromGallery(Receiver(), 300, 300, 75);
    // The camera request has no receiver, yet its limits replace those of the gallery request:
    // 2000 x 1000 comes out as 800 x 400. Receivers are kept per source, the limits are shared.
    sdk->TakeCameraShot({}, 800, 800, 90);
    Answer("OnPickImageFinished", Picture(2000, 1000));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].texture);
    EXPECT_EQ(results[0].texture->width(), 800);
    EXPECT_EQ(results[0].texture->height(), 400);
}

TEST_F(SDKBridgeTest, NoPictureGivesTwoNulls) {
    // Begins with the JPEG start marker but holds no picture, so the file can be read and the
    // failure comes in decoding.
    KestroTest::WriteFile(dir / "data/broken.jpg", "\xff\xd8 not really a jpeg");
    const std::string cases[] = {"Cancelled", "", dir / "data/missing.jpg", dir / "data/broken.jpg"};
    // One request serves all four answers: the receiver stays registered after it has been called.
    sdk->PickImageFromGallery(Receiver(), 512, 512, 75);
    for (const std::string& path : cases) {
        results.clear();
        Answer("OnPickImageFinished", path);
        ASSERT_EQ(results.size(), 1u) << path;
        EXPECT_FALSE(results[0].texture.holds()) << path;
        EXPECT_FALSE(results[0].path) << path;
    }
    EXPECT_TRUE(log.Has("Kestro Native Camera cancelled", LogType::Log));
    EXPECT_TRUE(log.Has("[SDK_NativeCamera]LoadImageFromFile path is empty", LogType::Warning));
    EXPECT_TRUE(log.Contains("Load image bytes failed: " + dir / "data/missing.jpg"));
    EXPECT_TRUE(log.Contains("Load image bytes failed: " + dir / "data/broken.jpg"));
    EXPECT_TRUE(fs::is_empty(Application::temporaryCachePath()));

    // A nil receiver means none: nothing happens at all.
    sdk->PickImageFromGallery({}, 512, 512, 75);
    // The cancel message of the loop above is still recorded and would make the last check fail.
    log.entries.clear();
    results.clear();
    Answer("OnPickImageFinished", "Cancelled");
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(log.Contains("cancelled"));
}

TEST_F(SDKBridgeTest, CameraShotFileIsDeletedOnlyInsideTheAppFolders) {
    // No receiver has asked for this shot, and its file is still cleaned up.
    const std::string withoutReceiver = Picture(20, 10, "shot1.png");
    Answer("OnCameraShotFinished", withoutReceiver);
    EXPECT_FALSE(fs::exists(withoutReceiver));

    sdk->TakeCameraShot(Receiver(), 512, 512, 75);
    EXPECT_EQ(desktop->CallCount("TakeCameraShot"), 1);
    const std::string withReceiver = Picture(20, 10, "shot2.png");
    Answer("OnCameraShotFinished", withReceiver);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].texture);
    EXPECT_TRUE(fs::exists(*results[0].path));  // the copy belongs to the receiver
    EXPECT_FALSE(fs::exists(withReceiver));

    // This folder lies next to app, data and cache and so outside all three. Its content is no
    // picture either, but the refusal to delete must still be logged.
    const std::string outside = dir / "elsewhere/shot.png";
    KestroTest::WriteFile(outside, "keep me");
    Answer("OnCameraShotFinished", outside);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(log.Contains("[SDK_NativeCamera]refused to delete " + outside));
}

TEST_F(SDKBridgeTest, CopiesInTheSameSecondNeverOverwriteEachOther) {
    sdk->PickImageFromGallery(Receiver(), 512, 512, 75);
    const std::string small = Picture(16, 8, "small.png");
    const std::string large = Picture(64, 32, "large.png");
    // Both messages are handled in one frame, so a file name made from the time in seconds alone
    // would normally be the same twice.
    desktop->Post("OnPickImageFinished", small);
    desktop->Post("OnPickImageFinished", large);
    harness.Step();
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].path && results[1].path);
    EXPECT_NE(*results[0].path, *results[1].path);
    for (int i = 0; i < 2; ++i) {
        const std::string jpeg = KestroTest::ReadFile(*results[i].path);
        auto copy = Texture2D::Decode({reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()});
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->width(), results[i].texture->width());
    }
}

TEST_F(SDKBridgeTest, DesktopPictureRoundTrip) {
    desktop->SetDefaultReplies(true);
    // The desktop hands over a copy of this file, which the bridge then deletes as a camera shot;
    // the original must survive.
    desktop->SetPictureFile(Picture(600, 300, "library.png"));
    sdk->TakeCameraShot(Receiver(), 512, 512, 75);
    harness.Step();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].texture);
    EXPECT_EQ(results[0].texture->width(), 512);
    EXPECT_TRUE(fs::exists(dir / "data/library.png"));
    // Only the copy the desktop handed over was deleted; the JPEG copy stays.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(Application::temporaryCachePath())) {
        ++files;
        EXPECT_TRUE(e.path().string().ends_with("_tmpTexture.jpg")) << e.path();
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(SDKBridgeTest, TheAppSettingsNameThePhotoTheDesktopGalleryAndCameraHold) {
    // As in the client: no installed class, so the bridge finds the desktop stand-in, which reads the
    // settings of the app package.
    Picture(1000, 400, "holiday.png");
    fs::create_directories(dir / "app/photos");
    fs::rename(dir / "data/holiday.png", dir / "app/photos/holiday.png");
    KestroTest::WriteFile(dir / "app/settings.json", R"({"desktopPicture": "photos/holiday.png"})");
    // Drops the DesktopActivity from SetUp, so the next native call looks the class up afresh and
    // the fixture's desktop is no longer the one in use. settings.json has to be on disk before
    // that happens.
    AndroidActivity::Reset();
    Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
    sdk->PickImageFromGallery(Receiver(), 500, 500, 80);
    sdk->TakeCameraShot(Receiver(), 250, 250, 80);
    harness.Step();
    ASSERT_EQ(results.size(), 2u);
    for (const Result& result : results) {
        ASSERT_TRUE(result.texture);
        EXPECT_EQ(result.texture->width(), 250);  // the last request's limits apply to both
        // 1000 x 400 is scaled by 0.25 to fit 250 x 250, which gives 250 x 100.
        EXPECT_EQ(result.texture->height(), 100);
        ASSERT_TRUE(result.path);
        EXPECT_TRUE(fs::exists(*result.path));
    }
    EXPECT_TRUE(fs::exists(dir / "app/photos/holiday.png")) << "the shot deleted only its own copy";
}
