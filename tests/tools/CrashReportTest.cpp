/*
 * Checks crash reporting from set-up to the report files on disk. Each test configures the
 * application on a temporary folder with its own settings file, starts reporting, mostly through
 * DebugTool, logs some entries and then parses the JSON reports that were written. The reporter,
 * the debug tool and the application hold static state, so the fixture resets all three after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/CrashReporter.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"
#include "tools/DebugTool.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppId = "5e8a1c03b7";

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The raw string stops right after the opening quote of the value; the id and the closing
        // quote and brace are appended, which gives one complete JSON object.
        Configure(std::string(R"({"crashReportAppId": ")") + kAppId + "\"}");
    }
    void TearDown() override {
        CrashReporter::Reset();
        DebugTool::Reset();
        Application::Reset();
        Log::SetEcho(true);
    }
    // Both tools are reset first, so a test can call this again midway and set up reporting afresh
    // with other settings.
    void Configure(const std::string& settings) {
        CrashReporter::Reset();
        DebugTool::Reset();
        KestroTest::WriteFile(dir / "app/settings.json", settings);
        Application::Configure({dir / "app", dir / "data"});
    }
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> reports;
        std::error_code ec;
        // The error_code overload gives an empty range when the folder does not exist, so a run
        // without reports returns an empty list and does not throw.
        for (const auto& entry : fs::directory_iterator(dir / "data/CrashReports", ec)) {
            const std::string text = KestroTest::ReadFile(entry.path().string());
            // The raw text is searched before parsing, so the id is caught in any key or value.
            EXPECT_EQ(text.find(kAppId), std::string::npos) << "the app id went into a report";
            reports.push_back(nlohmann::json::parse(text));
        }
        return reports;
    }

    KestroTest::TempDir dir;
};

}  // namespace

TEST_F(CrashReportTest, ReportsErrorAndExceptionEntriesOnly) {
    DebugTool::InitializerCrashReport("Android_paskin_drevo");
    ASSERT_TRUE(DebugTool::crashReportInitialized());
    Log::Info("info");
    Log::Warning("warning");
    Log::Write(LogType::Assert, "assert");
    Log::Error("broken pack");
    Log::Exception("thrown", "at Main");

    // Directory order is unspecified, so the reports are collected in a set. Each becomes
    // level:message:stack, and the entry logged without a stack ends in a bare colon.
    std::set<std::string> seen;
    for (const auto& report : Reports()) {
        EXPECT_EQ(report["channel"], "Android_paskin_drevo");
        seen.insert(report["level"].get<std::string>() + ":" + report["message"].get<std::string>() + ":" +
                    report["stack"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"error:broken pack:", "exception:thrown:at Main"}));
}

TEST_F(CrashReportTest, TheUserIdReachesTheServiceOnlyOnceItIsSetUp) {
    // An id given before set-up is dropped, not kept for later: it has to be set again once
    // reporting runs.
    DebugTool::CrashReportSetUserID("early");
    EXPECT_EQ(CrashReporter::userId(), "");
    DebugTool::InitializerCrashReport("chan");
    DebugTool::CrashReportSetUserID("1.0.42");
    Log::Error("with user");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["userId"], "1.0.42");
}

TEST_F(CrashReportTest, SetUpIsRefusedAfterFileLoggingOrASecondTime) {
    // File logging and crash reporting share one set-up slot, so starting the first makes the
    // second refuse with a warning.
    DebugTool::Initializer(0);
    KestroTest::LogRecorder log;
    DebugTool::InitializerCrashReport("chan");
    EXPECT_TRUE(log.Has("Debug tool already initialized", LogType::Warning));
    EXPECT_FALSE(CrashReporter::initialized());

    Configure(std::string(R"({"crashReportAppId": ")") + kAppId + "\"}");
    DebugTool::InitializerCrashReport("first");
    DebugTool::InitializerCrashReport("second");
    EXPECT_EQ(CrashReporter::channel(), "first");
    // One error gives one report, so the refused second call did not hook into the log again.
    Log::Error("reported once");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReportTest, AMissingOrMalformedAppIdStartsNothing) {
    // The three cases are a missing key, a string that is not accepted as an id, and a number
    // where a string is needed.
    for (const std::string settings :
         {R"({})", R"({"crashReportAppId": "xyz"})", R"({"crashReportAppId": 12})"}) {
        Configure(settings);
        KestroTest::LogRecorder log;
        DebugTool::InitializerCrashReport("chan");
        EXPECT_FALSE(DebugTool::crashReportInitialized()) << settings;
        EXPECT_TRUE(log.Contains("crashReportAppId")) << settings;
        // The warning names the setting but must not repeat the rejected value.
        EXPECT_FALSE(log.Contains("xyz"));
    }
}

TEST_F(CrashReportTest, ARunWritesABoundedNumberOfReports) {
    CrashReporter::ConfigAutoReportLogLevel(CrashReporter::Level::Error);
    ASSERT_TRUE(CrashReporter::Init(kAppId));
    // Five entries more than the limit are logged, each with different text, so merging equal
    // messages could not explain the lower count.
    for (int i = 0; i < CrashReporter::kMaxReportsPerRun + 5; ++i) Log::Error("again " + std::to_string(i));
    EXPECT_EQ(Reports().size(), static_cast<size_t>(CrashReporter::kMaxReportsPerRun));
}
