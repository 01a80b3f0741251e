/*
 * Checks application settings, the opening of URLs and the saving of preferences. Application,
 * Prefs, SystemBrowser and Log are used through static calls and share their state across the
 * process, so tests point them at temporary folders and the Application tests reset it at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/native/SystemBrowser.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using KestroTest::TempDir;
using KestroTest::WriteFile;

TEST(ApplicationTest, ReadsSettingsAndFolders) {
    TempDir dir;
    WriteFile(dir / "app/settings.json",
              R"({"platform": "Windows", "identifier": "com.test.game", "scriptKey": "k"})");
    Application::Configure({dir / "app", dir / "data", "", ""});
    EXPECT_EQ(Application::platform(), "Windows");
    EXPECT_EQ(Application::identifier(), "com.test.game");
    EXPECT_EQ(Application::persistentDataPath(), dir / "data");
    EXPECT_EQ(Application::Setting("scriptKey"), "k");
    EXPECT_EQ(Application::Setting("missing", "x"), "x");
    // The fourth value overrides the platform in settings.json, which still says Windows; the jar
    // path below follows from it.
    Application::Configure({dir / "app", dir / "data", "", "Android"});
    EXPECT_EQ(Application::streamingAssetsPath(), "jar:file://" + dir.path() + "/app!/assets");
    Application::Reset();
}

TEST(ApplicationTest, BadSettingsNameTheFile) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* expected;
    };
    for (auto c : {Case{"{oops", "settings.json: $: not valid JSON"}, Case{"[1]", "$: object expected"},
                   Case{R"({"platform": 4})", "$.platform: string expected"},
                   Case{R"({"platform": "Linux"})", "unsupported platform 'Linux'"}}) {
        WriteFile(dir / "settings.json", c.text);
        try {
            Application::Configure({dir.path(), dir / "data", "", ""});
            // Reached only if Configure accepted the text, as a refusal throws.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    Application::Reset();
}

TEST(ApplicationTest, OpenUrlOnlyForWebAddresses) {
    Log::SetEcho(false);
    SystemBrowser::RecordOnly();
    EXPECT_TRUE(Application::OpenURL("https://example.org/a?b=c d"));
    // The scheme is matched without regard to case, and the address is recorded as it was given.
    EXPECT_TRUE(Application::OpenURL("HTTP://example.org"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    // The scheme is allowed here; the line break alone gets it refused.
    EXPECT_FALSE(Application::OpenURL("https://x\n--flag"));
    EXPECT_EQ(SystemBrowser::opened(),
              (std::vector<std::string>{"https://example.org/a?b=c d", "HTTP://example.org"}));
    SystemBrowser::Launch();
    Application::Reset();
    Log::SetEcho(true);
}

TEST(PrefsTest, SavesAtomicallyWithPrivateMode) {
    TempDir dir;
    Prefs::SetFilePath(dir / "prefs.json");
    Prefs::SetString("name", "a");
    Prefs::SetInt("level", 3);
    ASSERT_TRUE(Prefs::Save());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "prefs.json").c_str(), &st), 0);
    // The mask removes the file type bits, leaving read and write for the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Drops the values in memory, so the checks below read what reached the disk.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("name"), "a");
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetInt("name", 7), 7);  // wrong kind gives the fallback
}

TEST(PrefsTest, CrashMidWriteKeepsThePreviousFile) {
    TempDir dir;
    Prefs::SetFilePath(dir / "prefs.json");
    Prefs::SetString("v", "old");
    ASSERT_TRUE(Prefs::Save());
    // A child process starts a save of a large value and dies before it can finish.
    pid_t pid = ::fork();
    // The child must leave through _exit, or it would go on to run the remaining tests as a second
    // copy.
    if (pid == 0) {
        Prefs::SetString("v", std::string(50 << 20, 'x'));
        alarm(1);  // not enough time is not guaranteed; kill below ends it either way
        Prefs::Save();
        _exit(0);
    }
    // The kill may land before, during or after the write. Each is acceptable as long as the file
    // holds "old" or all 52428800 characters.
    usleep(20000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The parent's memory still holds "old", so without this the check would pass whatever the
    // child left on disk.
    Prefs::Reload();
    std::string v = Prefs::GetString("v");
    EXPECT_TRUE(v == "old" || v.size() == (50u << 20)) << "torn file";
    Prefs::SetFilePath("");
}
