// kacct: the PC account server for local runs of the PC edition.
#include <signal.h>

#include <cstdio>
#include <map>

#include "devtools/lib/AccountServer.h"
#include "devtools/lib/AccountServerCommandLine.h"
#include "devtools/lib/ToolProcess.h"

using namespace KestroDevtools;

int main(int argc, char** argv) {
    KacctCommandLine commandLine;
    std::string error;
    if (!ParseKacctCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine, &error)) {
        std::fprintf(stderr, "kacct: %s\n%s", error.c_str(), KacctUsage());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(KacctUsage(), stdout);
        return 0;
    }

    // Signals are taken by sigwait below, so block them before any server thread starts.
    sigset_t signals = BlockStopSignals();
    signal(SIGPIPE, SIG_IGN);

    AccountServer server(commandLine.options);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "kacct: %s\n", error.c_str());
        return 1;
    }
    if (!commandLine.appPackage.empty() && !server.ConfigureAppPackage(commandLine.appPackage, &error)) {
        std::fprintf(stderr, "kacct: %s\n", error.c_str());
        return 1;
    }
    // The port file last: whoever waits for it finds the package already pointed here.
    if (!commandLine.portFile.empty() && !WritePortFile(commandLine.portFile, server.port())) {
        std::fprintf(stderr, "kacct: cannot write %s\n", commandLine.portFile.c_str());
        return 1;
    }
    std::printf("kacct: serving the PC account API at https://%s\n", server.apiHost().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    std::map<std::string, int> byPath;
    for (const auto& handled : server.handled()) ++byPath[handled.path + " " + handled.code];
    std::printf("kacct: stopped after %d requests\n", server.totalRequests());
    for (const auto& [what, count] : byPath) std::printf("kacct:   %s x%d\n", what.c_str(), count);
    return 0;
}
