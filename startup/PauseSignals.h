#pragma once

namespace KestroEngine {
class Engine;
}

// The process's stop and continue signals as the app going to the background and coming back: SIGTSTP
// pauses the engine and SIGCONT resumes it, at the start of the next frame's input stage (a signal
// handler may not run the pause hooks itself). The process itself is not stopped, so a headless run goes
// on while "in the background". One instance at a time; the old handlers come back when it goes.
class PauseSignals {
public:
    explicit PauseSignals(KestroEngine::Engine& engine);
    ~PauseSignals();
    PauseSignals(const PauseSignals&) = delete;
    PauseSignals& operator=(const PauseSignals&) = delete;

private:
    void Apply();

    KestroEngine::Engine& m_engine;
    int m_hook = 0;
    unsigned m_seenStops = 0, m_seenContinues = 0;
};
