#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/startup/StartupWorld.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Texts a sanitizer or the client's own exit check prints when something outlived its time.
const char* const kFaultTexts[] = {"AddressSanitizer",           "LeakSanitizer",  "ThreadSanitizer",
                                   "UndefinedBehaviorSanitizer", "runtime error:", "outlived the engine"};

// One run of the real client executable, its output (stdout and stderr) in a file.
class ClientProcess {
public:
    ClientProcess(std::vector<std::string> args, std::string outputFile) : m_output(std::move(outputFile)) {
        args.insert(args.begin(), KESTRO_CLIENT_PATH);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        m_spawned = posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&files);
    }
    ~ClientProcess() {
        if (m_spawned && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool spawned() const { return m_spawned; }
    std::string output() const { return KestroTest::ReadFile(m_output); }
    bool OutputHas(const std::string& piece) const { return output().find(piece) != std::string::npos; }
    void Signal(int number) const { ::kill(m_pid, number); }

    // True when `piece` shows in the output before the deadline.
    bool AwaitOutput(const std::string& piece, std::chrono::seconds limit) const {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if (OutputHas(piece)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The exit status, or -1 when the process was killed by a signal or did not end in time.
    int Wait(std::chrono::seconds limit) {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    std::string m_output;
    pid_t m_pid = 0;
    bool m_spawned = false;
    bool m_reaped = false;
};

// However the game ends, the client takes the host and the engine down in order and exits 0, with no
// sanitizer report and no engine object left over.
TEST(ClientQuitTest, EveryWayOfQuittingEndsCleanly) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;                // sent once start-up is under way; 0 for none
        const char* lineAtTheEnd;  // what shows the run ended the way the case means
    };
    const std::string consent = std::string(KESTRO_SOURCE_DIR) + "/demo/input/consent.txt";
    const std::string player = std::string(KESTRO_SOURCE_DIR) + "/demo/input/player.txt";
    const std::vector<Case> cases = {
        {"Lua quits",
         {"--seconds", "60", "--expect-lua", "--input-script", consent},
         0,
         "demo: done, quitting"},
        // The player's back key, through the native SDK's quit, once the app went away and came back.
        {"the back key",
         {"--seconds", "60", "--expect-lua", "--input-script", player},
         0,
         "DesktopActivity: the native SDK quits the app"},
        // Ends while the first downloads may still be in flight on the workers.
        {"the frame budget runs out", {"--frames", "30"}, 0, "ran 30 frames"},
        {"a termination signal",
         {"--seconds", "60", "--input-script", consent},
         SIGTERM,
         "quitting on signal 15"},
    };

    StartupTest::StartupWorld world;
    world.Publish({});
    world.StartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::to_string(&c - cases.data());
        std::vector<std::string> args = {"--app-package",   world.appPackage(),
                                         "--persistent",    world.root() + "/data" + name,
                                         "--cache",         world.root() + "/cache" + name,
                                         "--resource-host", world.host()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ClientProcess client(args, world.root() + "/client" + name + ".log");
        ASSERT_TRUE(client.spawned());
        if (c.signal) {
            ASSERT_TRUE(client.AwaitOutput("opening scene", std::chrono::seconds(60))) << client.output();
            client.Signal(c.signal);
        }
        const int status = client.Wait(std::chrono::seconds(90));
        const std::string output = client.output();
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find(c.lineAtTheEnd), std::string::npos) << output;
        for (const char* fault : kFaultTexts) EXPECT_EQ(output.find(fault), std::string::npos) << output;
    }
}

}  // namespace
