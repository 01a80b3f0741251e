#pragma once

#include <string>
#include <vector>

#include "devtools/lib/ResourceServer.h"

namespace KestroDevtools {

// kres --root DIR [--host ADDR] [--port N] [--port-file PATH] [--threads N] [--log]
//      [--delay PATTERN=MS] [--drop PATTERN=BYTES] [--truncate PATTERN=BYTES] [--status PATTERN=CODE]
struct KresCommandLine {
    ResourceServerOptions options;
    std::vector<ServerFault> faults;
    std::string portFile;  // the chosen port is written here, for scripts that start the server
    bool help = false;
};

// False with `error` for an unknown flag, a missing value or a bad number.
bool ParseKresCommandLine(const std::vector<std::string>& args, KresCommandLine& out, std::string* error);
const char* KresUsage();

}  // namespace KestroDevtools
