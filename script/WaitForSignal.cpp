#include "script/WaitForSignal.h"

const KestroEngine::Ref<WaitForSignal>& WaitForSignal::done() {
    static KestroEngine::Ref<WaitForSignal> shared;
    // Scripts can destroy any object they reach; a destroyed shared signal is made anew.
    if (!shared) shared = KestroEngine::Ref<WaitForSignal>(new WaitForSignal(SharedTag{}));
    return shared;
}
