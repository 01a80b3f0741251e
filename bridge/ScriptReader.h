#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroLua {

// Reads Lua files for the bridge: modules for require (the name with its dots turned into "/"),
// files run with DoFile (the name as given). The plain reader looks in its search folders unless
// in pack mode; readers that serve script packs derive from it. Installed before any state exists.
class ScriptReader {
public:
    ScriptReader() = default;
    virtual ~ScriptReader() = default;
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // The file's bytes, or nullopt when this reader does not have it.
    virtual std::optional<std::string> ReadFile(std::string_view fileName);
    // The text the bridge puts in its not-found errors.
    virtual std::string FindFileError(std::string_view fileName);

    bool packMode() const noexcept { return m_packMode; }
    void setPackMode(bool on) noexcept { m_packMode = on; }

    // Folders the plain reader searches, in order; not used in pack mode.
    void AddSearchPath(std::string folder);
    const std::vector<std::string>& searchPaths() const noexcept { return m_searchPaths; }

    // Script packs by key; registering a key again replaces its pack. Readers may normalise keys.
    virtual void AddPack(std::string key, KestroEngine::Ref<KestroEngine::Object> pack);
    KestroEngine::Ref<KestroEngine::Object> FindPack(std::string_view key) const;
    const std::map<std::string, KestroEngine::Ref<KestroEngine::Object>, std::less<>>& packs()
        const noexcept {
        return m_packs;
    }

    // The one installed reader. Instance() installs a plain reader when none is.
    static void Install(std::shared_ptr<ScriptReader> reader);
    static std::shared_ptr<ScriptReader> Installed();
    static std::shared_ptr<ScriptReader> Instance();

    // A file name that may not leave the search folders: relative, no "..", backslash or NUL.
    static bool IsSafeName(std::string_view fileName);

private:
    bool m_packMode = false;
    std::vector<std::string> m_searchPaths;
    std::map<std::string, KestroEngine::Ref<KestroEngine::Object>, std::less<>> m_packs;
};

}  // namespace KestroLua
