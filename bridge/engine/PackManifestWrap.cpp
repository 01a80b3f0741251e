/*
 * Exposes pack manifests to scripts: loading from JSON text or from a pack, then lookups of names,
 * dependencies, hashes, CRCs and variants. Both load functions collect the engine's error text and
 * pass it with the result through WithError, so they report failure in the same form.
 */
#include <tuple>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

std::tuple<Ref<PackManifest>, std::optional<std::string>> WithError(Ref<PackManifest> manifest,
                                                                    std::string error) {
    // The manifest decides, not the text: if it is set, anything in error is dropped. If it is
    // null, the message is returned even when empty, so a failed load still has a second value.
    if (manifest) return {std::move(manifest), std::nullopt};
    return {nullptr, std::move(error)};
}

}  // namespace

void PackManifestWrap::Register(Registrar& reg) {
    reg.Class<PackManifest, Object>("PackManifest")
        .Static("FromJson",
                [](std::string_view json) {
                    std::string error;
                    // The load stands in its own statement so that error is filled before it is
                    // moved. Nested in the argument list of WithError, the move could happen
                    // first, since C++ does not fix the order in which arguments are evaluated.
                    Ref<PackManifest> manifest = PackManifest::FromJson(json, &error);
                    return WithError(std::move(manifest), std::move(error));
                })
        .Static("LoadFromPack",
                [](ResourcePack& pack) {
                    std::string error;
                    Ref<PackManifest> manifest = PackManifest::LoadFromPack(pack, &error);
                    return WithError(std::move(manifest), std::move(error));
                })
        .Static<&PackManifest::IsSafePackName>("IsSafePackName")
        .Method("GetAllPackNames", &PackManifest::GetAllPackNames)
        .Method("GetAllPackNamesWithVariant", &PackManifest::GetAllPackNamesWithVariant)
        .Method("Contains", &PackManifest::Contains)
        .Method("GetDirectDependencies", &PackManifest::GetDirectDependencies)
        .Method("GetAllDependencies", &PackManifest::GetAllDependencies)
        // 32 lower-case hex digits; nil for a pack the manifest does not list.
        .Method("GetPackHash",
                [](const PackManifest& m, std::string_view name) -> std::optional<std::string> {
                    const PackHash hash = m.GetPackHash(name);
                    // Without this test a pack that is not listed would yield the text of an
                    // invalid hash, which a script could take for a real one.
                    if (!hash.isValid()) return std::nullopt;
                    return hash.ToString();
                })
        .Method("GetPackCrc", &PackManifest::GetPackCrc)
        .Method("GetVariant", &PackManifest::GetVariant)
        .Method("ToJson", &PackManifest::ToJson);
}

}  // namespace KestroLua
