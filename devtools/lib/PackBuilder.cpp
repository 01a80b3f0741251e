/*
 * Turns a content folder into pack files in two phases, so that a content error is found before
 * the first write. FindPacks and ReadPacks fill m_packs with names, dependencies and sorted
 * assets, and CheckDependencies refuses a broken graph. BuildPack then makes each pack in memory,
 * and the manifest, size and version files are derived from the finished bytes, which fixes their
 * order. Run writes last: packs, then manifest and size pack, then the queued patch files. A
 * failing step records its reason in the shared m_error and returns false or null, which its
 * callers pass straight up.
 */
#include "devtools/lib/PackBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "devtools/lib/EditorOnlyStrip.h"
#include "devtools/lib/NavMeshSoupBake.h"
#include "devtools/lib/PatchFiles.h"
#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/SpriteAtlas.h"
#include "tools/EncryptTool.h"

namespace KestroDevtools {

namespace fs = std::filesystem;
using KestroEngine::PackHash;
using KestroEngine::PackManifest;
using KestroEngine::ResourcePackFormat;
using KestroEngine::ResourcePackWriter;

namespace {

// Matched exactly, so "android" is refused. The chosen name is also used as the output folder and
// as the manifest pack's name.
constexpr std::string_view kPlatforms[] = {"Android", "iOS", "Windows", "OSX"};
constexpr std::string_view kJsonSuffix = ".json";
// Extensions (of the stored name) whose assets are not plain text.
const std::map<std::string, std::string, std::less<>> kTypeByExtension = {
    {".prefab", "Template"},
    {".scene", "Scene"},
    {".wav", "AudioClip"},
    {".ogg", "AudioClip"},
    {".png", "Texture2D"},
    {".jpg", "Texture2D"},
    {".jpeg", "Texture2D"},
    {".mat", "Material"},
    {".shader", "Shader"},
    {".sprite", "Sprite"},
    {".spriteatlas", "SpriteAtlas"},
    {".navmesh", "NavMesh"},
    {".mesh", "Mesh"},
    {".strings", "StringHolder"},
    {".controller", "AnimatorController"},
    {".anim", "AnimationClip"},
};

// Changes ASCII letters only and ignores the locale, so names come out the same on different
// machines; the bytes of non-ASCII characters pass through as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only the text is lowered, so the suffix must be given in lower case: "Login.Kestro3D" ends with
// ".kestro3d", but nothing ends with ".JSON".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && Lower(text.substr(text.size() - suffix.size())) == suffix;
}

// Takes the part from the last dot, in lower case: "a.prefab.JSON" gives ".json". A name without a
// dot, or whose only dot comes first, gives an empty string.
std::string Extension(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string() : Lower(fileName.substr(dot));
}

// Null means the file could not be opened or read; an empty file is a success with an empty
// vector.
std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// crc32_z takes its length as size_t, so the size of a large pack is not cut to 32 bits as crc32
// would do.
uint32_t Crc32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

// One asset before packing. When content is set, BuildPack uses it in place of the file's bytes;
// file then still names the atlas for error messages.
struct SourceAsset {
    std::string key;
    std::string type;
    fs::path file;                       // where the bytes come from, or
    std::optional<std::string> content;  // the bytes the builder made (sprites of an atlas)
};

// One pack folder as read from disk. The name is the lower-case relative path with the suffix
// kept, while folder keeps its spelling on disk so that it can be opened.
struct SourcePack {
    std::string name;
    fs::path folder;
    std::vector<std::string> dependencies;
    std::string variant;
    std::vector<SourceAsset> assets;  // sorted by key
};

// A finished pack held in memory beside its description. info.path stays empty until Write has
// stored the bytes.
struct Built {
    BuiltPack info;
    std::vector<uint8_t> bytes;
};

// The state of a single build. It keeps references to the options, result and error, so those must
// outlive it, and m_packs only grows, so Run is meant for one call per object.
class Build {
public:
    Build(const PackBuildOptions& options, PackBuildResult& result, std::string& error)
        : m_options(options), m_result(result), m_error(error) {}

    // The order matters: each step reads what earlier ones left in m_packs or built, and those
    // that can reject the content all come before the first Write.
    bool Run() {
        if (!PackBuilder::IsPlatform(m_options.platform))
            return Fail("unknown platform \"" + m_options.platform + "\" (Android, iOS, Windows or OSX)");
        std::error_code ec;
        if (!fs::is_directory(m_options.contentDir, ec))
            return Fail("no content folder " + m_options.contentDir);
        if (!FindPacks() || !ReadPacks() || !CheckDependencies()) return false;

        std::vector<Built> built;
        for (const SourcePack& pack : m_packs) {
            auto one = BuildPack(pack);
            if (!one) return false;
            built.push_back(std::move(*one));
        }
        auto manifest = BuildManifest(built);
        // The size file is skipped when the manifest failed, so the manifest's error stays the one
        // reported.
        auto sizes = manifest ? BuildSizeFile(built) : std::nullopt;
        if (!manifest || !sizes) return false;

        const fs::path platformDir = fs::path(m_options.outputDir) / m_options.platform;
        std::vector<PatchFile> patchFiles;
        std::string versionText;
        // The version text holds the hash and CRC of the manifest pack and the CRC of the size
        // pack, so both must be final by now. Changing either pack after this point would make the
        // text stale.
        if (!VersionFileText(manifest->info.hash, m_options.downloadOnDemand, m_options.patchVersion,
                             manifest->info.crc, sizes->info.crc, versionText, m_error))
            return false;
        // Must be the first entry, as patchFiles.front() is later reported as the version file.
        patchFiles.push_back({(platformDir / PackBuilder::kVersionFile).string(), Bytes(versionText)});
        if (!StartupManifestFile(patchFiles) || !AppPackage(built, patchFiles)) return false;

        // Packs go out before res_version, so a pack that fails to write leaves the previous
        // version file untouched instead of one describing packs that are not there.
        for (Built& one : built)
            if (!Write(platformDir, one)) return false;
        if (!Write(platformDir, *manifest) || !Write(platformDir, *sizes)) return false;
        for (const PatchFile& file : patchFiles)
            if (!WriteFile(file.path, file.bytes)) return false;
        // The infos are moved out only after the writes, because Write fills in their paths and
        // uses their names.
        for (Built& one : built) m_result.packs.push_back(std::move(one.info));
        m_result.manifest = std::move(manifest->info);
        m_result.sizeFile = std::move(sizes->info);
        m_result.versionFile = patchFiles.front().path;
        return true;
    }

private:
    // Returns false so that a caller can fail in one statement. Functions returning an optional
    // write "Fail(...), std::nullopt", where the comma drops the false and yields null.
    bool Fail(const std::string& problem) {
        m_error = problem;
        return false;
    }

    // Collects the pack folders through a map, because directory iteration has no defined order;
    // sorting by name keeps the manifest and size file the same from run to run.
    bool FindPacks() {
        const fs::path root = m_options.contentDir;
        std::error_code ec;
        std::map<std::string, fs::path> byName;
        fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
        if (ec) return Fail("cannot read " + root.string() + ": " + ec.message());
        for (; it != end; it.increment(ec)) {
            if (ec) return Fail("cannot read " + root.string() + ": " + ec.message());
            const fs::path relative = it->path().lexically_relative(root);
            if (it->is_directory(ec) &&
                EndsWithNoCase(it->path().filename().string(), PackBuilder::kPackSuffix)) {
                // The name is relative to the content folder and uses forward slashes on each
                // platform: "UI/Login.Kestro3D" becomes "ui/login.kestro3d".
                const std::string name = Lower(relative.generic_string());
                if (!PackManifest::IsSafePackName(name))
                    return Fail("unusable pack folder name \"" + name + "\"");
                // On a case-sensitive file system "A.kestro3d" and "a.kestro3d" can stand side by
                // side and would share one name. A refused emplace leaves the first entry in
                // place, so the message can name both folders.
                if (!byName.emplace(name, it->path()).second)
                    return Fail("pack folders " + byName[name].string() + " and " + it->path().string() +
                                " both make the pack \"" + name + "\"");
                // Stops the walk from entering the pack. Its files belong to ReadAssets and would
                // otherwise be reported here as lying outside a pack.
                it.disable_recursion_pending();
            } else if (it->is_regular_file(ec)) {
                m_result.warnings.push_back("not in a pack folder, left out: " + relative.generic_string());
            }
        }
        for (auto& [name, folder] : byName) m_packs.push_back(SourcePack{name, folder, {}, {}, {}});
        if (m_packs.empty())
            m_result.warnings.push_back("no pack folders (\"*.kestro3d\") in " + root.string());
        return true;
    }

    // deps.json is read first because ReadAssets needs the type overrides it gives. They live for
    // one pack only, so a path in one pack's "types" cannot affect another.
    bool ReadPacks() {
        for (SourcePack& pack : m_packs) {
            std::map<std::string, std::string> typeOverrides;
            if (!ReadDeps(pack, typeOverrides) || !ReadAssets(pack, typeOverrides)) return false;
        }
        return true;
    }

    // A missing deps.json is fine and leaves the pack without dependencies, variant or overrides.
    // Unknown keys are errors, so a misspelt "dependencies" does not go unnoticed.
    bool ReadDeps(SourcePack& pack, std::map<std::string, std::string>& typeOverrides) {
        const fs::path file = pack.folder / PackBuilder::kDepsFile;
        std::error_code ec;
        if (!fs::exists(file, ec)) return true;
        const auto bytes = ReadWholeFile(file);
        if (!bytes) return Fail("cannot read " + file.string());
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object, so the check below catches bad JSON and a wrong top-level type alike.
        const auto tree = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        const std::string where = file.string() + ": ";
        if (!tree.is_object()) return Fail(where + "not a JSON object");
        for (const auto& [key, value] : tree.items()) {
            if (key == "dependencies") {
                if (!value.is_array()) return Fail(where + "\"dependencies\" must be an array of pack names");
                for (const auto& dependency : value) {
                    if (!dependency.is_string())
                        return Fail(where + "\"dependencies\" must be an array of pack names");
                    const std::string name = Lower(dependency.get<std::string>());
                    // Repeated names are dropped after lowering, and the first mention keeps its
                    // place: ["B.kestro3d", "b.kestro3d"] gives one dependency.
                    if (std::find(pack.dependencies.begin(), pack.dependencies.end(), name) ==
                        pack.dependencies.end())
                        pack.dependencies.push_back(name);
                }
            } else if (key == "variant") {
                if (!value.is_string()) return Fail(where + "\"variant\" must be a string");
                pack.variant = value.get<std::string>();
            } else if (key == "types") {
                if (!value.is_object()) return Fail(where + "\"types\" must map file paths to type names");
                for (const auto& [path, type] : value.items()) {
                    if (!type.is_string() || !ResourcePackFormat::IsValidTypeName(type.get<std::string>()))
                        return Fail(where + "\"types\" gives no valid type name for \"" + path + "\"");
                    // Lowered to match sourcePath in ReadAssets. The path is the source file's,
                    // relative to the pack folder, so "x.prefab.json" must be listed under that
                    // name and not as "x.prefab".
                    typeOverrides[Lower(path)] = type.get<std::string>();
                }
            } else {
                return Fail(where + "unknown key \"" + key + "\"");
            }
        }
        return true;
    }

    // Walks the pack folder into a map by asset key, which both finds clashes and sorts the
    // assets. Overrides are erased as they are used, so what remains in typeOverrides at the end
    // matched no file.
    bool ReadAssets(SourcePack& pack, std::map<std::string, std::string>& typeOverrides) {
        // FindPacks took only folders with this suffix, so the subtraction cannot wrap.
        // "ui/login.kestro3d" gives the stem "ui/login".
        const std::string stem = pack.name.substr(0, pack.name.size() - PackBuilder::kPackSuffix.size());
        std::error_code ec;
        std::map<std::string, SourceAsset> byKey;
        fs::recursive_directory_iterator it(pack.folder, fs::directory_options::none, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path relative = it->path().lexically_relative(pack.folder);
            const std::string fileName = it->path().filename().string();
            if (fileName.starts_with(".")) {
                // A dot folder is skipped with all its contents, not just by its own name.
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory(ec)) {
                // FindPacks does not look inside packs, so a nested one would silently become
                // plain assets of the outer pack; it is refused instead.
                if (EndsWithNoCase(fileName, PackBuilder::kPackSuffix))
                    return Fail("pack folder " + it->path().string() + " lies inside the pack \"" +
                                pack.name + "\"");
                continue;
            }
            // The comparison uses the whole relative path, so only the deps.json at the pack's
            // root is left out; one in a subfolder is packed as an ordinary asset.
            if (!it->is_regular_file(ec) || relative == PackBuilder::kDepsFile) continue;

            // Two paths are kept apart: overrides are looked up by source path, keys use the
            // stored one. In the pack "ui/login.kestro3d", "Parts/Box.prefab.json" has the source
            // path "parts/box.prefab.json" and the key "ui/login/parts/box.prefab".
            const std::string sourcePath = Lower(relative.generic_string());
            const fs::path storedRelative = relative.parent_path() / PackBuilder::StoredFileName(fileName);
            SourceAsset asset;
            asset.key = stem + "/" + Lower(storedRelative.generic_string());
            asset.file = it->path();
            auto override = typeOverrides.find(sourcePath);
            asset.type = override != typeOverrides.end()
                             ? override->second
                             : PackBuilder::AssetTypeFor(storedRelative.filename().string());
            if (override != typeOverrides.end()) typeOverrides.erase(override);
            if (!ResourcePackFormat::IsValidAssetName(asset.key))
                return Fail("unusable asset name \"" + asset.key + "\" from " + it->path().string());
            // Besides names differing only in case, this catches "x.prefab" next to
            // "x.prefab.json", since both are stored as "x.prefab".
            if (auto clash = byKey.find(asset.key); clash != byKey.end())
                return Fail("files " + clash->second.file.string() + " and " + asset.file.string() +
                            " both make the asset \"" + asset.key + "\"");
            byKey.emplace(asset.key, std::move(asset));
        }
        if (ec) return Fail("cannot read " + pack.folder.string() + ": " + ec.message());
        for (const auto& [path, type] : typeOverrides)
            m_result.warnings.push_back("pack \"" + pack.name + "\": \"types\" names no file \"" + path +
                                        "\"");
        // Runs after the walk so that the sprite keys are checked against all files of the pack,
        // whatever order the folder was read in.
        if (!ExpandAtlases(byKey)) return false;
        for (auto& [key, asset] : byKey) pack.assets.push_back(std::move(asset));
        return true;
    }

    // Each sprite of an atlas also becomes a sprite asset beside it, so that it loads by its own name.
    bool ExpandAtlases(std::map<std::string, SourceAsset>& byKey) {
        // Gathered apart and merged below, so byKey does not change while it is being iterated.
        std::vector<SourceAsset> sprites;
        for (const auto& [key, asset] : byKey) {
            // Goes by asset type and not by extension, so a file given this type in deps.json is
            // expanded too.
            if (asset.type != KestroEngine::SpriteAtlas::kTypeName) continue;
            const auto bytes = ReadWholeFile(asset.file);
            if (!bytes) return Fail("cannot read " + asset.file.string());
            const std::string text(bytes->begin(), bytes->end());
            std::string error;
            // Comes before the parse below, which throws on malformed JSON instead of returning an
            // error.
            if (!KestroEngine::SpriteAtlas::FromJson(text, {}, &error))
                return Fail(asset.file.string() + ": " + error);
            const auto tree = nlohmann::json::parse(text);
            // Keeps the trailing slash: "ui/icons/main.spriteatlas" gives "ui/icons/", and its
            // sprite "Star" becomes "ui/icons/star.sprite". A key has at least the slash after the
            // stem, so rfind finds one.
            const std::string folder = key.substr(0, key.rfind('/') + 1);
            // Copied by value, because the sprite is edited below while tree is const.
            for (auto sprite : tree["sprites"]) {
                SourceAsset one;
                one.key = folder + Lower(sprite["name"].get<std::string>()) + ".sprite";
                one.type = std::string(KestroEngine::Sprite::kTypeName);
                one.file = asset.file;
                // A sprite's own texture wins; otherwise it takes the atlas's, since once on its
                // own it can no longer look there. The name is dropped because the key now carries
                // it.
                if (!sprite.contains("texture") && tree.contains("texture"))
                    sprite["texture"] = tree["texture"];
                sprite.erase("name");
                one.content = sprite.dump();
                if (!ResourcePackFormat::IsValidAssetName(one.key))
                    return Fail("unusable sprite name \"" + one.key + "\" in " + asset.file.string());
                sprites.push_back(std::move(one));
            }
        }
        for (SourceAsset& sprite : sprites) {
            // Sprites are added one at a time, so this finds clashes with files and also between
            // two sprites whose names differ only in case, in one atlas or in two from the same
            // folder.
            if (auto clash = byKey.find(sprite.key); clash != byKey.end())
                return Fail(sprite.file.string() + " makes the sprite asset \"" + sprite.key + "\", which " +
                            clash->second.file.string() + " makes too");
            std::string key = sprite.key;
            byKey.emplace(std::move(key), std::move(sprite));
        }
        return true;
    }

    // The first pass proves that each dependency names a known pack. The cycle walk relies on this
    // when it dereferences byName[dependency].
    bool CheckDependencies() {
        std::map<std::string, const SourcePack*> byName;
        for (const SourcePack& pack : m_packs) byName[pack.name] = &pack;
        for (const SourcePack& pack : m_packs) {
            for (const std::string& dependency : pack.dependencies) {
                if (dependency == pack.name) return Fail("pack \"" + pack.name + "\" depends on itself");
                if (!byName.count(dependency))
                    return Fail("pack \"" + pack.name + "\" depends on \"" + dependency +
                                "\", which is no pack");
            }
        }
        // Depth-first walk with colours; meeting a pack that is still open closes a cycle.
        enum class Mark { None, Open, Done };
        // Looking up a pack not seen yet inserts Mark::None, the enum's zero value, so the map
        // needs no filling beforehand.
        std::map<std::string, Mark> marks;
        std::vector<std::string> path;
        std::function<bool(const SourcePack&)> visit = [&](const SourcePack& pack) {
            marks[pack.name] = Mark::Open;
            path.push_back(pack.name);
            for (const std::string& dependency : pack.dependencies) {
                // The open packs are the ones on path, so the cycle starts where the dependency
                // stands there. With a needing b, b needing c and c needing b, path is a, b, c and
                // the message reads "b -> c -> b".
                if (marks[dependency] == Mark::Open) {
                    std::string cycle;
                    for (auto at = std::find(path.begin(), path.end(), dependency); at != path.end(); ++at)
                        cycle += *at + " -> ";
                    return Fail("dependency cycle: " + cycle + dependency);
                }
                if (marks[dependency] == Mark::None && !visit(*byName[dependency])) return false;
            }
            path.pop_back();
            // Done packs are not walked again, so two packs sharing a dependency cost one visit
            // and are not mistaken for a cycle.
            marks[pack.name] = Mark::Done;
            return true;
        };
        for (const SourcePack& pack : m_packs)
            if (marks[pack.name] == Mark::None && !visit(pack)) return false;
        return true;
    }

    // Call it only once the bytes are final: size, hash and CRC are all taken from the complete
    // pack file, and the manifest and size file copy them.
    static void Finish(Built& built, std::string name, size_t assetCount) {
        built.info.name = std::move(name);
        built.info.size = built.bytes.size();
        built.info.hash = PackHash::OfBytes(built.bytes);
        built.info.crc = Crc32(built.bytes);
        built.info.assetCount = assetCount;
    }

    // Each asset is read, converted, checked and added in that order, so the check sees the bytes
    // that are stored. The assets come sorted by key, which keeps the pack's bytes repeatable.
    std::optional<Built> BuildPack(const SourcePack& pack) {
        ResourcePackWriter writer;
        const auto compression = m_options.compress ? ResourcePackWriter::Compression::Auto
                                                    : ResourcePackWriter::Compression::Store;
        for (const SourceAsset& asset : pack.assets) {
            auto bytes = asset.content ? std::vector<uint8_t>(asset.content->begin(), asset.content->end())
                                       : ReadWholeFile(asset.file);
            if (!bytes) return Fail("cannot read " + asset.file.string()), std::nullopt;
            // Tests the source file's extension, because the key already ends in ".navmesh". A
            // file that is a ".navmesh" from the start is therefore packed without baking.
            if (Extension(asset.file.filename().string()) == kNavSoupExtension) {
                std::string bakeError;
                const std::string_view soup(reinterpret_cast<const char*>(bytes->data()), bytes->size());
                bytes = BakeNavMeshSoup(soup, &bakeError);
                if (!bytes) return Fail(asset.file.string() + ": " + bakeError), std::nullopt;
            }
            if (asset.type == "Template" || asset.type == "Scene") {
                int stripped = 0;
                const std::string text = StripEditorOnly(std::string(bytes->begin(), bytes->end()),
                                                         asset.type == "Scene", stripped);
                // The text replaces the bytes only when something was removed, so a file without
                // editor-only objects is stored exactly as it was written.
                if (stripped > 0) bytes = std::vector<uint8_t>(text.begin(), text.end());
            }
            if (!CheckDecodes(pack, asset, *bytes)) return std::nullopt;
            std::string error;
            if (!writer.Add(asset.key, asset.type, *bytes, compression, &error))
                return Fail("pack \"" + pack.name + "\": " + error), std::nullopt;
        }
        Built built;
        built.bytes = writer.Build();
        built.info.dependencies = pack.dependencies;
        Finish(built, pack.name, pack.assets.size());
        return built;
    }

    // An asset the engine could not read is refused here rather than at run time. Types the engine does
    // not know yet pass with a warning.
    bool CheckDecodes(const SourcePack& pack, const SourceAsset& asset, const std::vector<uint8_t>& bytes) {
        const auto type = KestroEngine::AssetTypeRegistry::Find(asset.type);
        if (!type || !type->factory) {
            m_result.warnings.push_back("pack \"" + pack.name + "\": asset \"" + asset.key +
                                        "\" has the type " + asset.type + ", which the engine does not know");
            return true;
        }
        KestroEngine::AssetSource source;
        source.packName = pack.name;
        source.key = asset.key;
        source.type = asset.type;
        source.bytes = KestroEngine::AssetBytes(bytes);
        std::string error;
        // A factory can refuse an asset by returning nothing or by throwing; both end in the same
        // error naming the file. The decoded object is dropped, as only success matters here.
        try {
            if (type->factory(source, error)) return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
        return Fail(asset.file.string() + " is not a valid " + asset.type +
                    (error.empty() ? "" : ": " + error));
    }

    // Relies on packs being in the same order as m_packs, which Run ensures by building them in a
    // loop over it. The index is needed because the variant is kept only in SourcePack.
    std::optional<Built> BuildManifest(const std::vector<Built>& packs) {
        std::vector<PackManifest::PackInfo> infos;
        for (size_t i = 0; i < packs.size(); ++i) {
            PackManifest::PackInfo info;
            info.name = packs[i].info.name;
            info.hash = packs[i].info.hash;
            info.crc = packs[i].info.crc;
            info.dependencies = packs[i].info.dependencies;
            info.variant = m_packs[i].variant;
            infos.push_back(std::move(info));
        }
        std::string error;
        auto manifest = PackManifest::Create(std::move(infos), &error);
        if (!manifest) return Fail(error), std::nullopt;
        const std::string json = manifest->ToJson();
        return SingleAssetPack(m_options.platform, std::string(PackManifest::kAssetName),
                               std::string(PackManifest::kTypeName), json);
    }

    // Lists the sizes of the finished pack files, not of their source assets; a pack of 2048 bytes
    // gives the line "ui/login.kestro3d,2048".
    std::optional<Built> BuildSizeFile(const std::vector<Built>& packs) {
        std::string text;
        for (const Built& pack : packs) text += pack.info.name + "," + std::to_string(pack.info.size) + "\n";
        return SingleAssetPack(std::string(PackBuilder::kSizePackName),
                               std::string(PackBuilder::kSizePackName), "TextAsset", text);
    }

    // Wraps one text as a pack of its own, with the same compression choice as content packs. The
    // text is only viewed, so the caller's string must live until this returns.
    std::optional<Built> SingleAssetPack(std::string packName, std::string assetName, std::string type,
                                         std::string_view text) {
        ResourcePackWriter writer;
        std::string error;
        const auto compression = m_options.compress ? ResourcePackWriter::Compression::Auto
                                                    : ResourcePackWriter::Compression::Store;
        if (!writer.Add(std::move(assetName), std::move(type),
                        {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, compression, &error))
            return Fail(error), std::nullopt;
        Built built;
        built.bytes = writer.Build();
        Finish(built, std::move(packName), 1);
        return built;
    }

    // A pack name may contain folders, which WriteFile creates below the platform folder. The path
    // is recorded only after the write succeeded.
    bool Write(const fs::path& platformDir, Built& built) {
        const fs::path path = platformDir / built.info.name;
        if (!WriteFile(path.string(), built.bytes)) return false;
        built.info.path = path.string();
        return true;
    }

    bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        // A bare file name has no parent and goes to the current folder, so there is nothing to
        // create.
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ec) return Fail("cannot create " + parent.string() + ": " + ec.message());
        std::string error;
        if (!KestroEngine::WriteFileAtomically(path, bytes, &error)) return Fail(error);
        return true;
    }

    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    // Queues the merged manifest and does not write it, so a failure in a later step leaves the
    // existing file as it was.
    bool StartupManifestFile(std::vector<PatchFile>& files) {
        const std::string& path = m_options.startupManifestPath;
        if (path.empty()) return true;
        // Stays null when there is no file yet, which the merge can tell apart from a file that
        // exists but is empty.
        std::optional<std::string> existing;
        std::error_code ec;
        if (fs::exists(path, ec)) {
            const auto bytes = ReadWholeFile(path);
            if (!bytes) return Fail("cannot read " + path);
            existing = std::string(bytes->begin(), bytes->end());
        }
        std::string text;
        if (!MergeStartupManifest(existing, m_options, text, m_error)) return false;
        files.push_back({path, Bytes(text)});
        m_result.startupManifest = path;
        return true;
    }

    // Does nothing without an app package folder. Otherwise it queues the built-in files after
    // those already in files, to be written by Run.
    bool AppPackage(const std::vector<Built>& built, std::vector<PatchFile>& files) {
        if (m_options.appPackageDir.empty()) return true;
        std::optional<int32_t> constant = m_options.scramblerConstant;
        // An explicit constant wins, and without a pack key none is needed, so settings.json is
        // read only when there is a key but no constant.
        if (!constant && !m_options.packKey.empty() && !ReadScramblerConstant(constant)) return false;
        std::vector<BuiltinPack> builtin;
        for (const Built& one : built) {
            const auto& prefixes = m_options.builtinPrefixes;
            // Pack names are in lower case and the comparison is exact, so prefixes must be in
            // lower case too.
            const bool chosen =
                prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                [&](const auto& p) { return one.info.name.starts_with(p); });
            if (chosen) builtin.push_back({one.info.name, one.info.hash, one.bytes});
        }
        const std::string folder =
            (fs::path(m_options.appPackageDir) / PackBuilder::BuiltinFolder(m_options.platform)).string();
        // The indexing below depends on AppPackageFiles appending the packs first and the local
        // hash file right after them. With 2 files queued and 3 built-in packs, the packs are at 2
        // to 4 and the hash file at 5.
        const size_t first = files.size();
        if (!AppPackageFiles(folder, builtin, m_options.packKey, constant, files, m_error)) return false;
        for (size_t i = first; i < first + builtin.size(); ++i)
            m_result.builtinFiles.push_back(files[i].path);
        m_result.localHashFile = files[first + builtin.size()].path;
        return true;
    }

    // Read as the client reads it, so both sides scramble with the same constant.
    bool ReadScramblerConstant(std::optional<int32_t>& constant) {
        const fs::path file = fs::path(m_options.appPackageDir) / "settings.json";
        const auto bytes = ReadWholeFile(file);
        if (!bytes) return Fail("cannot read " + file.string() + " for the scrambler constant");
        const auto settings = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        // The constant is shared state of EncryptTool, so it is saved here and restored on success
        // and on an exception alike. It is cleared in between, so that a value set earlier is not
        // mistaken for one from this settings file.
        const auto saved = EncryptTool::mixingConstant();
        EncryptTool::SetMixingConstant(std::nullopt);
        try {
            // Malformed JSON is not an object, so Configure is skipped, the constant stays null
            // and the check at the end reports it.
            if (settings.is_object()) EncryptTool::Configure(settings);
            constant = EncryptTool::mixingConstant();
        } catch (const std::exception& e) {
            EncryptTool::SetMixingConstant(saved);
            return Fail(file.string() + ": " + e.what());
        }
        EncryptTool::SetMixingConstant(saved);
        if (!constant) return Fail(file.string() + " gives no \"scramblerConstant\"");
        return true;
    }

    const PackBuildOptions& m_options;
    PackBuildResult& m_result;
    std::string& m_error;
    // Filled by FindPacks, completed by ReadPacks and only read after that.
    std::vector<SourcePack> m_packs;  // by name
};

}  // namespace

// Clears the result first, so a reused one holds nothing from an earlier build; after a failure it
// may still carry warnings. The qualified name is needed because plain Build means this method
// here.
bool PackBuilder::Build(PackBuildResult& result, std::string& error) {
    result = {};
    return ::KestroDevtools::Build(m_options, result, error).Run();
}

bool PackBuilder::IsPlatform(std::string_view platform) {
    return std::find(std::begin(kPlatforms), std::end(kPlatforms), platform) != std::end(kPlatforms);
}

// Keeps the letter case of the rest of the name, which ReadAssets lowers later: "Cave.NavSoup"
// becomes "Cave.navmesh".
std::string PackBuilder::StoredFileName(std::string_view fileName) {
    if (Extension(fileName) == kNavSoupExtension)
        return std::string(fileName.substr(0, fileName.size() - kNavSoupExtension.size())) +
               std::string(kNavMeshExtension);
    if (EndsWithNoCase(fileName, kJsonSuffix)) {
        const std::string_view inner = fileName.substr(0, fileName.size() - kJsonSuffix.size());
        // ".json" is dropped only when a known extension stands before it: "x.mat.json" becomes
        // "x.mat", while "notes.json" and "x.txt.json" stay as they are.
        if (kTypeByExtension.count(Extension(inner))) return std::string(inner);
    }
    return std::string(fileName);
}

std::string PackBuilder::BuiltinFolder(std::string_view platform) {
    if (platform == "Android") return "assets";
    if (platform == "iOS") return "Raw";
    return "StreamingAssets";
}

// Expects the stored name. Given "x.prefab.json" directly it sees ".json", which is not in the
// table, and answers TextAsset instead of Template.
std::string PackBuilder::AssetTypeFor(std::string_view storedFileName) {
    auto it = kTypeByExtension.find(Extension(storedFileName));
    return it == kTypeByExtension.end() ? "TextAsset" : it->second;
}

}  // namespace KestroDevtools
