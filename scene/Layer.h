#pragma once

#include <string_view>

namespace KestroEngine {
class Transform;
}

// The scene's layer numbers and their masks (a mask is 1 shifted left by its layer). Host-only.
class Layer {
public:
    static constexpr int sNone = -1;
    static constexpr int sDefault = 0;
    static constexpr int sTransparent = 1;
    static constexpr int sGui = 5;
    static constexpr int sUnit = 8;
    static constexpr int sPlayer = 9;
    static constexpr int sWalkable = 10;
    static constexpr int sUIModel = 11;
    static constexpr int sUIModel2 = 12;
    static constexpr int sTopCam = 13;
    static constexpr int sFightUI = 14;
    static constexpr int sFightUnit = 15;

    static constexpr int mkNone = 0;
    static constexpr int mkDefault = 1 << sDefault;
    static constexpr int mkTransparent = 1 << sTransparent;
    static constexpr int mkGUI = 1 << sGui;
    static constexpr int mkUnit = 1 << sUnit;
    static constexpr int mkPlayer = 1 << sPlayer;
    static constexpr int mkWalkable = 1 << sWalkable;
    static constexpr int mkUIModel = 1 << sUIModel;
    static constexpr int mkUIModel2 = 1 << sUIModel2;
    static constexpr int mkTopCam = 1 << sTopCam;
    static constexpr int mkFightUI = 1 << sFightUI;
    static constexpr int mkFightUnit = 1 << sFightUnit;

    // Parts of a player model that stay on the player layer when the model goes to it.
    static constexpr std::string_view kPlayerWidgetTag = "PlayerWidget";

    // Puts root's object and every descendant on `layer`. For the player layer only objects tagged
    // "PlayerWidget" get it; the rest of the model goes to the unit layer. A null root does nothing.
    static void SetAllLayer(KestroEngine::Transform* root, int layer);
};
