/*
 * Boots the demo client against a real nginx that serves the folder StartupWorld published, then
 * boots it again. A port is picked first, nginx is spawned on it with a generated configuration,
 * and the test polls until the port accepts connections. The first boot has to download packs and
 * the second has to reach the hand-over with none. The world's own server runs beside nginx and
 * must end with no requests, which shows that the clients used nginx.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/WebRequest.h"
#include "startup/StartupStats.h"
#include "tests/startup/StartupWorld.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that nginx inherits
// the test's environment.
extern char** environ;

namespace fs = std::filesystem;
using namespace StartupTest;

namespace {

// A free loopback port: bound by the system, then released for nginx.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0, which asks the system to choose a free one. getsockname
    // then reads back which one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        // Zero is never a usable port here, so it stands for failure and the test asserts against
        // it.
        return 0;
    }
    close(fd);
    return ntohs(address.sin_port);
}

// A completed TCP connection is enough to count as an answer; no HTTP request is sent.
bool PortAnswers(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// nginx in the foreground as the test's user, with a generated configuration serving one folder.
class Nginx {
public:
    Nginx(const std::string& prefix, const std::string& root, int port) : m_port(port) {
        fs::create_directories(prefix + "/logs");
        // nginx creates the last folder of each temp path at start but not its parent, so tmp must
        // exist beforehand.
        fs::create_directories(prefix + "/tmp");
        const std::string config = prefix + "/nginx.conf";
        // Without daemon mode or a master process, the spawned process is the one that serves, so
        // m_pid is the right one to stop. Every path nginx writes to lies under the prefix, so an
        // ordinary user can run it.
        KestroTest::WriteFile(config, "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + prefix +
                                          "/nginx.pid;\nerror_log " + prefix +
                                          "/logs/error.log;\n"
                                          "events { worker_connections 64; }\n"
                                          "http {\n  access_log " +
                                          prefix +
                                          "/logs/access.log;\n"
                                          "  client_body_temp_path " +
                                          prefix +
                                          "/tmp/body;\n"
                                          "  proxy_temp_path " +
                                          prefix +
                                          "/tmp/proxy;\n"
                                          "  fastcgi_temp_path " +
                                          prefix +
                                          "/tmp/fastcgi;\n"
                                          "  uwsgi_temp_path " +
                                          prefix +
                                          "/tmp/uwsgi;\n"
                                          "  scgi_temp_path " +
                                          prefix +
                                          "/tmp/scgi;\n"
                                          "  default_type application/octet-stream;\n"
                                          "  server {\n    listen 127.0.0.1:" +
                                          std::to_string(port) +
                                          ";\n"
                                          "    root " +
                                          root + ";\n    location / { }\n  }\n}\n");
        // The -e option sets the error log used before the configuration is read, so even a
        // configuration error lands in the file the test prints.
        std::vector<std::string> args = {"/usr/sbin/nginx",         "-p", prefix, "-c", config, "-e",
                                         prefix + "/logs/error.log"};
        // posix_spawn wants an array of writable strings ended by a null pointer. The pointers
        // lead into args, which must stay unchanged until the call returns.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number and leaves the pid unspecified on failure, so the
        // pid is set back to -1.
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
    }
    ~Nginx() {
        // This guard matters: kill with -1 would signal every process the user may signal, and
        // with 0 the test's own process group.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        // Reaps the child and returns only once nginx has ended, so it no longer uses its folder.
        waitpid(m_pid, &status, 0);
    }
    bool WaitReady() const {
        // Up to 200 tries with 25 ms pauses, about five seconds. If the spawn failed, the loop
        // doesn't run at all.
        for (int i = 0; i < 200 && m_pid > 0; ++i) {
            if (PortAnswers(m_port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    int m_port;
};

}  // namespace

TEST(NginxBootTest, TheDemoBootsFromTheSameFolderServedByNginx) {
    ASSERT_TRUE(fs::exists("/usr/sbin/nginx")) << "nginx is installed by scripts/setup.sh (nginx-light)";
    StartupWorld world;
    world.Publish({});
    world.StartServer();  // only so the world has a host; the client below never asks it
    const int port = FreePort();
    ASSERT_NE(port, 0);
    // Declared after the world, so it is destroyed first and nginx stops before the world goes
    // away.
    Nginx nginx(world.root() + "/nginx", world.serverRoot(), port);
    ASSERT_TRUE(nginx.WaitReady()) << KestroTest::ReadFile(world.root() + "/nginx/logs/error.log");

    const std::string host = "127.0.0.1:" + std::to_string(port);
    {
        // The inner scope ends the first client before the second one boots over the same stored
        // files.
        BootedClient client(world, {}, host);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }))
            << testing::PrintToString(client.log().Errors());
        EXPECT_GT(StartupStats::Current().packsDownloaded, 0);
    }
    BootedClient again(world, {}, host);
    // An open message box also ends the wait, so a failed boot reports the box's text below
    // instead of running into the time limit.
    ASSERT_TRUE(again.RunUntil([&] { return again.handedOver() || UIManager::IsShow("UIMsgbox"); }));
    EXPECT_TRUE(again.handedOver()) << UIMsgbox::strContent;
    EXPECT_EQ(StartupStats::Current().packsDownloaded, 0);
    EXPECT_EQ(world.server().totalRequests(), 0);
}
