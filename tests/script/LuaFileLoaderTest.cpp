/*
 * Covers how a script name becomes a pack key and asset name, how the script key is read from
 * settings, and in which order packs and built-in files are searched. The plain tests call the
 * loader directly, while the fixture tests also go through require and DoFile in a running host.
 * Packs are built in memory by ScriptPack, which enciphers each source first. A script thus reads
 * back only when the loader holds the matching key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "tests/script/LuaHostFixture.h"

using KestroEngine::Ref;
using KestroEngine::ResourcePack;
using ScriptTest::Encipher;
using ScriptTest::kScriptKey;
using ScriptTest::kScriptKeyHex;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A script pack as the pack builder makes it: one enciphered ".lua.bytes" text asset per file.
Ref<ResourcePack> ScriptPack(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& files,
                             const LuaFileLoader::ScriptKey& key = kScriptKey) {
    // Sources are enciphered before the writer may compress them, so a reader has to unpack first
    // and decipher second. Failures are thrown, which ends the test at once and never hands it a
    // null pack.
    KestroEngine::ResourcePackWriter writer;
    for (const auto& [path, source] : files) {
        const std::vector<uint8_t> bytes = Encipher(source, key);
        std::string error;
        if (!writer.Add("assets/script/" + path, "TextAsset", bytes,
                        KestroEngine::ResourcePackWriter::Compression::Auto, &error))
            throw std::runtime_error(error);
    }
    std::string error;
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), "assets/script/" + name + ".kestro3d", &error);
    if (!pack) throw std::runtime_error(error);
    return pack;
}

}  // namespace

TEST(LuaFileLoader, MapsFileNamesToPackKeysAndAssets) {
    // The folder part, in lower case and with dots for slashes, is the pack key: "a/b/c" gives
    // "a.b". A name without a folder goes to "root". The file name is lowered, loses a final
    // ".lua" and gains ".lua.bytes", so ".hidden" keeps its leading dot.
    const struct {
        const char* file;
        const char* key;
        const char* asset;
    } cases[] = {
        {"UI/Login", "ui", "login.lua.bytes"},    {"ui/Login.lua", "ui", "login.lua.bytes"},
        {"UI/login", "ui", "login.lua.bytes"},    {"Main", "root", "main.lua.bytes"},
        {"Main.lua", "root", "main.lua.bytes"},   {"a/b/c", "a.b", "c.lua.bytes"},
        {".hidden", "root", ".hidden.lua.bytes"},
    };
    for (const auto& c : cases) {
        const auto where = LuaFileLoader::LocateInPack(c.file);
        EXPECT_EQ(where.key, c.key) << c.file;
        EXPECT_EQ(where.asset, c.asset) << c.file;
    }
}

TEST(LuaFileLoader, FindFileErrorDropsOnlyAFinalLuaExtension) {
    LuaFileLoader loader(kScriptKey);
    // The match is case-sensitive and looks at the end of the name only, so ".lua" in a folder
    // name or before ".bytes" stays.
    EXPECT_EQ(loader.FindFileError("x.lua"), "x");
    EXPECT_EQ(loader.FindFileError("ui/Login.lua"), "ui/Login");
    EXPECT_EQ(loader.FindFileError("x.LUA"), "x.LUA");
    EXPECT_EQ(loader.FindFileError("dir.lua/x"), "dir.lua/x");
    EXPECT_EQ(loader.FindFileError("x.lua.bytes"), "x.lua.bytes");
}

TEST(LuaFileLoader, ReadsTheScriptKeyAsHexWithoutEverPrintingIt) {
    // A missing setting is no error and gives an empty optional; a present but malformed one
    // throws, as below.
    EXPECT_FALSE(LuaFileLoader::ScriptKeyFromSettings(nlohmann::json::object()).has_value());
    EXPECT_EQ(LuaFileLoader::ScriptKeyFromSettings({{"scriptKey", kScriptKeyHex}}), kScriptKey);
    std::string upper = kScriptKeyHex;
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(LuaFileLoader::ScriptKeyFromSettings({{"scriptKey", upper}}), kScriptKey);

    // One digit short, two digits over, two characters that are not hex, sixteen raw characters in
    // place of hex, and a number in place of a string.
    const nlohmann::json malformed[] = {"3a915c07e24fb816d06b29f3854ea71",
                                        "3a915c07e24fb816d06b29f3854ea71c00",
                                        "3a915c07e24fb816d06b29f3854ea7zz", "sixteen-byte-key", 1234};
    for (const auto& value : malformed) {
        try {
            LuaFileLoader::ScriptKeyFromSettings({{"scriptKey", value}});
            ADD_FAILURE() << "accepted a malformed key";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"scriptKey\""));
            // dump() puts a quote before a string, so substr(1, 8) takes the first eight
            // characters of the value. For the number 1234 it takes "234".
            EXPECT_THAT(e.what(), Not(HasSubstr(value.dump(-1).substr(1, 8))));
        }
    }
}

TEST_F(LuaHostFixture, InstanceInstallsAKeyedLoaderOnlyWhenNoReaderIs) {
    // Removes the fixture's loader, so Instance() has to build its own from the settings file.
    KestroLua::ScriptReader::Install(nullptr);
    const auto made = LuaFileLoader::Instance();
    auto* keyed = dynamic_cast<LuaFileLoader*>(made.get());
    ASSERT_NE(keyed, nullptr);
    EXPECT_TRUE(keyed->packMode());
    EXPECT_EQ(LuaFileLoader::Instance(), made);
    // The pack is enciphered with the fixture's key, so reading it proves that the new loader took
    // that key from the settings.
    keyed->AddPack("root", ScriptPack("root", {{"main.lua.bytes", "return 'keyed from settings'"}}));
    EXPECT_EQ(keyed->ReadFile("Main.lua"), "return 'keyed from settings'");

    // A reader that is already installed is handed back as it is, even when it is no
    // LuaFileLoader.
    auto plain = std::make_shared<KestroLua::ScriptReader>();
    KestroLua::ScriptReader::Install(plain);
    EXPECT_EQ(LuaFileLoader::Instance(), plain);
}

TEST_F(LuaHostFixture, PackScriptsComeFirstThenBuiltinsWithKeysInAnyCase) {
    WriteBuiltin("Lua/UI/Login.lua", "return 'built-in login'");
    // No pack holds this one, so its lookup falls through to the built-in file.
    WriteBuiltin("Lua/UI/Only.lua", "return 'built-in only'");
    loader->AddPack("UI", ScriptPack("ui", {{"ui/login.lua.bytes", "return 'pack login'"}}));
    Start();
    EXPECT_EQ(Eval("require('UI.Login')"), "pack login");
    // To require this is a new module name, so the loader is asked again and not the module cache.
    EXPECT_EQ(Eval("require('ui.login')"), "pack login");
    EXPECT_EQ(Eval("require('UI.Only')"), "built-in only");
    EXPECT_EQ(host->DoFile("UI/Login.lua").at(0).Get<std::string>(), "pack login");
    EXPECT_THAT(ErrorOf("require('UI.Nowhere')"), HasSubstr("no file 'UI/Nowhere'"));

    // "ui" and "UI" are the same key, so the second pack replaces the first. The loader is asked
    // directly, because require would return the module it has already cached.
    loader->AddPack("ui", ScriptPack("ui2", {{"ui/login.lua.bytes", "return 'second pack'"}}));
    EXPECT_EQ(loader->packs().size(), 1u);
    EXPECT_EQ(loader->ReadDownLoadFile("UI/Login"), "return 'second pack'");
}

TEST_F(LuaHostFixture, BuiltinLookupsRefuseParentFolders) {
    // The file sits beside the Lua folder, exactly where "../secret" would lead if it were
    // followed.
    WriteBuiltin("secret.lua", "return 'outside Lua/'");
    EXPECT_FALSE(loader->ReadResourceFile("../secret").has_value());
    EXPECT_FALSE(loader->ReadResourceFile("UI/../../secret.lua").has_value());
    EXPECT_FALSE(loader->ReadFile("../secret").has_value());
    // A plain name is found, so the empty results above come from the parent steps and not from a
    // reader that finds nothing.
    WriteBuiltin("Lua/inside.lua", "return 1");
    EXPECT_EQ(loader->ReadResourceFile("inside"), "return 1");
}

TEST_F(LuaHostFixture, ScriptsEncipheredWithAnotherKeyFailClearly) {
    LuaFileLoader::ScriptKey other = kScriptKey;
    // One changed byte is enough: the loader still deciphers with the fixture's key, and the text
    // that comes out does not load as Lua.
    other[0] ^= 0xff;
    loader->AddPack(
        "ui",
        ScriptPack("ui", {{"ui/login.lua.bytes", "return 'pack login, long enough to fill blocks'"}}, other));
    Start();
    EXPECT_THAT(ErrorOf("require('UI.Login')"), HasSubstr("error loading module 'UI.Login'"));
    EXPECT_THROW(host->DoFile("UI/Login.lua"), KestroLua::LuaError);
}

TEST_F(LuaHostFixture, APackScriptWithoutAScriptKeyNamesTheMissingSetting) {
    // A pack can be added without a key. The failure comes when a script is read from it, and
    // names both the script and the setting.
    auto keyless = std::make_shared<LuaFileLoader>(std::nullopt);
    keyless->AddPack("ui", ScriptPack("ui", {{"ui/login.lua.bytes", "return 1"}}));
    KestroLua::ScriptReader::Install(keyless);
    Start();
    const std::string error = ErrorOf("require('UI.Login')");
    EXPECT_THAT(error, HasSubstr("UI/Login"));
    EXPECT_THAT(error, HasSubstr("no \"scriptKey\" in settings.json"));
}
