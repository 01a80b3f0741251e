#pragma once

#include "tools/MonoSingleton.h"

// The boot component that the first scene carries. For now only what the singleton rule needs: the
// ready flag and its registration; the start-up itself comes with the rest of the boot sequence.
class Main : public MonoSingleton<Main> {
    KESTRO_COMPONENT(Main)

public:
    // Set by start-up once every script pack is registered; until then no manager is created.
    static bool isReady() noexcept { return s_isReady; }
    static void setIsReady(bool ready) noexcept { s_isReady = ready; }

    // Tests: not ready, no registered boot object.
    static void Reset();

protected:
    void OnDestroy() override;

private:
    static inline bool s_isReady = false;
};
