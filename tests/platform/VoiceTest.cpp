#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/VoiceEngine.h"
#include "platform/SDKImpl.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

using Event = std::pair<std::string, std::string>;

// The bridge on a manual clock with the local voice engine; every event and result is recorded.
class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        AndroidActivity::Reset();
        SDKImpl::ResetInstance();
        SDKBase::ResetVoice();
        KestroTest::WriteFile(dir / "app/settings.json",
                              R"({"identifier": "com.kestro.test", "voiceServerUrl": "udp://voice.test:10001",
                                  "voiceServerId": "1234567890", "voiceServerKey": "00112233445566778899aabbccddeeff"})");
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        AndroidActivity::Install(
            std::make_shared<DesktopActivity>(Application::identifier() + ".MainActivity"));
        sdk = SDKImpl::instance();
        auto record = [](std::vector<Event>& into) {
            return SDKBase::VoiceEvent([&into](std::string a, std::string b) { into.emplace_back(a, b); });
        };
        sdk->Voice_AddMsgCallback(record(msgs));
        sdk->Voice_AddUploadCallback(record(uploads));
        sdk->Voice_AddDownloadCallback(record(downloads));
        sdk->Voice_AddTranslateCallback(record(texts));
    }
    void TearDown() override {
        SDKImpl::ResetInstance();
        SDKBase::ResetVoice();
        AndroidActivity::Reset();
        Application::Reset();
        Log::SetEcho(true);
    }
    VoiceEngine& Engine() { return *VoiceEngine::GetEngine(); }
    void LogIn(int mode = 1) {
        sdk->Voice_Login("player-7", mode);
        harness.Step();
    }
    // A message only the service has.
    std::string RemoteMessage(const std::string& fileId, double seconds) {
        const std::string path = dir / "data/remote.wav";
        Engine().StartRecording(path);
        harness.StepSeconds(seconds);
        Engine().StopRecording();
        fs::create_directories(Engine().storeFolder());
        fs::copy_file(path, Engine().storeFolder() + "/" + fileId + ".dat",
                      fs::copy_options::overwrite_existing);
        return fileId;
    }

    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness{1.0 / 20.0};
    SDKImpl* sdk = nullptr;
    std::vector<Event> msgs, uploads, downloads, texts;
};

TEST_F(VoiceTest, LogInUsesTheSettingsTheModeAndEmptiesTheFolderOnce) {
    sdk->Voice_Login("player-7", -1);
    VoiceEngine& engine = Engine();
    EXPECT_EQ(engine.mode(), 2);
    EXPECT_EQ(engine.appId(), "1234567890");
    EXPECT_EQ(engine.userId(), "player-7");
    EXPECT_EQ(engine.serverUrl(), "udp://voice.test:10001");
    EXPECT_EQ(engine.lastTimeoutMs(), 6000);
    harness.Step();
    ASSERT_EQ(msgs, (std::vector<Event>{{"key_suc", ""}}));

    // A second log-in keeps the folder and takes new server values.
    KestroTest::WriteFile(sdk->rootPath() + "/kept.dat", "x");
    sdk->Voice_SetServerInfo("udp://other:10001", "999", "key");
    engine.FailNextCompletion("ApplyMessageKey", VoiceEngine::kMessageKeyFailed);
    KestroTest::LogRecorder log;
    sdk->Voice_Login("player-7", 1);
    harness.Step();
    EXPECT_EQ(engine.mode(), 1);
    EXPECT_EQ(engine.serverUrl(), "udp://other:10001");
    EXPECT_TRUE(fs::exists(sdk->rootPath() + "/kept.dat"));
    EXPECT_EQ(msgs.back(), (Event{"key_fail", "MessageKeyFailed"}));
    EXPECT_TRUE(log.Has("OnApplyMessageKeyComplete error", LogType::Error));
    EXPECT_EQ(sdk->Voice_ReqAuthKey(), 0);
    EXPECT_EQ(engine.lastTimeoutMs(), 15000);
}

TEST_F(VoiceTest, ARecordingIsUploadedAndKnownByItsFileId) {
    LogIn();
    msgs.clear();
    sdk->Voice_Record();
    ASSERT_FALSE(sdk->curRecordPath().empty());
    EXPECT_EQ(fs::path(sdk->curRecordPath()).parent_path(), fs::path(sdk->rootPath()));
    EXPECT_EQ(fs::path(sdk->curRecordPath()).extension(), ".dat");
    harness.StepSeconds(2.0);
    const std::string path = sdk->Voice_StopRecord();
    EXPECT_EQ(path, sdk->curRecordPath());
    EXPECT_EQ(msgs, (std::vector<Event>{{"record_start", "0"}, {"stop_record_suc", path}}));
    EXPECT_TRUE(uploads.empty());  // the file id comes with the upload's completion
    harness.Step();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].second, path);
    const std::string fileId = uploads[0].first;
    EXPECT_EQ(sdk->Voice_GetPath(fileId), path);
    EXPECT_NEAR(sdk->Voice_GetRecFileLength(fileId), 2.0f, 0.06f);
    EXPECT_EQ(sdk->Voice_GetRecFileLength("unknown"), 0.0f);

    // Speech to text of the uploaded message.
    Engine().SetTranscript(fileId, "hello there");
    EXPECT_EQ(sdk->SpeechToText(fileId), 0);
    harness.Step();
    EXPECT_EQ(texts, (std::vector<Event>{{fileId, "hello there"}}));
    EXPECT_EQ(sdk->SpeechToText("never-uploaded"), 0);
    harness.Step();
    EXPECT_EQ(msgs.back(), (Event{"translate_fail", "SpeechToTextFailed"}));
}

TEST_F(VoiceTest, PlayingAnUnknownIdDownloadsItFirstUnlessThePlayerMovesOn) {
    LogIn();
    const std::string id = RemoteMessage("remote1", 1.0);
    EXPECT_EQ(sdk->Voice_Play(id), 0);
    EXPECT_EQ(Engine().playing(), "");
    harness.Step();
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].first, id);
    EXPECT_EQ(Engine().playing(), downloads[0].second);  // played as soon as it arrived
    harness.StepSeconds(1.1);
    EXPECT_EQ(msgs.back(), (Event{"play_end", downloads[0].second}));

    // Asked to stop before the download completes: the download still arrives, unplayed.
    const std::string other = RemoteMessage("remote2", 1.0);
    sdk->Voice_Play(other);
    sdk->Voice_StopPlay();
    harness.Step();
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(Engine().playing(), "");

    // A file id that could name a path outside the store is refused.
    EXPECT_EQ(sdk->Voice_Play("../../etc/passwd"), VoiceEngine::kBadParameter);
    EXPECT_EQ(msgs.back(), (Event{"download_fail", std::to_string(VoiceEngine::kBadParameter)}));
}

TEST_F(VoiceTest, TheThirtyFirstTransferDeletesTheOldestFileButKeepsItsPath) {
    LogIn();
    std::vector<std::string> ids;
    for (int i = 0; i < 31; ++i) {
        ids.push_back(RemoteMessage("m" + std::to_string(i), 0.1));
        sdk->Voice_Download(ids.back(), sdk->rootPath() + "/m" + std::to_string(i) + ".dat");
        harness.Step();
    }
    ASSERT_EQ(downloads.size(), 31u);
    EXPECT_EQ(sdk->idList().size(), 30u);
    EXPECT_EQ(sdk->idList().front(), "m1");
    const auto first = sdk->Voice_GetPath("m0");
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(fs::exists(*first));
    EXPECT_TRUE(fs::exists(*sdk->Voice_GetPath("m1")));
    EXPECT_EQ(sdk->Voice_Play("m0"), VoiceEngine::kFileNotFound);
    EXPECT_EQ(msgs.back(), (Event{"play_fail", std::to_string(VoiceEngine::kFileNotFound)}));
}

TEST_F(VoiceTest, FailuresAreCodesAndEventsButOnlyCodesWithoutAReceiver) {
    // Before any log-in there is no engine.
    KestroTest::LogRecorder log;
    EXPECT_EQ(sdk->Voice_Record(), 0);
    EXPECT_TRUE(log.Contains("Record: error Exception"));
    EXPECT_FALSE(sdk->Voice_GetPath("x").has_value());
    EXPECT_THROW(sdk->Voice_Play("x"), std::logic_error);

    LogIn();
    Engine().FailNextCall("StartRecording", 5);
    EXPECT_EQ(sdk->Voice_Record(), 5);
    EXPECT_EQ(msgs.back(), (Event{"record_fail", "5"}));
    Engine().FailNextCall("UploadRecordedFile", 6);
    sdk->Voice_Record();
    EXPECT_EQ(sdk->Voice_StopRecord(), "6");
    EXPECT_EQ(msgs.back(), (Event{"upload_fail", "6"}));
    Engine().FailNextCompletion("Upload", VoiceEngine::kUploadFailed);
    sdk->Voice_Record();
    sdk->Voice_StopRecord();
    harness.Step();
    EXPECT_EQ(msgs.back(), (Event{"upload_fail", "UploadFailed"}));

    sdk->Voice_AddMsgCallback({});
    const size_t before = msgs.size();
    Engine().FailNextCall("StartRecording", 9);
    EXPECT_EQ(sdk->Voice_Record(), 9);
    EXPECT_EQ(msgs.size(), before);
}

TEST_F(VoiceTest, EachRecordingSaysTheNextTextOfTheAppSettings) {
    KestroTest::WriteFile(
        dir / "app/settings.json",
        R"({"identifier": "com.kestro.test", "desktopTranscripts": ["first words", "再见", 3]})");
    Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
    LogIn();
    std::vector<Event> expected;
    for (int recording = 0; recording < 3; ++recording) {
        sdk->Voice_Record();
        harness.StepSeconds(0.5);
        sdk->Voice_StopRecord();
        harness.Step();
        ASSERT_EQ(uploads.size(), static_cast<size_t>(recording + 1));
        const std::string fileId = uploads.back().first;
        EXPECT_EQ(sdk->SpeechToText(fileId), 0);
        harness.Step();
        // Texts that are not strings are skipped; past the end a recording says nothing.
        expected.emplace_back(fileId, recording == 0 ? "first words" : recording == 1 ? "再见" : "");
    }
    EXPECT_EQ(texts, expected);
}

}  // namespace
