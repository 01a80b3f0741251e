#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// Texts the start-up routine builds: composite-format fills, the cache-busting request suffix and the
// script loader's key of a script pack.
class StartupText {
public:
    // "{n}" becomes the n-th value (from 0); "{{" and "}}" are single braces; anything else stays.
    static std::string Format(std::string_view format, const std::vector<std::string>& values);
    // "?t=" + whole seconds of the local clock since the start of year 1.
    static std::string UrlDateTime(std::chrono::system_clock::time_point now);
    // The pack name without every "assets/script/" and ".kestro3d", "/" made ".":
    // "assets/script/a/b.kestro3d" -> "a.b".
    static std::string ScriptPackKey(std::string_view assetBundleName);
};
