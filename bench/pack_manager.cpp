// The pack bookkeeping and the pack manager under load.
//  - Checkout: the download and unpack lists over N packs; goal: linear in N (compare 1,000 and 10,000).
//  - Warm load: 200 small packs from the persistent folder through the manager (references, dependency
//    look-ups, per-frame pump) against opening the same files directly through the engine's loader;
//    goal: the manager at 0.8x the direct loads' throughput or better.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "startup/AssetBundleFileInfo.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Spreads the index over bytes 0 to 7, lowest byte first, and puts the salt in byte 15, so two
// hashes differ when either the index or the salt differs. HashOf(258, 1) has bytes[0] = 2,
// bytes[1] = 1 and bytes[15] = 1.
PackHash HashOf(size_t i, uint8_t salt) {
    PackHash hash;
    for (size_t b = 0; b < 8; ++b) hash.bytes[b] = static_cast<uint8_t>(i >> (8 * b));
    hash.bytes[15] = salt;
    return hash;
}

// N packs, a third each current in the persistent folder, current in the package, and owed by the server.
struct Table {
    Ref<PackManifest> manifest;
};

// Fills the static tables of AssetBundleFileInfo and returns the manifest they are to be compared
// with. Salt 1 marks the server's hash, 2 a stale package copy and 3 a stale persistent copy.
Table MakeTable(size_t count) {
    AssetBundleFileInfo::Reset();
    std::string local, persistent;
    std::vector<PackManifest::PackInfo> packs;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "assets/bench/pack" + std::to_string(i) + ".kestro3d";
        const PackHash remote = HashOf(i, 1);
        // The remainder of i by 3 decides which copy matches the server. Pack 0 matches in the
        // persistent folder, pack 1 in the package and pack 2 in neither, so 1,000 packs split
        // into 334, 333 and 333.
        local += name + "," + (i % 3 == 1 ? remote : HashOf(i, 2)).ToString() + "\n";
        persistent += name + "," + (i % 3 == 0 ? remote : HashOf(i, 3)).ToString() + "\n";
        AssetBundleFileInfo::ParseSizeLine(name + ",1024");
        packs.push_back({name, remote, 1, {}, {}});
    }
    AssetBundleFileInfo::ParseLocalHashFile(local);
    AssetBundleFileInfo::ParsePersistentHashFile(persistent);
    std::string error;
    return {PackManifest::Create(std::move(packs), &error)};
}

// The table is built once before the loop, so the time covers the two checkouts alone, repeated
// over the same static tables.
void BM_Checkout(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const Table table = MakeTable(count);
    for (auto _ : state) {
        auto downloads = AssetBundleFileInfo::CheckoutUndownloadFiles(*table.manifest);
        auto unpacks = AssetBundleFileInfo::CheckoutUnzipFiles();
        benchmark::DoNotOptimize(downloads.data());
        benchmark::DoNotOptimize(unpacks.data());
    }
    // Counting packs rather than iterations makes the rates at 1,000 and 10,000 directly
    // comparable: a linear checkout keeps about the same items per second at both.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.SetComplexityN(state.range(0));
    AssetBundleFileInfo::Reset();
}
BENCHMARK(BM_Checkout)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The two warm-load benchmarks share this count, so their items per second can be set side by
// side.
constexpr size_t kWarmPacks = 200;

// 200 small packs stored in the persistent folder, known to the table as current there.
struct Stored {
    KestroTest::TempDir dir;
    // names[i], paths[i] and manifest->packs()[i] describe the same pack. PrepareManager and both
    // load loops rely on the shared index, so the three must be filled in the same order.
    std::vector<std::string> names;
    std::vector<std::string> paths;
    Ref<PackManifest> manifest;
};

// Builds the packs on the first call and hands the same store to later callers. Both benchmarks
// call it before their timed loop, so writing the files is not measured.
Stored& TheStore() {
    static Stored stored = [] {
        Stored s;
        Log::SetEcho(false);
        Application::Configure({s.dir / "app", s.dir / "data", s.dir / "cache", "Android"});
        std::vector<PackManifest::PackInfo> packs;
        for (size_t i = 0; i < kWarmPacks; ++i) {
            const std::string name = "assets/warm/pack" + std::to_string(i) + ".kestro3d";
            ResourcePackWriter writer;
            for (int a = 0; a < 4; ++a) {
                // The text names its pack, so no two packs have the same bytes or share a hash.
                const std::string text = "asset " + std::to_string(a) + " of " + name;
                writer.Add("assets/warm/pack" + std::to_string(i) + "/a" + std::to_string(a) + ".txt",
                           "TextAsset", {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
            }
            const auto bytes = writer.Build();
            // This path lies inside the data folder given to Configure above; the manager has to
            // find the file there under the pack's name alone.
            const std::string path = s.dir / ("data/" + name);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::string error;
            WriteFileAtomically(path, bytes, &error);
            s.names.push_back(name);
            s.paths.push_back(path);
            // The hash is taken from the very bytes written to disk, which lets PrepareManager
            // list the file as current.
            packs.push_back({name, PackHash::OfBytes(bytes), 1, {}, {}});
        }
        std::string error;
        s.manifest = PackManifest::Create(std::move(packs), &error);
        return s;
    }();
    return stored;
}

// Clears what an earlier run left in the static state, then lists each pack in the persistent hash
// file with the manifest's own hash, so none is out of date.
void PrepareManager(const Stored& s) {
    AssetBundleManager::Reset();
    AssetBundleFileInfo::Reset();
    std::string persistent;
    for (size_t i = 0; i < s.names.size(); ++i) {
        persistent += s.names[i] + "," + s.manifest->packs()[i].hash.ToString() + "\n";
        AssetBundleFileInfo::ParseSizeLine(s.names[i] + ",1");
    }
    AssetBundleFileInfo::ParsePersistentHashFile(persistent);
    AssetBundleManager::SetManifest(s.manifest);
    // Given no manifest here, so it comes after SetManifest and after the hash and size tables are
    // filled. The returned list is not needed.
    AssetBundleFileInfo::CheckoutUndownloadFiles();
    AssetBundleManager::Initialize("http://127.0.0.1:9/none/", AssetBundleManager::GetAppDataPath(true));
}

void BM_WarmLoadThroughManager(benchmark::State& state) {
    Stored& s = TheStore();
    KestroTest::EngineHarness harness;
    PrepareManager(s);
    std::vector<Ref<AssetBundleLoadOperation>> ops(kWarmPacks);
    for (auto _ : state) {
        // All 200 loads are requested before the first step, so they can overlap.
        for (size_t i = 0; i < kWarmPacks; ++i) ops[i] = AssetBundleManager::LoadBundleAsync(s.names[i]);
        // Here done counts the finished operations at the front of the list, not all finished
        // ones. If 0, 1 and 3 are finished it stops at 2, and moves on to 4 once 2 is finished
        // too.
        for (size_t done = 0; done < kWarmPacks;) {
            harness.Step();
            while (done < kWarmPacks && ops[done]->isDone()) ++done;
            if (done < kWarmPacks) std::this_thread::yield();
        }
        // Gives back this round's references before the unused packs are dropped, so that the next
        // round loads from disk again.
        for (auto& op : ops) op->Unload();
        AssetBundleManager::UnloadUnusedAssets();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kWarmPacks));
    AssetBundleManager::Reset();
    AssetBundleFileInfo::Reset();
}
// Wall-clock time is used because the main thread yields while it waits, and its CPU time would
// not show work done on other threads.
BENCHMARK(BM_WarmLoadThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline uses the same files, the same count and the same waiting loop, but drains the
// main-thread queue itself instead of stepping a whole engine frame.
void BM_WarmLoadDirect(benchmark::State& state) {
    Stored& s = TheStore();
    std::vector<Ref<ResourcePackLoadOperation>> ops(kWarmPacks);
    for (auto _ : state) {
        for (size_t i = 0; i < kWarmPacks; ++i) ops[i] = ResourcePack::LoadFromFileAsync(s.paths[i]);
        for (size_t done = 0; done < kWarmPacks;) {
            MainThreadQueue::Main().Drain();
            while (done < kWarmPacks && ops[done]->isDone()) ++done;
            if (done < kWarmPacks) std::this_thread::yield();
        }
        // Unloads each pack so the next round has to open its file again.
        for (auto& op : ops) op->pack()->Unload(true);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kWarmPacks));
}
BENCHMARK(BM_WarmLoadDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
