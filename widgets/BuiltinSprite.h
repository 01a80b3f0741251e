#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace KestroEngine {
class Sprite;
}

// Sprites among the app package's built-in resources: the picture Resources/<name>.png, shown whole.
// Loaded once per name; a missing or broken picture is logged once and gives null. Main thread.
class BuiltinSprite {
public:
    static KestroEngine::Ref<KestroEngine::Sprite> Load(const std::string& name);
    // The sprite that widgets show when they have nothing to show.
    static KestroEngine::Ref<KestroEngine::Sprite> Empty() { return Load("empty"); }
    static void Reset();  // tests
};
