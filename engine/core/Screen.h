#pragma once

namespace KestroEngine {

// The display. Headless: a configured size (1280 × 720 by default).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void setDpi(float dpi);
    static void Reset();
};

}  // namespace KestroEngine
