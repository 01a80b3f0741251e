#include "engine/scene/Animator.h"

#include <zlib.h>

#include <bit>
#include <cstdint>

namespace KestroEngine {

int Animator::StringToHash(std::string_view name) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length; feed long names in pieces.
    const auto* bytes = reinterpret_cast<const Bytef*>(name.data());
    size_t left = name.size();
    while (left > 0) {
        const uInt piece = left > 0x40000000u ? 0x40000000u : static_cast<uInt>(left);
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    return std::bit_cast<int32_t>(static_cast<uint32_t>(crc));
}

}  // namespace KestroEngine
