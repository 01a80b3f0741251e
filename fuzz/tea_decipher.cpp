// Deciphers arbitrary bytes under a key taken from the input, and checks that enciphering gives the
// input back: any length, any key length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/EncryptTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t keyLength = std::min<size_t>(data[0] % 24, size - 1);
    const std::vector<uint8_t> key(data + 1, data + 1 + keyLength);
    const std::vector<uint8_t> original(data + 1 + keyLength, data + size);

    std::vector<uint8_t> buffer = original;
    EncryptTool::TeaDecrypt(buffer, key);
    EncryptTool::TeaEncrypt(buffer, key);
    if (buffer != original) std::abort();
    return 0;
}
