#pragma once

#include <functional>

// How the configuration window and the facade open the login window. The login window installs its
// own Open here; until then the window of that name is opened through the window manager.
struct LoginWindowEntry {
    static constexpr const char* WindowName = "UILoginWindowsTrelvikSDK";
    static void Open();
    static void SetOpener(std::function<void()> opener);
};
