/*
 * Produces the pack builder's extra files as text or bytes in memory; the caller writes them out.
 * Manifest merging and package scrambling run through process-wide state, so each puts a scope
 * object on the stack that saves that state and restores it on return, error or exception. Other
 * threads must not use the manifest or the scrambler meanwhile.
 */
#include "devtools/lib/PatchFiles.h"

#include <optional>

#include "startup/StartupManifest.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/EncryptTool.h"

namespace KestroDevtools {

namespace {

// The scrambler and the manifest are the client's process-wide state; the builder borrows them.
class ScramblerScope {
public:
    // The initialisers read the old key and constant before the body replaces them; reading them
    // later would save the new values.
    ScramblerScope(const std::string& key, int32_t constant)
        : m_key(BuiltinResEncrypt::dynamicKeyString()), m_constant(EncryptTool::mixingConstant()) {
        EncryptTool::SetMixingConstant(constant);
        BuiltinResEncrypt::SetKey(key);
    }
    ~ScramblerScope() {
        // An absent saved key means none was set, so the scrambler is reset rather than given an
        // empty key.
        if (m_key)
            BuiltinResEncrypt::SetKey(*m_key);
        else
            BuiltinResEncrypt::Reset();
        EncryptTool::SetMixingConstant(m_constant);
    }
    ScramblerScope(const ScramblerScope&) = delete;
    ScramblerScope& operator=(const ScramblerScope&) = delete;

private:
    std::optional<std::string> m_key;
    std::optional<int32_t> m_constant;
};

class ManifestScope {
public:
    ManifestScope()
        : m_saved(StartupManifest::IsValid() ? std::optional(StartupManifest::Serialize()) : std::nullopt) {}
    ~ManifestScope() {
        // With nothing valid saved, or if the saved text no longer parses, the manifest is left
        // cleared, so merged entries never stay behind.
        if (!m_saved || !StartupManifest::Deserialize(*m_saved)) StartupManifest::Clear();
    }
    ManifestScope(const ManifestScope&) = delete;
    ManifestScope& operator=(const ManifestScope&) = delete;

private:
    std::optional<std::string> m_saved;
};

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

bool VersionFileText(const KestroEngine::PackHash& manifestHash, bool downloadOnDemand,
                     std::string_view patchVersion, uint32_t manifestCrc, uint32_t sizeCrc, std::string& text,
                     std::string& error) {
    // A line break here would push the two checksums down: "1.2\n3" would put "3" on the fourth
    // line, where the manifest checksum belongs.
    if (patchVersion.empty() || patchVersion.find_first_of("\r\n") != std::string_view::npos) {
        error = "the patch version must be one non-empty line";
        return false;
    }
    // For hash H, on-demand true, version "1.4.0" and checksums 123 and 45, the text is
    // "H\n1\n1.4.0\n123\n45".
    text = manifestHash.ToString() + "\n" + (downloadOnDemand ? "1" : "0") + "\n" +
           std::string(patchVersion) + "\n" + std::to_string(manifestCrc) + "\n" + std::to_string(sizeCrc);
    return true;
}

bool MergeStartupManifest(const std::optional<std::string>& existing, const PackBuildOptions& options,
                          std::string& text, std::string& error) {
    // Declared first so that it covers every return below; the caller's manifest comes back even
    // when parsing fails halfway.
    ManifestScope scope;
    if (!existing) {
        StartupManifest::CreateEmpty();
    } else if (!StartupManifest::Deserialize(*existing)) {
        error =
            options.startupManifestPath + " is not a start-up manifest (a JSON object with the four maps)";
        return false;
    }
    StartupManifest::AddResource(options.manifestPlatform, options.mainVersion, options.resourceVersion);
    if (options.define)
        StartupManifest::AddDefine(options.manifestPlatform, options.mainVersion, *options.define);
    for (const auto& [version, end] : options.maintenance) StartupManifest::AddMaintenance(version, end);
    for (const auto& upgrade : options.upgrades)
        StartupManifest::AddUpgrade(upgrade.platform, upgrade.minVersion, upgrade.url);
    // Must run before the scope ends, because its destructor replaces the merged manifest.
    text = StartupManifest::Serialize();
    return true;
}

bool AppPackageFiles(const std::string& folder, const std::vector<BuiltinPack>& packs,
                     const std::string& packKey, std::optional<int32_t> scramblerConstant,
                     std::vector<PatchFile>& files, std::string& error) {
    // A constant without a key is accepted and has no effect.
    if (!packKey.empty() && !scramblerConstant) {
        error =
            "a pack key needs the scrambler constant (\"scramblerConstant\" in the app package's "
            "settings.json)";
        return false;
    }
    // Stays empty without a pack key, in which case the scrambler's current settings apply to the
    // calls below.
    std::optional<ScramblerScope> scope;
    if (!packKey.empty()) scope.emplace(packKey, *scramblerConstant);
    try {
        std::string hashes;
        for (const BuiltinPack& pack : packs) {
            // EncryptBytes works in place and the pack is a read-only view, hence the copy.
            std::vector<uint8_t> bytes(pack.bytes.begin(), pack.bytes.end());
            BuiltinResEncrypt::EncryptBytes(bytes);
            files.push_back({folder + "/" + BuiltinResEncrypt::EncryptPath(pack.name), std::move(bytes)});
            // The list pairs the plain name with the hash, one "name,hash" line per pack, while
            // the file itself gets the scrambled name.
            hashes += pack.name + "," + pack.hash.ToString() + "\n";
        }
        std::vector<uint8_t> hashBytes = Bytes(hashes);
        BuiltinResEncrypt::EncryptBytes(hashBytes);
        files.push_back({folder + "/" + BuiltinResEncrypt::EncryptPath(PackBuilder::kLocalHashFile),
                         std::move(hashBytes)});
        // The key file keeps its plain name and content, since the key cannot be needed to read
        // itself.
        if (!packKey.empty())
            files.push_back({folder + "/" + std::string(PackBuilder::kPackKeyFile), Bytes(packKey)});
    } catch (const std::exception& e) {
        // Entries added before the exception remain in `files`.
        error = std::string("cannot scramble the app package: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace KestroDevtools
