#pragma once

#include <string>
#include <vector>

#include "devtools/lib/DemoGameServer.h"

namespace KestroDevtools {

// kgame [--host ADDR] [--port N] [--port-file PATH] [--seconds S] [--max-clients N] [--motd TEXT]
struct KgameCommandLine {
    DemoGameServerOptions options;
    std::string portFile;  // the chosen port is written here, for scripts that start the server
    int seconds = 0;       // 0: until SIGTERM or SIGINT
    bool help = false;
};

// False with `error` for an unknown flag, a missing value or a bad number.
bool ParseKgameCommandLine(const std::vector<std::string>& args, KgameCommandLine& out, std::string* error);
const char* KgameUsage();

}  // namespace KestroDevtools
