// kgame: the demo game server for local runs and tests.
#include <signal.h>

#include <cstdio>
#include <ctime>

#include "devtools/lib/DemoGameServer.h"
#include "devtools/lib/DemoGameServerCommandLine.h"
#include "devtools/lib/ToolProcess.h"

using namespace KestroDevtools;

int main(int argc, char** argv) {
    KgameCommandLine commandLine;
    std::string error;
    if (!ParseKgameCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine, &error)) {
        std::fprintf(stderr, "kgame: %s\n%s", error.c_str(), KgameUsage());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(KgameUsage(), stdout);
        return 0;
    }

    // Signals are taken by sigwait below, so block them before the server thread starts. A peer gone
    // mid-write must not kill the process either.
    sigset_t signals = BlockStopSignals();
    signal(SIGPIPE, SIG_IGN);

    DemoGameServer server(commandLine.options);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "kgame: %s\n", error.c_str());
        return 1;
    }
    if (!commandLine.portFile.empty() && !WritePortFile(commandLine.portFile, server.port())) {
        std::fprintf(stderr, "kgame: cannot write %s\n", commandLine.portFile.c_str());
        return 1;
    }
    std::printf("kgame: serving the demo game at %s:%d\n", commandLine.options.host.c_str(), server.port());
    std::fflush(stdout);

    if (commandLine.seconds > 0) {
        const timespec limit{commandLine.seconds, 0};
        sigtimedwait(&signals, nullptr, &limit);
    } else {
        int received = 0;
        sigwait(&signals, &received);
    }
    server.Stop();
    std::printf("kgame: stopped after %d connection(s), %d dropped\n", server.totalConnections(),
                server.droppedClients());
    return 0;
}
