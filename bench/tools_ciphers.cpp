/*
 * Times the TEA and MD5 helpers of EncryptTool against a direct OpenSSL digest. The three
 * benchmarks build the same pseudo-random buffer before their timed loop, so input generation
 * stays out of the figures, and they report throughput in bytes. The gap between the two MD5
 * results is what the helper adds around the hash.
 */
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <vector>

#include "tools/EncryptTool.h"

namespace {

// 4 x 1,048,576 = 4,194,304 bytes.
constexpr size_t kBufferSize = size_t{4} << 20;

std::vector<uint8_t> MakeBuffer() {
    std::vector<uint8_t> buffer(kBufferSize);
    // Xorshift state has to start non-zero, because zero would stay zero and fill the buffer with
    // zeros.
    uint32_t x = 2463534242u;
    for (auto& b : buffer) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return buffer;
}

// Sixteen bytes, the 128 bits of a TEA key.
const std::vector<uint8_t> kScriptKey = {'b', 'e', 'n', 'c', 'h', '-', 's', 'c',
                                         'r', 'i', 'p', 't', '-', 'k', 'e', 'y'};

void TeaDecipher(benchmark::State& state) {
    std::vector<uint8_t> buffer = MakeBuffer();
    for (auto _ : state) {
        EncryptTool::TeaDecrypt(buffer, kScriptKey);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
}
BENCHMARK(TeaDecipher)->Unit(benchmark::kMillisecond);

void Md5ThroughEncryptTool(benchmark::State& state) {
    const std::vector<uint8_t> buffer = MakeBuffer();
    for (auto _ : state) benchmark::DoNotOptimize(EncryptTool::GenerateBytesMD5(buffer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
}
BENCHMARK(Md5ThroughEncryptTool)->Unit(benchmark::kMillisecond);

// The baseline: one EVP call on the same buffer, without the hex text.
void Md5DirectEvp(benchmark::State& state) {
    const std::vector<uint8_t> buffer = MakeBuffer();
    // Room for the largest EVP digest; MD5 fills the first 16 bytes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(buffer.data(), buffer.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
}
BENCHMARK(Md5DirectEvp)->Unit(benchmark::kMillisecond);

}  // namespace
