// Reading every asset of a 64 MiB pack against reading the same bytes from a plain file. The pack is
// mapped once and each asset is checked against its CRC and handed out without a copy; the plain read
// copies the file into memory. Goal: the pack at 0.8x the plain read's throughput or better.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/TextAsset.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// The asset count times the asset size is the byte count all three benchmarks report and check
// against, 67,108,864 bytes per iteration.
constexpr size_t kAssetCount = 256;
constexpr size_t kAssetSize = 256 * 1024;  // 256 x 256 KiB = 64 MiB

// The stored pack and the plain file hold the same noise. The LZ4 pack holds different,
// compressible text under the same asset names, so one list of names serves both packs.
struct Files {
    KestroTest::TempDir dir;
    std::string storedPack, lz4Pack, plain;
    std::vector<std::string> names;
};

// A linear congruential generator whose 32-bit overflow is intended. Only the top byte of each
// state is kept, as the low bits of such a generator repeat after short periods. The same seed
// gives the same bytes.
std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    return out;
}

// Text that LZ4 shrinks about fourfold, as scripts and templates do.
std::vector<uint8_t> Words(size_t size, uint32_t seed) {
    // The table must keep 16 entries: the top four bits of the seed pick the word, giving an index
    // from 0 to 15.
    static const char* kWords[] = {"local ", "function ", "end\n", "return ", "self.",  "then ",
                                   "if ",    "nil ",      "true ", "false ",  "window", "button",
                                   "(",      ")",         ", ",    "= "};
    std::vector<uint8_t> out;
    out.reserve(size);
    while (out.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        const std::string_view word = kWords[seed >> 28];
        out.insert(out.end(), word.begin(), word.end());
    }
    // The last word may run past the end, by at most 8 bytes since the longest word has 9, and is
    // cut off here.
    out.resize(size);
    return out;
}

// Writes the three files on the first call, outside any timed loop, and keeps them for the later
// benchmarks.
const Files& TheFiles() {
    static Files files = [] {
        Files f;
        ResourcePackWriter stored, lz4;
        std::FILE* plain = std::fopen((f.dir / "plain.bin").c_str(), "wb");
        for (size_t i = 0; i < kAssetCount; ++i) {
            // Starting at 1000 keeps the names equally long, from asset1000 to asset1255.
            const std::string name = "assets/bench/asset" + std::to_string(1000 + i) + ".bytes";
            const auto bytes = Noise(kAssetSize, uint32_t(i + 1));
            stored.Add(name, "TextAsset", bytes, ResourcePackWriter::Compression::Store);
            lz4.Add(name, "TextAsset", Words(kAssetSize, uint32_t(i + 1)),
                    ResourcePackWriter::Compression::Lz4);
            std::fwrite(bytes.data(), 1, bytes.size(), plain);
            f.names.push_back(name);
        }
        // Closing flushes what is still buffered; the reader expects the full 64 MiB.
        std::fclose(plain);
        f.storedPack = f.dir / "stored.kestro3d";
        f.lz4Pack = f.dir / "lz4.kestro3d";
        f.plain = f.dir / "plain.bin";
        stored.WriteFile(f.storedPack);
        lz4.WriteFile(f.lz4Pack);
        return f;
    }();
    return files;
}

void PlainFileRead(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        std::FILE* in = std::fopen(files.plain.c_str(), "rb");
        // Allocated inside the loop, so the time includes obtaining and zero-filling the buffer as
        // well as the read.
        std::vector<uint8_t> bytes(kAssetCount * kAssetSize);
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
        if (got != bytes.size()) state.SkipWithError("short read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetCount * kAssetSize));
}

// Opens the pack anew in each iteration and loads the assets by name. The path must be one of the
// packs from TheFiles, whose names are looked up here.
void ReadEveryAsset(benchmark::State& state, const std::string& path) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        auto pack = ResourcePack::LoadFromFile(path);
        size_t total = 0;
        for (const std::string& name : files.names) {
            auto asset = pack->LoadAsset<TextAsset>(name);
            if (!asset)
                state.SkipWithError("asset missing");
            else
                total += asset->bytes().size();
        }
        // One missing asset would leave the total 262,144 bytes short, so a faster time cannot
        // come from reading less.
        if (total != kAssetCount * kAssetSize) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(total);
        pack->Unload(true);
    }
    // Counts the bytes handed out, not the size of the pack file, so the LZ4 rate is in unpacked
    // bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetCount * kAssetSize));
}

void PackReadEveryAsset(benchmark::State& state) {
    ReadEveryAsset(state, TheFiles().storedPack);
}
void PackReadEveryLz4Asset(benchmark::State& state) {
    ReadEveryAsset(state, TheFiles().lz4Pack);
}

}  // namespace

BENCHMARK(PlainFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PackReadEveryAsset)->Unit(benchmark::kMillisecond);
BENCHMARK(PackReadEveryLz4Asset)->Unit(benchmark::kMillisecond);
