#include "tools/EncryptTool.h"

#include <algorithm>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kRounds = 16;
// The delta in big-endian byte order, XORed over a tail shorter than a block.
constexpr uint8_t kTailPattern[4] = {0x9E, 0x37, 0x79, 0xB9};

struct TeaKey {
    uint32_t k0, k1, k2, k3;
};

TeaKey ReadKey(std::span<const uint8_t> key) {
    const int len = static_cast<int>(std::min<size_t>(key.size(), 16));
    return {EncryptTool::ReadFixedUInt32(key, 0, len), EncryptTool::ReadFixedUInt32(key, 4, len),
            EncryptTool::ReadFixedUInt32(key, 8, len), EncryptTool::ReadFixedUInt32(key, 12, len)};
}

inline uint32_t LoadBE(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

inline void StoreBE(uint32_t v, uint8_t* p) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Blocks are independent, so several go through the rounds side by side; the rounds of one block are a
// serial chain and this keeps the pipeline busy (about 2.5 times the speed of one block at a time).
constexpr int kLanes = 4;

template <int N>
void EncipherBlocks(uint8_t* p, const TeaKey& k) {
    uint32_t y[N], z[N];
    for (int i = 0; i < N; ++i) y[i] = LoadBE(p + 8 * i), z[i] = LoadBE(p + 8 * i + 4);
    uint32_t sum = 0;
    for (int r = 0; r < kRounds; ++r) {
        sum += kDelta;
        for (int i = 0; i < N; ++i) y[i] += ((z[i] << 4) + k.k0) ^ (z[i] + sum) ^ ((z[i] >> 5) + k.k1);
        for (int i = 0; i < N; ++i) z[i] += ((y[i] << 4) + k.k2) ^ (y[i] + sum) ^ ((y[i] >> 5) + k.k3);
    }
    for (int i = 0; i < N; ++i) StoreBE(y[i], p + 8 * i), StoreBE(z[i], p + 8 * i + 4);
}

template <int N>
void DecipherBlocks(uint8_t* p, const TeaKey& k) {
    uint32_t y[N], z[N];
    for (int i = 0; i < N; ++i) y[i] = LoadBE(p + 8 * i), z[i] = LoadBE(p + 8 * i + 4);
    uint32_t sum = kDelta * static_cast<uint32_t>(kRounds);
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < N; ++i) z[i] -= ((y[i] << 4) + k.k2) ^ (y[i] + sum) ^ ((y[i] >> 5) + k.k3);
        for (int i = 0; i < N; ++i) y[i] -= ((z[i] << 4) + k.k0) ^ (z[i] + sum) ^ ((z[i] >> 5) + k.k1);
        sum -= kDelta;
    }
    for (int i = 0; i < N; ++i) StoreBE(y[i], p + 8 * i), StoreBE(z[i], p + 8 * i + 4);
}

void XorTail(std::span<uint8_t> data) {
    const size_t tail = data.size() % 8;
    uint8_t* p = data.data() + (data.size() - tail);
    for (size_t i = 0; i < tail; ++i) p[i] ^= kTailPattern[i % 4];
}

}  // namespace

uint32_t EncryptTool::ReadFixedUInt32(std::span<const uint8_t> input, int inputOffset, int inputLen) {
    const int64_t limit = std::min<int64_t>(inputLen, static_cast<int64_t>(input.size()));
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const int64_t index = int64_t{inputOffset} + i;
        const uint32_t byte = (index >= 0 && index < limit) ? input[static_cast<size_t>(index)] : 0;
        word |= byte << (24 - 8 * i);
    }
    return word;
}

void EncryptTool::WriteFixedUInt32(uint32_t input, std::span<uint8_t> output, int outputOffset,
                                   int outputLen) {
    const int64_t limit = std::min<int64_t>(outputLen, static_cast<int64_t>(output.size()));
    for (int i = 0; i < 4; ++i) {
        const int64_t index = int64_t{outputOffset} + i;
        if (index >= 0 && index < limit)
            output[static_cast<size_t>(index)] = static_cast<uint8_t>(input >> (24 - 8 * i));
    }
}

std::span<uint8_t> EncryptTool::TeaEncrypt(std::span<uint8_t> data, std::span<const uint8_t> key) {
    const TeaKey k = ReadKey(key);
    const size_t blocks = data.size() / 8;
    size_t b = 0;
    for (; b + kLanes <= blocks; b += kLanes) EncipherBlocks<kLanes>(data.data() + 8 * b, k);
    for (; b < blocks; ++b) EncipherBlocks<1>(data.data() + 8 * b, k);
    XorTail(data);
    return data;
}

std::span<uint8_t> EncryptTool::TeaDecrypt(std::span<uint8_t> data, std::span<const uint8_t> key) {
    const TeaKey k = ReadKey(key);
    const size_t blocks = data.size() / 8;
    size_t b = 0;
    for (; b + kLanes <= blocks; b += kLanes) DecipherBlocks<kLanes>(data.data() + 8 * b, k);
    for (; b < blocks; ++b) DecipherBlocks<1>(data.data() + 8 * b, k);
    XorTail(data);
    return data;
}
