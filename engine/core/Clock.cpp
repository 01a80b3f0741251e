/*
 * Blocks the calling thread until the target time; a past time returns at once.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace KestroEngine {

void RealClock::SleepUntil(double seconds) {
    double wait = seconds - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace KestroEngine
