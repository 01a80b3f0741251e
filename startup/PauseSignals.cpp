#include "startup/PauseSignals.h"

#include <atomic>
#include <csignal>

#include "engine/core/Engine.h"

using namespace KestroEngine;

namespace {

std::atomic<unsigned> g_stops{0}, g_continues{0};
std::atomic<int> g_last{0};
struct sigaction g_oldStop, g_oldContinue;

extern "C" void OnSignal(int signal) {
    (signal == SIGTSTP ? g_stops : g_continues).fetch_add(1, std::memory_order_relaxed);
    g_last.store(signal, std::memory_order_relaxed);
}

static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "signal handlers need lock-free atomics");

}  // namespace

PauseSignals::PauseSignals(Engine& engine) : m_engine(engine) {
    m_seenStops = g_stops.load();
    m_seenContinues = g_continues.load();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, &g_oldStop);
    sigaction(SIGCONT, &action, &g_oldContinue);
    m_hook = engine.AddStageHook(FrameStage::Input, [this] { Apply(); });
}

PauseSignals::~PauseSignals() {
    sigaction(SIGTSTP, &g_oldStop, nullptr);
    sigaction(SIGCONT, &g_oldContinue, nullptr);
    if (Engine::currentOrNull() == &m_engine) m_engine.RemoveStageHook(m_hook);
}

void PauseSignals::Apply() {
    const unsigned stops = g_stops.load(), continues = g_continues.load();
    const bool stopped = stops != m_seenStops, continued = continues != m_seenContinues;
    m_seenStops = stops;
    m_seenContinues = continues;
    if (stopped && continued) {
        // Both since the last frame: the app went away and came back (or the other way round), and the
        // scripts hear both, the last one last.
        const bool pausedAtEnd = g_last.load() == SIGTSTP;
        m_engine.SetPaused(!pausedAtEnd);
        m_engine.SetPaused(pausedAtEnd);
    } else if (stopped) {
        m_engine.SetPaused(true);
    } else if (continued) {
        m_engine.SetPaused(false);
    }
}
