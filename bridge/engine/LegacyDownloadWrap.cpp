/*
 * Exposes a download operation to scripts: the constructor starts a plain download,
 * LoadFromCacheOrDownload one identified by hash and CRC, and the results are properties without
 * setters. Registration first makes sure that the base class is known, registering it on the spot
 * if it is not.
 */
#include <tuple>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/StackBytes.h"
#include "engine/assets/ResourcePack.h"
#include "engine/io/LegacyDownload.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

PackHash HashArg(std::string_view text) {
    const PackHash hash = PackHash::Parse(text);
    // The 2 is the position of the hash in LoadFromCacheOrDownload, so a helper call from another
    // function would need its own position. Throwing here means that a malformed hash stops the
    // call before any download starts.
    if (!hash.isValid()) throw ArgError(2, "pack hash of 32 hexadecimal digits expected");
    return hash;
}

}  // namespace

void LegacyDownloadWrap::Register(Registrar& reg) {
    // Comes before the asynchronous operation in the engine module's order, yet derives from it.
    if (!reg.classes().Find(typeid(AsyncOperation))) AsyncOperationWrap::Register(reg);
    reg.Class<LegacyDownload, AsyncOperation>("LegacyDownload")
        .Factory([](std::string url) { return LegacyDownload::Start(std::move(url)); })
        .Static("LoadFromCacheOrDownload",
                [](std::string url, std::string_view hash, uint32_t crc) {
                    return LegacyDownload::LoadFromCacheOrDownload(std::move(url), HashArg(hash), crc);
                })
        .Static("ClearCache",
                []() -> std::tuple<bool, std::optional<std::string>> {
                    // Success gives true without a message, failure gives false with the text the
                    // engine wrote into error, so scripts learn of a failed clear from the
                    // returned values.
                    std::string error;
                    if (LegacyDownload::ClearCache(&error)) return {true, std::nullopt};
                    return {false, std::move(error)};
                })
        .Property("url", &LegacyDownload::url)
        .Property("bytes", [](const LegacyDownload& d) { return Bytes(d.bytes()); })
        .Property("text", &LegacyDownload::text)
        .Property("bytesDownloaded", &LegacyDownload::bytesDownloaded)
        .Property("responseCode", &LegacyDownload::responseCode)
        .Property("fromCache", &LegacyDownload::fromCache)
        .Property("pack", [](LegacyDownload& d) { return d.pack(); })
        .Property("packError", &LegacyDownload::packError)
        .Method("Dispose", &LegacyDownload::Dispose);
}

}  // namespace KestroLua
