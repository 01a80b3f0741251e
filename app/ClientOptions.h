#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Command line of the client.
struct ClientOptions {
    std::string appPackage = ".";
    std::string persistentData;
    std::string temporaryCache;
    std::string platform;
    int64_t maxFrames = -1;
    double maxSeconds = -1.0;
    std::optional<std::string> resourceHost;  // "host[:port]", over settings.json
    std::string inputScript;                  // a file of timed pointer input
    bool expectLua = false;                   // exit 3 when start-up never handed over to Lua
};

bool ParseClientOptions(int argc, char** argv, ClientOptions& options, std::string& error);
const char* ClientUsage();
