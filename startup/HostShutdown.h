#pragma once

// The orderly quit: when the game quits (Lua `Quit`, the last frame, a stop signal) the host takes its
// process-wide state down in a fixed order while the engine still runs, so that no engine object outlives
// the engine and no destructor runs during static destruction.
class HostShutdown {
public:
    // In order: the Lua state and its references; the windows, their manager's tables and the pools; the
    // pack manager's tables and caches; the loader, web, socket and image workers (joined), then the
    // work they had queued for the main thread. Call after the quit notice, before the engine goes.
    static void BeforeEngine();
    // Drops what the engine's own destruction queued for the main thread. Call once the engine is gone.
    static void AfterEngine();
};
