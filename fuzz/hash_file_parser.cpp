// The hash and size file parsers on arbitrary text. The first byte picks the file: local hash file,
// persistent hash file, or size file (inside a size pack). The table that results must be consistent with
// the last error, and the check-out lists must never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Log.h"
#include "startup/AssetBundleFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (KestroEngine::Log::SetEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    AssetBundleFileInfo::Reset();
    switch (data[0] % 3) {
        case 0:
            AssetBundleFileInfo::ParseLocalHashFile(text);
            break;
        case 1:
            AssetBundleFileInfo::ParsePersistentHashFile(text);
            break;
        default: {
            KestroEngine::ResourcePackWriter writer;
            writer.Add("res_sizecfg", "TextAsset", {data + 1, size - 1},
                       KestroEngine::ResourcePackWriter::Compression::Store);
            AssetBundleFileInfo::ParseSizeFile(
                KestroEngine::ResourcePack::LoadFromMemory(writer.Build(), "res_sizecfg"));
        }
    }
    // Every record holds a valid hash for the file it came from (the size file has none).
    for (const auto& entry : AssetBundleFileInfo::All()) {
        const bool valid = data[0] % 3 == 0   ? entry.info->local.isValid()
                           : data[0] % 3 == 1 ? entry.info->persistent.isValid()
                                              : true;
        if (!valid) __builtin_trap();
    }
    AssetBundleFileInfo::CheckoutUnzipFiles();
    AssetBundleFileInfo::IsNeedDownload(text.substr(0, text.find(',')));
    return 0;
}
