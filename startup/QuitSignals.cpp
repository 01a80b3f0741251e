/*
 * Turns a termination signal into a quit made by the frame loop. The handler just stores the
 * signal's number in an atomic; the hook on the input stage reads it there and asks for the quit.
 */
#include "startup/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace KestroEngine;

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> g_received{0};
struct sigaction g_old[std::size(kSignals)];

extern "C" void OnQuitSignal(int signal) {
    g_received.store(signal, std::memory_order_relaxed);
}

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free atomics");

}  // namespace

QuitSignals::QuitSignals(Engine& engine) : m_engine(engine) {
    // Cleared before the handlers go in, so a number left from an earlier instance cannot quit
    // this one.
    g_received.store(0);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default action once taken: a second signal during the take-down ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &g_old[i]);
    m_hook = engine.AddStageHook(FrameStage::Input, [this] { Apply(); });
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_old[i], nullptr);
    // The hook is taken off only while its engine is still the current one.
    if (Engine::currentOrNull() == &m_engine) m_engine.RemoveStageHook(m_hook);
}

void QuitSignals::Apply() {
    const int signal = g_received.load(std::memory_order_relaxed);
    // The stored number stays set, so without the second test later frames would ask again.
    if (signal == 0 || Application::quitRequested()) return;
    Log::Info("quitting on signal " + std::to_string(signal));
    Application::Quit();
}
