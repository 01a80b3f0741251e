#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/DesktopActivity.h"
#include "platform/CloudUpload.h"
#include "platform/SDKImpl.h"
#include "platform/SDKImplWrap.h"
#include "script/DelegateFactoryWrap.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;

namespace {

// A fresh engine on Android with the desktop activity answering, and a Lua state holding the bridge's
// class, the "SDKBase" callback constructors and the texture classes, as the host lays them out.
class SDKWrapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        AndroidActivity::Reset();
        SDKImpl::ResetInstance();
        SDKBase::ResetLimits();
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        desktop = std::make_shared<DesktopActivity>(Application::identifier() + ".MainActivity");
        AndroidActivity::Install(desktop);

        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        {
            KestroLua::Registrar reg(*state);
            KestroLua::RegisterEngineCore(reg);
            reg.BeginModule("");
            SDKImplWrap::Register(reg);
            DelegateFactoryWrap::RegisterSDKBase(reg);
            reg.BeginModule("KestroEngine");
            KestroLua::TextureWrap::Register(reg);
            KestroLua::Texture2DWrap::Register(reg);
            reg.EndModule();
            reg.EndModule();
        }
        state->Start();
        Run("sdk = SDKImpl.instance");
    }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(state->L()), 0) << "test left values on the Lua stack";
        state.reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
        SDKImpl::ResetInstance();
        SDKBase::ResetLimits();
        AndroidActivity::Reset();
        Application::Reset();
        Log::SetEcho(true);
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }
    // A PNG of that size in the data folder, as a native picker leaves one.
    std::string Picture(int width, int height) {
        const auto png = Texture2D::Create(width, height)->EncodeToPNG();
        const std::string path = dir / "data/picked.png";
        KestroTest::WriteFile(path, std::string(png.begin(), png.end()));
        return path;
    }

    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
    KestroTest::LogRecorder log;
    std::shared_ptr<DesktopActivity> desktop;
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(SDKWrapsTest, PlatformCallsFromLuaReachTheNativeActivity) {
    desktop->SetDefaultReplies(false);
    desktop->SetAnswer("GetBattery", 0.25f);
    desktop->SetAnswer("GetChannelID", std::string("huawei"));
    struct Case {
        const char* chunk;
        const char* result;        // tostring of what the chunk returns
        const char* nativeMethod;  // the first native call, "" for none
        std::optional<std::string> argument;
    };
    const std::string json = R"({"roleId":7,"name":"\u00c6rin"})";
    const Case cases[] = {
        {"return sdk:GetBattery()", "0.25", "GetBattery", std::nullopt},
        {"return sdk:GetChannelID()", "huawei", "GetChannelID", std::nullopt},
        {"sdk:SetBrightness(0.5) return sdk:GetBrightness()", "0.5", "SetBrightness", std::nullopt},
        {"return sdk:GetPlatformName()", "Android_paskin_drevo", "", std::nullopt},
        {"return sdk:GetDeviceId() .. sdk:GetDeviceModel() .. sdk:GetAndroidId() .. sdk:GetSystemVersion()",
         "", "", std::nullopt},
        {"return sdk:Initialize(J)", "nil", "Initialize", json},
        {"return sdk:Login(J)", "nil", "Login", json},
        {"return sdk:LoginOut(J)", "nil", "LoginOut", json},
        {"return sdk:Pay(J)", "nil", "Pay", json},
        {"return sdk:Quit(J)", "nil", "Quit", json},
        {"return sdk:UploadRoleInfo(J)", "nil", "UploadRoleInfo", json},
        {"return sdk:Query(J)", "nil", "Query", json},
        {"return sdk:OpenModule(J)", "nil", "OpenModule", json},
        {"return sdk:OpenMap(J)", "nil", "OpenMap", json},
        {"return sdk:PickImageFromGallery(nil, 300, 200, 40)", "nil", "PickImageFromGallery", std::nullopt},
        {"return sdk:TakeCameraShot(nil, 800, 600, 90)", "nil", "TakeCameraShot", std::nullopt},
    };
    KestroLua::Push(state->L(), json);
    lua_setglobal(state->L(), "J");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        desktop->ClearCalls();
        EXPECT_EQ(state->DoString("return tostring(((function() " + std::string(c.chunk) + " end)()))")[0]
                      .Get<std::string>(),
                  c.result);
        const auto calls = desktop->calls();
        if (*c.nativeMethod == '\0') {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].method, c.nativeMethod);
        if (c.argument) {
            ASSERT_EQ(calls[0].args.size(), 1u);
            EXPECT_EQ(std::get<std::string>(calls[0].args[0]), *c.argument);
        }
    }
    // The picture limits came through as integers: the last request's stay.
    EXPECT_EQ(SDKBase::s_WidthMax, 800);
    EXPECT_EQ(SDKBase::s_HeightMax, 600);
    EXPECT_EQ(SDKBase::s_Quality, 90);
}

TEST_F(SDKWrapsTest, AnAnswerReachesTheLuaCallbackOnTheNextFrame) {
    struct Case {
        const char* setter;
        const char* expectedPrefix;
    };
    const Case cases[] = {
        {"sdk.sdkCallback = function(json) got[#got + 1] = json end", ""},
        {"sdk.sdkCallback = SDKBase.SDKCallback(function(self, json) got[#got + 1] = self.name .. json end, "
         "{name = 'owner:'})",
         "owner:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        Run(std::string("got = {} ") + c.setter + " sdk:Login('{}')");
        EXPECT_EQ(Eval("#got"), "0") << "answers come on a later frame, never inside the call";
        harness.Step();
        ASSERT_EQ(Eval("#got"), "1");
        const std::string answer = Eval("got[1]");
        EXPECT_EQ(answer.rfind(c.expectedPrefix, 0), 0u) << answer;
        EXPECT_NE(answer.find(R"("method":"Login")"), std::string::npos) << answer;
        EXPECT_NE(answer.find(R"("uid":"desktop")"), std::string::npos) << answer;
    }
    // The field reads back as the delegate it holds, callable from Lua.
    Run("got = {} sdk.sdkCallback('direct')");
    EXPECT_EQ(Eval("got[1]"), "owner:direct");
}

TEST_F(SDKWrapsTest, PicturesReachTheLuaReceiverScaledToTheLimitsGiven) {
    Run("pick = nil "
        "sdk:PickImageFromGallery(function(texture, path) pick = {texture = texture, path = path} end, 0, 0, "
        "75)");
    harness.Step();
    ASSERT_EQ(Eval("pick ~= nil"), "true");
    EXPECT_EQ(Eval("pick.texture"), "nil") << "no picture file: the desktop gallery is cancelled";
    EXPECT_EQ(Eval("pick.path"), "nil");

    desktop->SetPictureFile(Picture(64, 32));
    Run("pick = nil "
        "sdk:TakeCameraShot(function(texture, path) pick = {texture = texture, path = path} end, 16, 16, "
        "60)");
    harness.Step();
    ASSERT_EQ(Eval("pick ~= nil"), "true");
    EXPECT_EQ(Eval("pick.texture.width .. 'x' .. pick.texture.height"), "16x8");
    EXPECT_NE(Eval("pick.path").find("_tmpTexture.jpg"), std::string::npos);
}

TEST_F(SDKWrapsTest, NilCallbackMeansNone) {
    const char* clearings[] = {"sdk.sdkCallback = nil", "sdk.sdkCallback = SDKBase.SDKCallback(nil)",
                               "sdk.sdkCallback = SDKBase.SDKCallback(nil, nil)"};
    for (const char* clearing : clearings) {
        SCOPED_TRACE(clearing);
        log.entries.clear();
        Run(std::string("called = false sdk.sdkCallback = function() called = true end ") + clearing +
            " sdk:Pay('{}')");
        harness.Step();
        EXPECT_EQ(Eval("called"), "false");
        EXPECT_TRUE(log.Contains("OnSDK answer without sdkCallback")) << "the answer is logged instead";
    }

    // A pick without a receiver: the picture is never loaded.
    desktop->SetPictureFile(Picture(8, 8));
    log.entries.clear();
    Run("sdk:PickImageFromGallery(nil, 512, 512, 75)");
    harness.Step();
    EXPECT_EQ(desktop->CallCount("PickImageFromGallery"), 1);
    EXPECT_FALSE(log.Contains("Kestro Native Camera"));
}

TEST_F(SDKWrapsTest, MisuseFromLuaIsALuaError) {
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"sdk:Login()", "bad argument #1 to 'Login' (string expected, got no value)"},
        {"sdk:Login({})", "bad argument #1 to 'Login' (string expected, got table)"},
        {"sdk:SetBrightness('bright')", "bad argument #1 to 'SetBrightness' (number expected, got string)"},
        {"sdk:PickImageFromGallery(42, 1, 1, 1)",
         "bad argument #1 to 'PickImageFromGallery' (SDKBase.CallBackNativeCamera expected, got number)"},
        {"sdk:PickImageFromGallery(nil, 'wide', 1, 1)",
         "bad argument #2 to 'PickImageFromGallery' (number expected, got string)"},
        {"sdk:TakeCameraShot(nil, 1.5e12, 1, 1)",
         "bad argument #2 to 'TakeCameraShot' (number has no integer representation)"},
        {"sdk:TakeCameraShot(nil, 1, 1)",
         "bad argument #4 to 'TakeCameraShot' (number expected, got no value)"},
        {"sdk:Query('{}', 'extra')", "wrong number of arguments to 'Query' (1 expected, got 2)"},
        {"SDKImpl.GetBattery()", "bad argument #1 to 'GetBattery' (SDKImpl expected, got no value)"},
        {"sdk.sdkCallback = 5", "'sdkCallback' of SDKImpl (SDKBase.SDKCallback expected, got number)"},
        {"sdk.sdkCallback = SDKBase.CallBackNativeCamera(function() end)",
         "(SDKBase.SDKCallback expected, got userdata)"},
        {"SDKImpl.instance = 1", "property 'instance' of SDKImpl is read-only"},
        {"SDKBase.SDKCallback()", "bad argument #1 to 'SDKCallback' (function expected, got no value)"},
        {"SDKBase.SDKCallback(5)", "bad argument #1 to 'SDKCallback' (function expected, got number)"},
        {"SDKBase.SDKCallback(print, 5)", "bad argument #2 to 'SDKCallback' (table expected, got number)"},
        {"sdk:CloudStorageBuildUploadContent('not json')",
         "CloudStorageBuildUploadContent: jsonData is not JSON"},
        {"sdk:CloudStorageComputeFileSHA1('/no/such/file')", "cannot open /no/such/file"},
        // Not visible to scripts.
        {"sdk:OnSDK('{}')", "attempt to call method 'OnSDK' (a nil value)"},
        {"sdk:GetAndroidMainActivityName()",
         "attempt to call method 'GetAndroidMainActivityName' (a nil value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        const std::string error = ErrorOf(c.chunk);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(Eval("sdk.pickImageFinished"), "nil");
    EXPECT_EQ(Eval("SDKImpl.s_WidthMax"), "nil");
    EXPECT_TRUE(desktop->calls().empty()) << "no failed call reached the native side";
}

TEST_F(SDKWrapsTest, CloudHelpersIdentityAndText) {
    const std::string stamp = Eval("SDKImpl.GetTimeStamp()");
    EXPECT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;

    EXPECT_EQ(Eval("sdk:CloudStorageSignature('a=1&b=2', 'key')"),
              CloudUpload::CloudStorageSignature("a=1&b=2", "key"));
    const std::string request = R"({"boundary":"XyZ","contentDispositions":{"name":"v"}})";
    KestroLua::Push(state->L(), request);
    lua_setglobal(state->L(), "R");
    const auto body = CloudUpload::CloudStorageBuildUploadContent(request);
    EXPECT_EQ(Eval("type(sdk:CloudStorageBuildUploadContent(R))"), "string") << "a byte array is one string";
    EXPECT_EQ(Eval("sdk:CloudStorageBuildUploadContent(R)"), std::string(body.begin(), body.end()));
    const std::string file = dir / "data/upload.bin";
    KestroTest::WriteFile(file, "abc");
    EXPECT_EQ(Eval("sdk:CloudStorageComputeFileSHA1('" + file + "')"),
              "a9993e364706816aba3e25717850c26c9cd0d89d");

    EXPECT_EQ(Eval("rawequal(sdk, SDKImpl.instance)"), "true");
    EXPECT_EQ(Eval("sdk == SDKImpl.instance"), "true");
    EXPECT_EQ(Eval("sdk"), "SDK (SDKImpl)");
    EXPECT_EQ(Eval("sdk.sceneObject.name"), "SDK");
}

}  // namespace

namespace {

TEST_F(SDKWrapsTest, VoiceOperationsAndEventsFromLua) {
    SDKBase::ResetVoice();
    Run("events = {} sdk:Voice_AddMsgCallback(function(res, p) events[#events + 1] = res .. '=' .. p end) "
        "sdk:Voice_SetServerInfo('udp://voice.test:10001', '1234567890', 'k') "
        "sdk:Voice_Login('player', -1)");
    harness.Step();
    EXPECT_EQ(Eval("events[1]"), "key_suc=");
    EXPECT_EQ(Eval("sdk:Voice_GetPath('unknown')"), "nil");
    EXPECT_EQ(Eval("sdk:Voice_Record()"), "0");
    EXPECT_EQ(Eval("events[2]"), "record_start=0");
    EXPECT_EQ(Eval("type(sdk:Voice_StopRecord())"), "string");
    EXPECT_EQ(Eval("sdk:GetMicLevel(false)"), "0");
    SDKBase::ResetVoice();
}

// Completions are delivered from inside the bridge's frame poll: a Lua error in one receiver is logged
// and the other completions of that poll still arrive.
TEST_F(SDKWrapsTest, ALuaErrorInACompletionReceiverSparesTheOthers) {
    SDKBase::ResetVoice();
    Run("events = {} ups = {} "
        "sdk:Voice_AddMsgCallback(function(res, p) events[#events + 1] = res "
        "  if res == 'key_suc' then error('msg boom') end end) "
        "sdk:Voice_AddUploadCallback(function(id, p) ups[#ups + 1] = id "
        "  if #ups == 1 then error('upload boom') end end) "
        "sdk:Voice_SetServerInfo('udp://voice.test:10001', '1234567890', 'k') "
        "sdk:Voice_Login('player', 1)");
    harness.Step();
    EXPECT_EQ(Eval("events[1]"), "key_suc");
    EXPECT_TRUE(log.Contains("msg boom"));
    // Two uploads completing in the same poll: the first receiver fails, the second still hears its own.
    Run("sdk:Voice_Record() path = sdk:Voice_StopRecord() sdk:Voice_Upload(path)");
    harness.Step();
    EXPECT_EQ(Eval("#ups"), "2");
    EXPECT_TRUE(log.Contains("upload boom"));
    EXPECT_EQ(Eval("ups[2] ~= nil and sdk:Voice_GetPath(ups[2]) == path"), "true");
    SDKBase::ResetVoice();
}

}  // namespace
