// kres: the resource server for local runs and tests.
#include <signal.h>

#include <cstdio>

#include "devtools/lib/ResourceServer.h"
#include "devtools/lib/ResourceServerCommandLine.h"
#include "devtools/lib/ToolProcess.h"

using namespace KestroDevtools;

// Exit status 2 means a bad command line and 1 a failure to start or to write the port file.
// Otherwise the process serves until a stop signal arrives and then returns 0.
int main(int argc, char** argv) {
    KresCommandLine commandLine;
    std::string error;
    if (!ParseKresCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine, &error)) {
        std::fprintf(stderr, "kres: %s\n%s", error.c_str(), KresUsage());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(KresUsage(), stdout);
        return 0;
    }

    // Signals are taken by sigwait below, so block them before any server thread starts.
    sigset_t signals = BlockStopSignals();

    ResourceServer server(commandLine.options);
    // Faults are registered before Start, so they are in place for the very first request.
    for (const ServerFault& fault : commandLine.faults) server.AddFault(fault);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "kres: %s\n", error.c_str());
        return 1;
    }
    // The port is written only after Start has succeeded, when server.port() can be reported.
    if (!commandLine.portFile.empty() && !WritePortFile(commandLine.portFile, server.port())) {
        std::fprintf(stderr, "kres: cannot write %s\n", commandLine.portFile.c_str());
        return 1;
    }
    std::printf("kres: serving %s at %s/\n", commandLine.options.root.c_str(), server.baseUrl().c_str());
    // Stdout is buffered when it is a pipe or file, and sigwait may block for long; without the
    // flush a waiting script would not see the line.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    std::printf("kres: stopped after %d requests\n", server.totalRequests());
    return 0;
}
