/*
 * Collects typed text in one process-wide buffer behind a mutex, appended to by Inject and emptied
 * by Take.
 */
#include "engine/ui/TypedInput.h"

#include <mutex>

namespace KestroEngine {

namespace {
struct State {
    std::mutex mutex;
    std::string pending;
};
State& TheState() {
    static State s;
    return s;
}
}  // namespace

void TypedInput::Inject(std::string_view utf8) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.pending.append(utf8);
}

std::string TypedInput::Take() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string out;
    // Swapping under the lock leaves the buffer empty, so no text is returned twice.
    out.swap(s.pending);
    return out;
}

void TypedInput::Reset() {
    Take();
}

}  // namespace KestroEngine
