/*
 * Stores one process-wide display size and density in file-local variables.
 */
#include "engine/core/Screen.h"

namespace KestroEngine {

namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 160.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
// Each dimension is checked alone: (1920, 0) sets the width and keeps the height.
void Screen::SetResolution(int width, int height) {
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}
void Screen::setDpi(float dpi) { g_dpi = dpi; }
void Screen::Reset() {
    g_width = 1280;
    g_height = 720;
    g_dpi = 160.0f;
}

}  // namespace KestroEngine
