#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "bridge/ScriptReader.h"

// The script-file reader the Lua bridge asks for every Lua file: the registered script packs first
// (assets "<name>.lua.bytes", TEA-enciphered with the script key), then the built-in "Lua/" resources
// (plain), then the bridge's own reader. Pack keys are matched in lower case. Main thread only.
class LuaFileLoader : public KestroLua::ScriptReader {
public:
    using ScriptKey = std::array<uint8_t, 16>;

    // Where a file name leads inside the script packs.
    struct PackLocation {
        std::string key;    // registered pack key, "root" for names without a folder
        std::string asset;  // asset name inside that pack
    };

    // In pack mode. Without a key, reading a script from a pack fails with an error saying so.
    explicit LuaFileLoader(std::optional<ScriptKey> scriptKey);

    // The installed reader; when none is, a loader keyed from the app's settings is made and installed
    // first. A reader installed earlier (even the bridge's plain one) is returned unchanged.
    static std::shared_ptr<KestroLua::ScriptReader> Instance();

    // "scriptKey" of the app settings: 32 hex digits, the 16 key bytes in order. nullopt when absent;
    // std::invalid_argument naming the setting (never its value) when malformed.
    static std::optional<ScriptKey> ScriptKeyFromSettings(const nlohmann::json& settings);

    std::optional<std::string> ReadFile(std::string_view fileName) override;
    // fileName without a final ".lua" extension, else unchanged.
    std::string FindFileError(std::string_view fileName) override;
    // Keys are stored in lower case, as lookups make them.
    void AddPack(std::string key, KestroEngine::Ref<KestroEngine::Object> pack) override;

    // The deciphered script from its pack; nullopt when no pack or asset has it.
    std::optional<std::string> ReadDownLoadFile(std::string_view fileName);
    // The plain built-in "Lua/<fileName>.lua"; nullopt when missing or when the name would leave the folder.
    std::optional<std::string> ReadResourceFile(std::string_view fileName);

    static PackLocation LocateInPack(std::string_view fileName);

private:
    std::optional<ScriptKey> m_scriptKey;
};
