#pragma once

#include <cstdint>
#include <string>

// Command line of the client.
struct ClientOptions {
    std::string appPackage = ".";
    std::string persistentData;
    std::string temporaryCache;
    std::string platform;
    int64_t maxFrames = -1;
    double maxSeconds = -1.0;
};

bool ParseClientOptions(int argc, char** argv, ClientOptions& options, std::string& error);
const char* ClientUsage();
