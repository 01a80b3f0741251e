/*
 * Finds a script's text by name, trying the added resource packs first, then the built-in
 * resources under "Lua/", and last the bridge's plain reader. Pack scripts are stored enciphered
 * and need the key from the settings. Packs are filed under lower-case keys, and script names are
 * turned into the same form for the search, so AddPack and LocateInPack must change together.
 */
#include "script/LuaFileLoader.h"

#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "tools/EncryptTool.h"

namespace {

constexpr std::string_view kLuaExtension = ".lua";
constexpr std::string_view kKeySetting = "scriptKey";

// The length test comes first because the unsigned subtraction would wrap for a string shorter
// than the ending.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

void LowerAscii(std::string& s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Returns -1 for a character that is no hex digit, which the key parser tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

LuaFileLoader::LuaFileLoader(std::optional<ScriptKey> scriptKey) : m_scriptKey(scriptKey) {
    setPackMode(true);
}

// A reader that is already installed wins, whatever its kind. Otherwise a malformed key throws
// before anything is installed.
std::shared_ptr<KestroLua::ScriptReader> LuaFileLoader::Instance() {
    if (auto installed = Installed()) return installed;
    auto loader =
        std::make_shared<LuaFileLoader>(ScriptKeyFromSettings(KestroEngine::Application::settings()));
    Install(loader);
    return loader;
}

// A missing or null setting gives no key and no error; the failure comes only when a pack script
// is read. A setting that is present but malformed throws at once.
std::optional<LuaFileLoader::ScriptKey> LuaFileLoader::ScriptKeyFromSettings(const nlohmann::json& settings) {
    if (!settings.is_object()) return std::nullopt;
    const auto it = settings.find(kKeySetting);
    if (it == settings.end() || it->is_null()) return std::nullopt;
    const auto malformed = [] {
        return std::invalid_argument("settings.json: \"" + std::string(kKeySetting) +
                                     "\" must be 32 hex digits (16 bytes)");
    };
    if (!it->is_string()) throw malformed();
    const std::string& text = it->get_ref<const std::string&>();
    ScriptKey key{};
    if (text.size() != 2 * key.size()) throw malformed();
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) throw malformed();
        // Two digits make one byte, high digit first: "7f" gives 7 * 16 + 15 = 127.
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}

// An empty optional passes the search on to the next source, whereas an exception from the pack
// step ends it.
std::optional<std::string> LuaFileLoader::ReadFile(std::string_view fileName) {
    if (auto bytes = ReadDownLoadFile(fileName)) return bytes;
    if (auto bytes = ReadResourceFile(fileName)) return bytes;
    return ScriptReader::ReadFile(fileName);
}

// Returns the name without a trailing ".lua": "ui/main.lua" gives "ui/main". A dot in a folder
// name does not count, so "a.b/main" stays as it is.
std::string LuaFileLoader::FindFileError(std::string_view fileName) {
    const size_t slash = fileName.rfind('/');
    const size_t dot = fileName.rfind('.');
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    if (hasExtension && fileName.substr(dot) == kLuaExtension) return std::string(fileName.substr(0, dot));
    return std::string(fileName);
}

void LuaFileLoader::AddPack(std::string key, KestroEngine::Ref<KestroEngine::Object> pack) {
    LowerAscii(key);
    ScriptReader::AddPack(std::move(key), std::move(pack));
}

// "UI/Login/Main.lua" becomes "ui.login.main" and splits into pack "ui.login" and asset
// "main.lua.bytes". The extension goes first, or its dot would be taken for the last separator.
LuaFileLoader::PackLocation LuaFileLoader::LocateInPack(std::string_view fileName) {
    if (EndsWith(fileName, kLuaExtension)) fileName.remove_suffix(kLuaExtension.size());
    std::string dotted(fileName);
    for (char& c : dotted)
        if (c == '/') c = '.';
    LowerAscii(dotted);
    const size_t dot = dotted.rfind('.');
    // A name without a folder, or whose only dot leads, belongs to pack "root": "Main" gives
    // "main.lua.bytes" there.
    if (dot == std::string::npos || dot == 0) return {"root", dotted + ".lua.bytes"};
    return {dotted.substr(0, dot), dotted.substr(dot + 1) + ".lua.bytes"};
}

std::optional<std::string> LuaFileLoader::ReadDownLoadFile(std::string_view fileName) {
    const PackLocation where = LocateInPack(fileName);
    auto pack = KestroEngine::RefCast<KestroEngine::ResourcePack>(FindPack(where.key));
    if (!pack) return std::nullopt;
    auto asset = pack->LoadAsset<KestroEngine::TextAsset>(where.asset);
    if (!asset) return std::nullopt;
    // One copy out of the pack, deciphered where it lies; the asset itself is not kept.
    const std::span<const uint8_t> stored = asset->bytes();
    std::string bytes(reinterpret_cast<const char*>(stored.data()), stored.size());
    // The copy has to be made before this call, since the span refers to the asset's own bytes.
    asset->DestroyAsset();
    // Throws and does not report a miss, so a script found in a pack is not silently replaced by
    // one from a later source.
    if (!m_scriptKey)
        throw std::runtime_error("cannot decipher script '" + std::string(fileName) + "' from pack '" +
                                 where.key + "': no \"" + std::string(kKeySetting) + "\" in settings.json");
    EncryptTool::TeaDecrypt(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()),
                            *m_scriptKey);
    return bytes;
}

std::optional<std::string> LuaFileLoader::ReadResourceFile(std::string_view fileName) {
    if (!IsSafeName(fileName) || KestroEngine::Application::appPackagePath().empty()) return std::nullopt;
    std::string path = "Lua/" + std::string(fileName);
    // "ui/main" and "ui/main.lua" both lead to "Lua/ui/main.lua". Letter case is kept, unlike in
    // the pack lookup.
    if (!EndsWith(path, kLuaExtension)) path += kLuaExtension;
    return KestroEngine::BuiltinResources::LoadText(path);
}
