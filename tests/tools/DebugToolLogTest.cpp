/*
 * Checks DebugTool's file logging: which entries reach the file, how they are laid out, when the
 * callback runs and how the log is read back. Entries go through Log, are filtered by the chosen
 * level, appended to an hourly file and only then handed to the callback. A failed write or a
 * throwing callback ends file logging while the tool still counts as initialized. The tool, the
 * log and the main-thread queue are shared state, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"
#include "tools/DebugTool.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

class DebugToolLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The queue is shared by the whole process, so callbacks left by an earlier test are run
        // off before this one starts.
        MainThreadQueue::Main().Drain();
        Application::Configure({dir / "app", dir / "data"});
        SetUpClean();
    }
    void TearDown() override {
        DebugTool::Reset();
        MainThreadQueue::Main().Drain();
        Application::Reset();
        Log::SetEcho(true);
    }
    void SetUpClean() {
        DebugTool::Reset();
        // A fixed clock makes the file name predictable. Only the date and hour go into it, so
        // 07:41:12 gives 2024-03-05-07.txt.
        DebugTool::SetClock([] { return CalendarTime{2024, 3, 5, 7, 41, 12, 0}; });
    }
    std::string LogPath() const { return dir / "data/Logs/2024-03-05-07.txt"; }
    static void LogOneOfEach() {
        Log::Info("info");
        Log::Warning("warning");
        Log::Write(LogType::Assert, "assert");
        Log::Error("error");
        Log::Exception("exception", "at frame 1");
    }

    KestroTest::TempDir dir;
};

}  // namespace

TEST_F(DebugToolLogTest, WritesEntriesUpToTheChosenSeverityAndAlwaysExceptions) {
    struct Case {
        int level;
        std::string expected;
    };
    // Each entry is written as text, line feed, stack, line feed, so one without a stack ends in
    // an empty line. Level 0 keeps errors, 2 adds warnings and asserts, and 3 adds info.
    const std::vector<Case> cases = {
        {0, "error\n\nexception\nat frame 1\n"},
        {2, "warning\n\nassert\n\nerror\n\nexception\nat frame 1\n"},
        {3, "info\n\nwarning\n\nassert\n\nerror\n\nexception\nat frame 1\n"},
    };
    for (const auto& c : cases) {
        // Set-up works only once per reset, and the fixed clock gives each case the same file, so
        // both the tool and the folder are cleared before the next level.
        SetUpClean();
        fs::remove_all(dir / "data/Logs");
        DebugTool::Initializer(c.level);
        EXPECT_EQ(DebugTool::logWritePath(), LogPath());
        LogOneOfEach();
        EXPECT_EQ(KestroTest::ReadFile(LogPath()), c.expected) << "level " << c.level;
    }
}

TEST_F(DebugToolLogTest, ASecondSetUpIsRefusedAndKeepsTheFirst) {
    DebugTool::Initializer(0);
    // With the clock an hour later, an accepted second set-up would show up as a path ending in
    // 08. The filtered info entry shows that level 3 did not replace level 0 either.
    DebugTool::SetClock([] { return CalendarTime{2024, 3, 5, 8, 0, 0, 0}; });
    KestroTest::LogRecorder log;
    DebugTool::Initializer(3);
    EXPECT_TRUE(log.Has("Debug tool already initialized", LogType::Warning));
    EXPECT_EQ(DebugTool::logWritePath(), LogPath());
    Log::Info("still filtered");
    Log::Error("kept");
    EXPECT_EQ(KestroTest::ReadFile(LogPath()), "kept\n\n");
}

TEST_F(DebugToolLogTest, AFailedWriteEndsFileLoggingForGood) {
    fs::create_directories(LogPath());  // the log file's name is taken by a folder
    std::vector<std::string> called;
    DebugTool::setLogWritedCallback(
        [&](const std::string& text, const std::string&, LogType) { called.push_back(text); });
    DebugTool::Initializer(0);
    // The blocked path is not noticed during set-up; the first write is what fails and ends the
    // logging.
    ASSERT_TRUE(DebugTool::fileLogging());
    Log::Error("lost");
    EXPECT_FALSE(DebugTool::fileLogging());
    EXPECT_TRUE(DebugTool::initialized());

    // The obstacle is removed, yet nothing is written: logging does not resume by itself, and a
    // repeated set-up is refused as well.
    fs::remove(LogPath());
    Log::Error("after the failure");
    EXPECT_FALSE(fs::exists(LogPath()));
    // The callback is told only of entries that were written, so the lost one does not reach it.
    EXPECT_TRUE(called.empty());

    KestroTest::LogRecorder log;
    DebugTool::Initializer(0);
    EXPECT_TRUE(log.Has("Debug tool already initialized", LogType::Warning));
    EXPECT_FALSE(DebugTool::fileLogging());
}

TEST_F(DebugToolLogTest, ALogsFolderThatCannotBeMadeStartsNoFileLogging) {
    // A plain file with the folder's name keeps the folder from being created.
    KestroTest::WriteFile(dir / "data/Logs", "a file, not a folder");
    KestroTest::LogRecorder log;
    DebugTool::Initializer(0);
    EXPECT_TRUE(DebugTool::initialized());
    EXPECT_FALSE(DebugTool::fileLogging());
    EXPECT_TRUE(log.Contains("File logging not started"));
}

TEST_F(DebugToolLogTest, TheCallbackHearsEachWrittenEntryAndAThrowingOneEndsLogging) {
    std::vector<std::string> called;
    DebugTool::setLogWritedCallback([&](const std::string& text, const std::string& stack, LogType type) {
        // Recorded before the throw, so the failing call counts too and the size below is 2.
        called.push_back(text + "|" + stack + "|" + std::string(Log::TypeName(type)));
        if (text == "throw") throw std::runtime_error("callback failed");
    });
    DebugTool::Initializer(0);
    Log::Info("filtered");
    Log::Exception("exception", "at frame 2");
    EXPECT_EQ(called, (std::vector<std::string>{"exception|at frame 2|exception"}));

    Log::Error("throw");
    EXPECT_FALSE(DebugTool::fileLogging());
    Log::Error("after");
    EXPECT_EQ(called.size(), 2u);
    // The text "throw" is in the file because writing comes before the callback, while "after"
    // comes too late.
    EXPECT_EQ(KestroTest::ReadFile(LogPath()), "exception\nat frame 2\nthrow\n\n");
}

TEST_F(DebugToolLogTest, ACallbackThatLogsDoesNotComeBackThroughTheWriter) {
    int calls = 0;
    DebugTool::setLogWritedCallback([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // Logged from inside the callback, this entry is neither written nor passed back to the
        // callback, which would otherwise call itself without end.
        Log::Error("from the callback");
    });
    DebugTool::Initializer(0);
    Log::Error("one");
    Log::Error("two");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(DebugTool::fileLogging());
    EXPECT_EQ(KestroTest::ReadFile(LogPath()), "one\n\ntwo\n\n");
}

TEST_F(DebugToolLogTest, EntriesFromOtherThreadsAreWrittenAndHeardOnTheMainThread) {
    std::vector<std::thread::id> heardOn;
    DebugTool::setLogWritedCallback([&](const std::string&, const std::string&, LogType) {
        heardOn.push_back(std::this_thread::get_id());
    });
    DebugTool::Initializer(0);
    std::thread worker([] { Log::Error("from a worker"); });
    worker.join();
    // The file already holds the entry although the queue has not been drained. Only the callback
    // waits for Drain, which runs it on the calling thread.
    EXPECT_EQ(KestroTest::ReadFile(LogPath()), "from a worker\n\n");
    EXPECT_TRUE(heardOn.empty());
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(heardOn, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

TEST_F(DebugToolLogTest, ReadCurrentLogTailsFromALineBoundary) {
    EXPECT_EQ(DebugTool::ReadCurrentLog(0), "");  // before set-up
    DebugTool::Initializer(0);
    EXPECT_EQ(DebugTool::ReadCurrentLog(0), "");  // nothing written yet

    const std::string text = "aaaa\nbbbb\ncccc\n";  // 15 bytes, line feeds at 4, 9 and 14
    KestroTest::WriteFile(LogPath(), text);
    struct Case {
        int maxLength;
        std::string expected;
    };
    // Reading starts at the last line feed at or before size minus maxLength. For 10 the cut is at
    // 15 - 10 = 5, and the line feed before it is at 4, so 11 bytes come back, one more than asked
    // for. Zero, negative and oversized lengths give the whole text.
    const std::vector<Case> cases = {
        {0, text},
        {-3, text},
        {15, text},
        {100, text},
        {14, text},  // the cut point lies before the first line feed
        {10, "\nbbbb\ncccc\n"},
        {6, "\ncccc\n"},  // the cut point is a line feed itself
        {1, "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugTool::ReadCurrentLog(c.maxLength), c.expected) << c.maxLength;

    fs::remove(LogPath());
    fs::create_directories(LogPath());
    // A read failure is returned as text, not thrown. Calling rfind with position 0 tests for a
    // prefix, since the wording after it depends on the system.
    EXPECT_EQ(DebugTool::ReadCurrentLog(0).rfind("Cannot read log file " + LogPath() + ": ", 0), 0u);
}
