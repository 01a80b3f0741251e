/*
 * Runs the pack builder on small content trees and checks the packs, manifest, size file and error
 * messages it produces. Most tests start from a shared set of four packs whose dependencies form a
 * diamond, written by WriteContent, built by BuildInto and read back through ResourcePack and
 * PackManifest. Others compare whole output trees for identical bytes, add one faulty file to good
 * content, or build their own content for atlases and editor-only objects. Each test has its own
 * temporary folder, so they share no files.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "devtools/lib/PackBuilder.h"
#include "engine/assets/PackHash.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using namespace KestroDevtools;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Creates missing parent folders first, so the content tables can name files at any depth and in
// any order.
void Put(const std::string& root, const std::string& relative, const std::string& content) {
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    KestroTest::WriteFile(path.string(), content);
}

// A diamond: the login window depends on two atlases, which both depend on the base pack.
const std::vector<std::pair<std::string, std::string>> kContent = {
    {"assets/ui/prefabs/uilogin.kestro3d/UILogin.prefab.json", R"({"name": "UILogin", "active": false})"},
    {"assets/ui/prefabs/uilogin.kestro3d/deps.json",
     R"({"dependencies": ["assets/ui/atlas/login.kestro3d", "Assets/UI/Atlas/Common.kestro3d"]})"},
    {"assets/ui/atlas/common.kestro3d/common.txt", "common atlas"},
    {"assets/ui/atlas/common.kestro3d/deps.json", R"({"dependencies": ["assets/base.kestro3d"]})"},
    {"assets/ui/atlas/login.kestro3d/Sub/Login.txt", "login atlas"},
    {"assets/ui/atlas/login.kestro3d/deps.json",
     R"({"dependencies": ["assets/base.kestro3d"], "variant": "hd"})"},
    {"assets/base.kestro3d/base.txt", std::string(5000, 'b')},
    {"assets/base.kestro3d/water.mat", R"({"shader": "Custom/Water"})"},
    {"assets/base.kestro3d/.DS_Store", "editor junk"},
    {"README.txt", "not in any pack"},
};

// Reversing changes only the order in which files are created, which may change the order a
// directory listing returns them in. The result of a build must not depend on it.
void WriteContent(const std::string& root, bool reversed = false) {
    auto files = kContent;
    if (reversed) std::reverse(files.begin(), files.end());
    for (const auto& [path, content] : files) Put(root, path, content);
}

// Maps each file's path relative to root to its full content, so two trees in different folders
// compare equal when names and bytes match. Folders without files do not show up.
std::map<std::string, std::string> ReadTree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] =
                KestroTest::ReadFile(entry.path().string());
    return files;
}

// On failure the reason is in error. The platform also names the subfolder of out that receives
// the packs.
bool BuildInto(const std::string& content, const std::string& out, PackBuildResult& result,
               std::string& error, const std::string& platform = "Android") {
    PackBuildOptions options;
    options.contentDir = content;
    options.outputDir = out;
    options.platform = platform;
    return PackBuilder(options).Build(result, error);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    const std::string text = KestroTest::ReadFile(path);
    return {text.begin(), text.end()};
}

}  // namespace

TEST(PackBuilder, BuildsPacksManifestAndSizeFile) {
    KestroTest::TempDir dir;
    WriteContent(dir / "content");
    PackBuildResult result;
    std::string error;
    ASSERT_TRUE(BuildInto(dir / "content", dir / "out", result, error)) << error;

    Names names;
    for (const auto& pack : result.packs) names.push_back(pack.name);
    EXPECT_EQ(names, (Names{"assets/base.kestro3d", "assets/ui/atlas/common.kestro3d",
                            "assets/ui/atlas/login.kestro3d", "assets/ui/prefabs/uilogin.kestro3d"}));
    // Files outside a pack folder give a warning, not an error. The .DS_Store file in the base
    // pack is dropped without one, as this exact list shows.
    EXPECT_EQ(result.warnings, Names{"not in a pack folder, left out: README.txt"});
    EXPECT_EQ(result.manifest.path, dir / "out/Android/Android");
    EXPECT_EQ(result.sizeFile.path, dir / "out/Android/res_sizecfg");

    // Each pack: its file, hash and CRC as the manifest states them.
    auto manifestPack = ResourcePack::LoadFromFile(result.manifest.path);
    ASSERT_TRUE(manifestPack);
    auto manifest = PackManifest::LoadFromPack(*manifestPack, &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->GetAllPackNames(), names);
    for (const auto& pack : result.packs) {
        EXPECT_EQ(pack.path, dir / ("out/Android/" + pack.name));
        const auto bytes = FileBytes(pack.path);
        EXPECT_EQ(pack.size, bytes.size());
        EXPECT_EQ(manifest->GetPackHash(pack.name), PackHash::OfBytes(bytes)) << pack.name;
        // The CRC is zlib's CRC-32 over the whole pack file, starting from 0.
        EXPECT_EQ(manifest->GetPackCrc(pack.name), uint32_t(crc32_z(0, bytes.data(), bytes.size())))
            << pack.name;
    }
    const std::string window = "assets/ui/prefabs/uilogin.kestro3d";
    // Direct dependencies keep the order of deps.json, login before common. The common pack is
    // written there as "Assets/UI/Atlas/Common.kestro3d" and still resolves, so names are matched
    // in lower case.
    EXPECT_EQ(manifest->GetDirectDependencies(window),
              (Names{"assets/ui/atlas/login.kestro3d", "assets/ui/atlas/common.kestro3d"}));
    // Base is reached through both atlases but must be listed once.
    EXPECT_EQ(
        manifest->GetAllDependencies(window),
        (Names{"assets/base.kestro3d", "assets/ui/atlas/common.kestro3d", "assets/ui/atlas/login.kestro3d"}));
    // Only the login atlas sets "variant" in its deps.json.
    EXPECT_EQ(manifest->GetAllPackNamesWithVariant(), Names{"assets/ui/atlas/login.kestro3d"});

    // The size pack lists every pack with its file size.
    auto sizePack = ResourcePack::LoadFromFile(result.sizeFile.path);
    ASSERT_TRUE(sizePack);
    auto sizes = sizePack->LoadAsset<TextAsset>("res_sizecfg");
    ASSERT_TRUE(sizes);
    std::string expected;
    // One "name,size" line per pack in the order of result.packs, each ending in a newline.
    for (const auto& pack : result.packs) expected += pack.name + "," + std::to_string(pack.size) + "\n";
    EXPECT_EQ(sizes->text(), expected);

    // Asset keys and types.
    auto windowPack = ResourcePack::LoadFromFile(dir / ("out/Android/" + window));
    ASSERT_TRUE(windowPack);
    // The key is the pack name without its extension plus the file name, in lower case and without
    // the trailing ".json". Loading by the bare name "UILogin" works all the same.
    EXPECT_EQ(windowPack->GetAllAssetNames(), Names{"assets/ui/prefabs/uilogin/uilogin.prefab"});
    EXPECT_TRUE(windowPack->LoadAsset<TemplateAsset>("UILogin"));
    auto basePack = ResourcePack::LoadFromFile(dir / "out/Android/assets/base.kestro3d");
    // Neither .DS_Store nor a pack's deps.json becomes an asset: the first is missing here, the
    // second from the login atlas below.
    EXPECT_EQ(basePack->GetAllAssetNames(), (Names{"assets/base/base.txt", "assets/base/water.mat"}));
    EXPECT_EQ(basePack->GetAssetType("water"), "Material");
    auto atlas = ResourcePack::LoadFromFile(dir / "out/Android/assets/ui/atlas/login.kestro3d");
    // Subfolders inside a pack stay part of the key: Sub/Login.txt becomes sub/login.txt.
    EXPECT_EQ(atlas->GetAllAssetNames(), Names{"assets/ui/atlas/login/sub/login.txt"});
}

// The two builds differ in content folder, output folder and file creation order. An absolute path
// or a listing-order dependency in any output file, the version file included, would make the
// trees differ.
TEST(PackBuilder, SameContentGivesTheSameBytes) {
    KestroTest::TempDir dir;
    WriteContent(dir / "first");
    WriteContent(dir / "second", true);
    PackBuildResult a, b;
    std::string error;
    ASSERT_TRUE(BuildInto(dir / "first", dir / "out1", a, error)) << error;
    ASSERT_TRUE(BuildInto(dir / "second", dir / "out2", b, error)) << error;
    const auto first = ReadTree(dir / "out1");
    EXPECT_EQ(first.size(), 7u);  // four packs, the manifest, the size pack and the version file
    EXPECT_EQ(first, ReadTree(dir / "out2"));
    // And again over an existing output.
    ASSERT_TRUE(BuildInto(dir / "first", dir / "out1", a, error)) << error;
    EXPECT_EQ(first, ReadTree(dir / "out1"));
}

TEST(PackBuilder, RefusesBadContentAndWritesNothing) {
    struct Case {
        const char* label;
        // Files added on top of the valid shared content, so the case fails for this reason alone.
        std::vector<std::pair<std::string, std::string>> extra;
        std::string platform;
        // A part of the error message, not the whole of it.
        const char* expected;
    };
    // The cycle message starts at base and follows the first dependency of the window, login, back
    // to base. The two lower-case clashes need a case-sensitive file system, since elsewhere
    // "BASE.txt" and "base.txt" are one file. The clip event sits at time 2 in a clip of length 1.
    // In the last case the atlas sprite "X" and the file x.sprite both produce the key
    // "assets/base/x.sprite".
    const std::vector<Case> cases = {
        {"cycle",
         {{"assets/base.kestro3d/deps.json", R"({"dependencies": ["assets/ui/prefabs/uilogin.kestro3d"]})"}},
         "Android",
         "dependency cycle: assets/base.kestro3d -> assets/ui/prefabs/uilogin.kestro3d -> "
         "assets/ui/atlas/login.kestro3d -> assets/base.kestro3d"},
        {"unknown dependency",
         {{"assets/base.kestro3d/deps.json", R"({"dependencies": ["assets/none.kestro3d"]})"}},
         "Android",
         "depends on \"assets/none.kestro3d\", which is no pack"},
        {"self dependency",
         {{"assets/base.kestro3d/deps.json", R"({"dependencies": ["assets/base.kestro3d"]})"}},
         "Android",
         "depends on itself"},
        {"deps typo",
         {{"assets/base.kestro3d/deps.json", R"({"dependecies": []})"}},
         "Android",
         "unknown key \"dependecies\""},
        {"deps not JSON", {{"assets/base.kestro3d/deps.json", "[1,"}}, "Android", "not a JSON object"},
        {"folders clash in lower case",
         {{"assets/Base.kestro3d/other.txt", "x"}},
         "Android",
         "both make the pack \"assets/base.kestro3d\""},
        {"files clash in lower case",
         {{"assets/base.kestro3d/BASE.txt", "x"}},
         "Android",
         "both make the asset \"assets/base/base.txt\""},
        {"nested pack",
         {{"assets/base.kestro3d/inner.kestro3d/x.txt", "x"}},
         "Android",
         "lies inside the pack"},
        {"bad platform", {}, "PS5", "unknown platform \"PS5\""},
        {"material the engine cannot read",
         {{"assets/base.kestro3d/bad.mat", "{"}},
         "Android",
         "bad.mat is not a valid Material"},
        {"clip event outside its clip",
         {{"assets/base.kestro3d/camera.controller",
           R"({"layers": [{"name": "L", "states": [{"name": "Intro", "length": 1,
               "events": [{"time": 2, "function": "OnAnimationFinish"}]}]}]})"}},
         "Android",
         "camera.controller is not a valid AnimatorController"},
        {"atlas sprite clashes with a file",
         {{"assets/base.kestro3d/x.sprite", R"({"rect": [0, 0, 1, 1]})"},
          {"assets/base.kestro3d/a.spriteatlas", R"({"sprites": [{"name": "X", "rect": [0, 0, 1, 1]}]})"}},
         "Android",
         "makes the sprite asset \"assets/base/x.sprite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KestroTest::TempDir dir;
        WriteContent(dir / "content");
        for (const auto& [path, content] : c.extra) Put(dir / "content", path, content);
        PackBuildResult result;
        std::string error;
        EXPECT_FALSE(BuildInto(dir / "content", dir / "out", result, error, c.platform));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The output folder must not even be created, so a failed build cannot be mistaken for a
        // partial one.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

TEST(PackBuilder, PlatformNamesTheOutputFolderAndManifestPack) {
    KestroTest::TempDir dir;
    Put(dir / "content", "assets/script/root.kestro3d/main.lua.bytes", "return 1");
    PackBuildResult result;
    std::string error;
    ASSERT_TRUE(BuildInto(dir / "content", dir / "out", result, error, "iOS")) << error;
    // The platform appears twice: as the output folder and as the name of the manifest pack inside
    // it.
    EXPECT_TRUE(fs::exists(dir / "out/iOS/iOS"));
    EXPECT_TRUE(fs::exists(dir / "out/iOS/res_sizecfg"));
    auto scripts = ResourcePack::LoadFromFile(dir / "out/iOS/assets/script/root.kestro3d");
    ASSERT_TRUE(scripts);
    // The name keeps its double extension; ".bytes" is not stripped the way ".json" is for
    // templates.
    auto main = scripts->LoadAsset<TextAsset>("main.lua.bytes");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->text(), "return 1");
}

TEST(PackBuilder, AtlasSpritesBecomeAssetsOfTheirOwn) {
    KestroTest::TempDir dir;
    auto texture = Texture2D::Create(32, 32);
    const auto png = texture->EncodeToPNG();
    Put(dir / "content", "assets/ui/atlas/icons.kestro3d/icons.png", std::string(png.begin(), png.end()));
    // The atlas names its texture by stem, "icons", which matches icons.png in the same pack.
    Put(dir / "content", "assets/ui/atlas/icons.kestro3d/icons.spriteatlas.json",
        R"({"texture": "icons", "sprites": [{"name": "Btn_OK", "rect": [0, 0, 16, 16]},
                                            {"name": "close", "rect": [16, 0, 16, 16], "pivot": [1, 1]}]})");
    PackBuildResult result;
    std::string error;
    ASSERT_TRUE(BuildInto(dir / "content", dir / "out", result, error)) << error;

    auto pack = ResourcePack::LoadFromFile(dir / "out/Android/assets/ui/atlas/icons.kestro3d");
    ASSERT_TRUE(pack);
    // Two source files give four assets: the texture, the atlas and one sprite for each atlas
    // entry.
    EXPECT_EQ(pack->GetAllAssetNames(),
              (Names{"assets/ui/atlas/icons/btn_ok.sprite", "assets/ui/atlas/icons/close.sprite",
                     "assets/ui/atlas/icons/icons.png", "assets/ui/atlas/icons/icons.spriteatlas"}));
    auto sprite = pack->LoadAsset<Sprite>("Btn_OK", &error);
    ASSERT_TRUE(sprite) << error;
    ASSERT_TRUE(sprite->texture());
    // The sprite refers to the whole 32-pixel sheet, not to a 16-pixel cut-out of its rect.
    EXPECT_EQ(sprite->texture()->width(), 32);
    auto close = pack->LoadAsset<Sprite>("close");
    ASSERT_TRUE(close);
    // The pivot in the JSON is a fraction of the rect, while the sprite reports pixels: 1 x 16 =
    // 16 on both axes.
    EXPECT_EQ(close->pivot(), Vector2(16, 16));
    // Texture and atlas share the name "icons", so the requested type tells them apart.
    auto atlas = pack->LoadAsset<SpriteAtlas>("icons");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2);
}

TEST(PackBuilder, EditorOnlyObjectsNeverShip) {
    KestroTest::TempDir dir;
    // The tag appears once on a direct child with a child of its own and once deeper, under Floor.
    // Removing an object takes its children with it, so Poly goes too, while the untagged Tile
    // beside Gizmo stays.
    Put(dir / "content", "assets/level.kestro3d/Level.prefab.json", R"({"name": "Level", "children": [
        {"name": "NavMeshBuilder", "tag": "EditorOnly", "children": [{"name": "Poly"}]},
        {"name": "Floor", "children": [{"name": "Gizmo", "tag": "EditorOnly"}, {"name": "Tile"}]}]})");
    Put(dir / "content", "assets/level.kestro3d/Level.scene", R"({"name": "Level", "objects": [
        {"name": "Helper", "tag": "EditorOnly"}, {"name": "Sun"}]})");
    // The run of spaces after the comma matters: parsing and writing the JSON again would collapse
    // it, so the final comparison would notice a rewritten file.
    Put(dir / "content", "assets/level.kestro3d/Plain.prefab.json",
        R"({"name": "Plain",   "tag": "EditorOnly"})");
    PackBuildResult result;
    std::string error;
    ASSERT_TRUE(BuildInto(dir / "content", dir / "out", result, error)) << error;
    auto pack = ResourcePack::LoadFromFile(dir / "out/Android/assets/level.kestro3d", &error);
    ASSERT_TRUE(pack) << error;
    // Takes the full key, because Level.prefab and Level.scene share a stem. It uses EXPECT, since
    // ASSERT cannot return from a lambda that yields a string; on failure it returns an empty
    // string, which the JSON parser then rejects by throwing.
    auto text = [&](const std::string& name) {
        auto asset = RefCast<TemplateAsset>(pack->LoadAsset(name, pack->GetAssetType(name), &error));
        EXPECT_TRUE(asset) << name << ": " << error;
        return asset ? std::string(asset->json()) : std::string();
    };
    const nlohmann::json level = nlohmann::json::parse(text("assets/level/level.prefab"));
    // The size has to be asserted before indexing, because operator[] on a const JSON array does
    // no bounds check.
    ASSERT_EQ(level["children"].size(), 1u);
    EXPECT_EQ(level["children"][0]["name"], "Floor");
    ASSERT_EQ(level["children"][0]["children"].size(), 1u);
    EXPECT_EQ(level["children"][0]["children"][0]["name"], "Tile");
    const nlohmann::json scene = nlohmann::json::parse(text("assets/level/level.scene"));
    ASSERT_EQ(scene["objects"].size(), 1u);
    EXPECT_EQ(scene["objects"][0]["name"], "Sun");
    // A template with nothing to strip keeps its bytes; its root is the asset itself and stays.
    EXPECT_EQ(text("assets/level/plain.prefab"), R"({"name": "Plain",   "tag": "EditorOnly"})");
}
