// Resource pack files from outside: the header and index checks, the CRC test, bounded LZ4 decompression
// and the asset decoders behind them. Each input runs as given, then again with every CRC made to match,
// so that mutations also reach the decompressor and the decoders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

using namespace KestroEngine;

namespace {

uint64_t ReadLe(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= uint64_t(bytes[at + i]) << (8 * i);
    return value;
}

// Walks the index as the format lays it out and rewrites each CRC that can be computed.
void MatchCrcs(std::vector<uint8_t>& file) {
    if (file.size() < kPackHeaderSize) return;
    const uint64_t count = ReadLe(file, 12, 4);
    size_t at = kPackHeaderSize;
    for (uint64_t i = 0; i < count && i < 4096; ++i) {
        for (int text = 0; text < 2; ++text) {
            if (file.size() - at < 2) return;
            at += 2 + ReadLe(file, at, 2);
            if (at > file.size()) return;
        }
        if (file.size() - at < 8 * 3 + 4 + 1) return;
        const uint64_t offset = ReadLe(file, at, 8), size = ReadLe(file, at + 8, 8);
        if (size <= file.size() && offset <= file.size() - size) {
            const uint32_t crc = uint32_t(crc32_z(0, file.data() + offset, size));
            for (int b = 0; b < 4; ++b) file[at + 24 + b] = uint8_t(crc >> (8 * b));
        }
        at += 8 * 3 + 4 + 1;
    }
}

void Exercise(const std::vector<uint8_t>& bytes) {
    std::string error;
    auto pack = ResourcePack::LoadFromMemory(bytes, "fuzz.kestro3d", &error);
    if (!pack) return;
    for (const std::string& name : pack->GetAllAssetNames()) {
        pack->LoadAsset(name, {}, &error);
        pack->Contains(name);
    }
    pack->LoadAsset("AssetBundleManifest", "PackManifest", &error);
    pack->Unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Log::SetEcho(false);
        // Image decoding belongs to the image codec's own fuzzing; here a texture is just bytes.
        AssetTypeRegistry::Register("Texture2D", "Texture",
                                    [](const AssetSource& source, std::string&) -> Ref<Object> {
                                        return MakeRef<TextAsset>(source.bytes);
                                    });
        return true;
    }();
    (void)ready;
    std::vector<uint8_t> bytes(data, data + size);
    Exercise(bytes);
    MatchCrcs(bytes);
    Exercise(bytes);
    return 0;
}
