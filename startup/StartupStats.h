#pragma once

#include <cstdint>
#include <optional>

// What one process's start-up did, for the client's closing summary and for tests.
struct StartupStats {
    int runs = 0;  // routines started (a maintenance end starts another)
    int packsDownloaded = 0;
    int64_t bytesDownloaded = 0;  // pack bodies written to the persistent folder
    int packsUnpacked = 0;
    int scriptPacks = 0, audioPacks = 0, effectPacks = 0;
    std::optional<int> errorCode;           // the code of the box that ended start-up
    std::optional<double> handOverSeconds;  // real time since start when Lua Main was started

    static StartupStats& Current();
    static void Reset() { Current() = StartupStats{}; }
};
