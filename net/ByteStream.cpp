/*
 * Switches the shared byte-order flag once and logs how the host stores a number.
 */
#include "net/ByteStream.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace GameNet {

void ByteStream::CheckBigLittle() {
    int expected = 0;
    if (!s_byteOrder.compare_exchange_strong(expected, 1)) return;
    Union probe{};
    probe.u = 0xAABBCCDDu;
    char text[64];
    // A little-endian host logs 0xdd 0xcc 0xbb 0xaa.
    std::snprintf(text, sizeof text, "Byte Order: 0x%x 0x%x 0x%x 0x%x", probe.c1, probe.c2, probe.c3,
                  probe.c4);
    KestroEngine::Log::Info(text);
}

}  // namespace GameNet
