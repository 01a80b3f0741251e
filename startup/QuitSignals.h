#pragma once

namespace KestroEngine {
class Engine;
}

// The process's termination signals (SIGINT, SIGTERM, SIGHUP) as a quit: the next frame's input stage
// calls Application::Quit (a signal handler may not), so the frame loop ends and the client takes the host
// and the engine down in order. A second signal ends the process at once. One instance at a time; the old
// handlers come back when it goes.
class QuitSignals {
public:
    explicit QuitSignals(KestroEngine::Engine& engine);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void Apply();

    KestroEngine::Engine& m_engine;
    int m_hook = 0;
};
