// Any bytes given to the decompressor give an error or a block's contents, never a fault; any bytes
// compressed at either level come back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bridge/modules/QuickLZ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    try {
        const std::vector<uint8_t> out = QuickLZ::decompress(input);
        if (out.size() != QuickLZ::sizeDecompressed(input)) __builtin_trap();
    } catch (const QuickLZError&) {
    }
    for (int level : {QuickLZ::kFastLevel, QuickLZ::kSmallLevel}) {
        const std::vector<uint8_t> block = QuickLZ::compress(input, level);
        if (QuickLZ::sizeCompressed(block) != block.size()) __builtin_trap();
        if (QuickLZ::decompress(block) != std::vector<uint8_t>(input.begin(), input.end())) __builtin_trap();
    }
    return 0;
}
