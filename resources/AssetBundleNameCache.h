#pragma once

#include <optional>
#include <string>
#include <string_view>

// Pack names of UI atlases, windows and widgets, remembered per name exactly as passed. Main thread.
class AssetBundleNameCache {
public:
    // "assets/ui/atlas/" + the name in lower case + ".kestro3d".
    static const std::string& GetUiAtlas(std::string_view atlasName);
    // "assets/ui/prefabs/" + the name in lower case + ".kestro3d".
    static const std::string& GetUiPrefab(std::string_view name);
    // The editor-time folder of an atlas: there is none at run time.
    static std::optional<std::string> GetUiAtlasEditorFolder(std::string_view atlasName);
    static void Reset();  // tests
};
