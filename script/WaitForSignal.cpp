#include "script/WaitForSignal.h"

namespace {

KestroEngine::Ref<WaitForSignal>& Shared() {
    static KestroEngine::Ref<WaitForSignal> shared;
    return shared;
}

}  // namespace

const KestroEngine::Ref<WaitForSignal>& WaitForSignal::done() {
    KestroEngine::Ref<WaitForSignal>& shared = Shared();
    // Scripts can destroy any object they reach; a destroyed shared signal is made anew.
    if (!shared) shared = KestroEngine::Ref<WaitForSignal>(new WaitForSignal(SharedTag{}));
    return shared;
}

void WaitForSignal::ReleaseDone() {
    Shared() = nullptr;
}
