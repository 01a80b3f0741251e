#include "script/WaitForSignal.h"

const KestroEngine::Ref<WaitForSignal>& WaitForSignal::done() {
    static const KestroEngine::Ref<WaitForSignal> shared(new WaitForSignal(SharedTag{}));
    return shared;
}
