/*
 * Exercises packs at run time: opening them from file or memory, finding and caching assets,
 * unloading, and loading scenes out of them. The fixture writes one small pack that its tests open
 * afresh. Asynchronous operations do their work on loader threads but complete only while the main
 * thread drains MainThreadQueue, so those tests must drain before they look at a result. The last
 * two tests stand apart from the fixture and cover the loader's shutdown and the scene provider.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/SceneObject.h"

#include "engine/assets/PackSceneProvider.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/ResourcePackLoader.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/ResourcePackTestUtil.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using KestroTest::Bytes;
using KestroTest::DrainUntilDone;

namespace {

std::string Big(std::string_view piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Offers the same four-asset pack as a file at path and as raw bytes. One of the assets is
// deliberately not valid JSON, which matters only when it is loaded, so the pack as a whole still
// opens.
class ResourcePackLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePackWriter writer;
        ASSERT_TRUE(writer.Add("assets/ui/prefabs/uilogin/uilogin.prefab", "Template",
                               Bytes(R"({"name": "UILogin", "active": false})")));
        ASSERT_TRUE(writer.Add("assets/script/login.lua.bytes", "TextAsset", Bytes("return 1")));
        ASSERT_TRUE(writer.Add("assets/text/big.txt", "TextAsset", Bytes(Big("big text ", 10000))));
        ASSERT_TRUE(writer.Add("assets/text/broken.prefab", "Template", Bytes("{ not json")));
        bytes = writer.Build();
        path = dir / "uilogin.kestro3d";
        ASSERT_TRUE(writer.WriteFile(path));
        // Runs whatever earlier tests left in the shared queue, so that it cannot complete in the
        // middle of this one.
        MainThreadQueue::Main().Drain();
    }

    // Declared first and so destroyed last of the three; path points to a file inside it.
    KestroTest::TempDir dir;
    std::string path;
    std::vector<uint8_t> bytes;
};

}  // namespace

// Names resolve by full key, by file name or by file name without its extension, ignoring case. A
// part of a path such as "prefabs/uilogin" is none of these and must not match.
TEST_F(ResourcePackLoad, FindsAssetsByKeyFileNameOrShortNameInAnyCase) {
    std::string error;
    auto pack = ResourcePack::LoadFromFile(path, &error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->name(), path);
    EXPECT_EQ(
        pack->GetAllAssetNames(),
        (std::vector<std::string>{"assets/script/login.lua.bytes", "assets/text/big.txt",
                                  "assets/text/broken.prefab", "assets/ui/prefabs/uilogin/uilogin.prefab"}));
    for (const char* name :
         {"assets/ui/prefabs/uilogin/uilogin.prefab", "uilogin.prefab", "UILogin", "uilogin"})
        EXPECT_TRUE(pack->Contains(name)) << name;
    EXPECT_TRUE(pack->Contains("login.lua.bytes"));
    EXPECT_FALSE(pack->Contains("prefabs/uilogin"));
    EXPECT_FALSE(pack->Contains("../uilogin"));
    EXPECT_EQ(pack->GetAssetType("UILogin"), "Template");

    auto script = pack->LoadAsset<TextAsset>("login.lua.bytes", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->text(), "return 1");
    // Only the last extension is dropped, so "login.lua.bytes" becomes "login.lua" and not
    // "login".
    EXPECT_EQ(script->name(), "login.lua");
    EXPECT_EQ(script->assetKey(), "assets/script/login.lua.bytes");
    EXPECT_EQ(pack->LoadAsset("assets/script/login.lua.bytes").get(), script.get())
        << "loaded once, then cached";
    // Object is the base type, so asking for it accepts an asset of a more specific type.
    EXPECT_TRUE(pack->LoadAsset("login.lua.bytes", "Object"));
}

// Asking for something absent or of another type is an ordinary outcome: the caller gets null and
// an error text, and the log stays empty. Code that probes for assets can therefore do so without
// filling the log.
TEST_F(ResourcePackLoad, MissingAssetsAndTypeMismatchesAreQuietNulls) {
    auto pack = ResourcePack::LoadFromFile(path);
    ASSERT_TRUE(pack);
    KestroTest::ErrorLogCapture log;
    std::string error;
    EXPECT_FALSE(pack->LoadAsset("nothing.txt", {}, &error));
    EXPECT_NE(error.find("has no asset \"nothing.txt\""), std::string::npos) << error;
    EXPECT_FALSE(pack->LoadAsset("uilogin", "TextAsset", &error));
    EXPECT_NE(error.find("is a Template, not a TextAsset"), std::string::npos) << error;
    EXPECT_TRUE(log.errors().empty());

    // Bad data is different: it is logged.
    EXPECT_FALSE(pack->LoadAsset("broken", "Template", &error));
    EXPECT_NE(error.find("is not a valid Template"), std::string::npos) << error;
    // The capture has been running since before the two quiet failures, so a count of one belongs
    // to the broken template alone.
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(ResourcePackLoad, FileErrorsNameThePath) {
    std::string error;
    EXPECT_FALSE(ResourcePack::LoadFromFile(dir / "missing.kestro3d", &error));
    EXPECT_NE(error.find("Resource pack \"" + dir / "missing.kestro3d" + "\": cannot open file"),
              std::string::npos)
        << error;
    // The directory exists, so this reaches a different check from the missing file above.
    EXPECT_FALSE(ResourcePack::LoadFromFile(dir.path(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(ResourcePackLoad, AsyncOpenCompletesOnlyWhenTheMainQueueIsDrainedWithProgress) {
    auto op = ResourcePack::LoadFromFileAsync(path);
    EXPECT_EQ(op->packName(), path);
    // The loader thread finishes quickly, but nothing completes before the main thread drains its queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Holds even if the loader thread has long finished, because this thread has not drained the
    // queue since the operation began.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> seen;
    int completions = 0;
    // Registering this late loses nothing, since completion cannot happen before the drain below.
    op->OnCompleted([&](AsyncOperation&) { ++completions; });
    // Progress is sampled while draining; the samples may repeat but must not fall, and the last
    // must be exactly 1.
    ASSERT_TRUE(DrainUntilDone(*op, [&] { seen.push_back(op->progress()); }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(op->error().empty()) << op->error();
    ASSERT_TRUE(op->pack());
    EXPECT_TRUE(op->pack()->Contains("uilogin"));
}

TEST_F(ResourcePackLoad, AsyncOpenFailureAndMemoryOpen) {
    auto bad = ResourcePack::LoadFromFileAsync(dir / "missing.kestro3d");
    // The buffer is changed again right after each call. The corrupt open must still see 'X' and
    // the good one 'K', which requires each operation to work on its own copy of the bytes.
    bytes[0] = 'X';
    auto corrupt = ResourcePack::LoadFromMemoryAsync(bytes, "in-memory");
    bytes[0] = 'K';
    auto good = ResourcePack::LoadFromMemoryAsync(bytes, "in-memory-good");
    for (auto* op : {bad.get(), corrupt.get(), good.get()}) ASSERT_TRUE(DrainUntilDone(*op));

    EXPECT_FALSE(bad->pack());
    EXPECT_NE(bad->error().find("missing.kestro3d"), std::string::npos) << bad->error();
    EXPECT_FALSE(corrupt->pack());
    EXPECT_NE(corrupt->error().find("Resource pack \"in-memory\": bad signature"), std::string::npos);
    ASSERT_TRUE(good->pack()) << good->error();
    EXPECT_EQ(good->pack()->name(), "in-memory-good");
}

TEST_F(ResourcePackLoad, AsyncAssetLoadGivesTheCachedObject) {
    auto pack = ResourcePack::LoadFromFile(path);
    ASSERT_TRUE(pack);
    auto op = pack->LoadAssetAsync("big.txt", "TextAsset");
    auto missing = pack->LoadAssetAsync("none.txt");
    ASSERT_TRUE(DrainUntilDone(*op));
    ASSERT_TRUE(DrainUntilDone(*missing));
    ASSERT_TRUE(op->asset()) << op->error();
    // Loading the same asset directly must return the very object the operation produced, so both
    // routes share one cache.
    EXPECT_EQ(op->asset().get(), pack->LoadAsset("big.txt").get());
    // The piece has 9 characters, so the text is 90000 long.
    EXPECT_EQ(RefCast<TextAsset>(op->asset())->text().size(), std::string_view("big text ").size() * 10000);
    EXPECT_FALSE(missing->asset());
    EXPECT_NE(missing->error().find("has no asset"), std::string::npos);
}

TEST_F(ResourcePackLoad, UnloadKeepingObjectsLeavesThemUsable) {
    auto pack = ResourcePack::LoadFromFile(path);
    ASSERT_TRUE(pack);
    auto text = pack->LoadAsset<TextAsset>("big.txt");
    ASSERT_TRUE(text);
    // Counts packs across the whole process, so a pack still held by an earlier test would break
    // this.
    EXPECT_EQ(ResourcePack::GetAllLoadedPacks().size(), 1u);

    pack->Unload(false);
    // The reference still points to the pack object, which is why the calls below work through it,
    // but it tests as false once the pack is unloaded.
    EXPECT_FALSE(pack) << "an unloaded pack reads as null";
    EXPECT_TRUE(pack->isUnloaded());
    EXPECT_TRUE(ResourcePack::GetAllLoadedPacks().empty());
    EXPECT_TRUE(pack->GetAllAssetNames().empty());
    std::string error;
    EXPECT_FALSE(pack->LoadAsset("big.txt", {}, &error));
    EXPECT_NE(error.find("is unloaded"), std::string::npos);

    // The asset keeps the mapped bytes it views, even once the pack object itself is gone.
    pack = nullptr;
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().starts_with("big text big text"));
    EXPECT_EQ(text->text().size(), 90000u);
}

// Unload(true) also destroys the assets loaded from the pack, even those the caller still
// references. The references then test as false, yet calls through them still reach an emptied
// object.
TEST_F(ResourcePackLoad, UnloadWithObjectsDestroysThem) {
    auto pack = ResourcePack::LoadFromFile(path);
    ASSERT_TRUE(pack);
    auto text = pack->LoadAsset<TextAsset>("big.txt");
    auto prefab = pack->LoadAsset<TemplateAsset>("uilogin");
    ASSERT_TRUE(text && prefab);
    pack->Unload(true);
    EXPECT_FALSE(text);
    EXPECT_FALSE(prefab);
    EXPECT_TRUE(text->text().empty()) << "a destroyed asset holds nothing";
    pack->Unload(true);  // a second unload does nothing
}

TEST_F(ResourcePackLoad, CompletionAfterThePackIsGoneIsHarmless) {
    Ref<AssetLoadOperation> op;
    {
        auto pack = ResourcePack::LoadFromFile(path);
        ASSERT_TRUE(pack);
        // The load is still pending here, as nothing has drained the queue, so the unload
        // overtakes it. The operation must then finish with an error and not wait forever or
        // deliver an asset.
        op = pack->LoadAssetAsync("big.txt");
        pack->Unload(true);
    }
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_FALSE(op->asset());
    EXPECT_NE(op->error().find("unloaded"), std::string::npos) << op->error();

    // Dropped without Unload, with an open still in flight whose operation nobody holds.
    ResourcePack::LoadFromFileAsync(path);
    {
        // This time the pack is released simply by leaving the scope, with its load still pending.
        auto pack = ResourcePack::LoadFromFile(path);
        op = pack->LoadAssetAsync("big.txt");
    }
    ASSERT_TRUE(DrainUntilDone(*op));
    EXPECT_FALSE(op->asset());
    // Clears out the open that nobody holds, so it does not complete during a later test. The
    // limit of 20 rounds keeps a queue that refills itself from hanging the test.
    for (int i = 0; i < 20 && !MainThreadQueue::Main().empty(); ++i) MainThreadQueue::Main().Drain();
}

TEST_F(ResourcePackLoad, TemplatesKeepTheirJsonAndInstantiateThroughTheCoreHook) {
    auto pack = ResourcePack::LoadFromFile(path);
    auto prefab = pack->LoadAsset<TemplateAsset>("UILogin");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->json(), R"({"name": "UILogin", "active": false})");
    std::string error;
    // The hook is shared by all templates, not held by this one. An empty hook must make
    // Instantiate return null with an error.
    TemplateAsset::SetInstantiateHook({});
    EXPECT_FALSE(prefab->Instantiate(&error));
    EXPECT_EQ(error, "no template instantiation is installed");

    // Returns a TextAsset in place of a real instance, which is enough to show that the hook gets
    // the template and that its result is passed back.
    TemplateAsset::SetInstantiateHook([](const TemplateAsset& asset, std::string*) -> Ref<Object> {
        return TextAsset::Create("copy of " + asset.name(), asset.json());
    });
    auto copy = prefab->Instantiate(&error);
    ASSERT_TRUE(copy);
    // The asset takes its name from the file, hence lower case. The object built further down
    // takes "UILogin" from the JSON.
    EXPECT_EQ(copy->name(), "copy of uilogin");
    // The engine's own hook builds the detached scene-object tree.
    InstallTemplateInstantiation();
    auto built = RefCast<SceneObject>(prefab->Instantiate(&error));
    ASSERT_TRUE(built.holds()) << error;
    EXPECT_EQ(built->name(), "UILogin");
    EXPECT_FALSE(built->activeSelf());

    // The resolver is kept past the unload to show that it then returns null and does not bring
    // the asset back.
    auto resolve = pack->assetResolver();
    EXPECT_EQ(resolve("login.lua.bytes", "TextAsset").get(), pack->LoadAsset("login.lua.bytes").get());
    pack->Unload(false);
    EXPECT_FALSE(resolve("login.lua.bytes", "TextAsset"));
}

// Two workers take two of the six tasks and block, leaving four queued. The destructor must wait
// for the running pair and discard the others, so both counters end at 2.
TEST(ResourcePackLoader, ShutdownJoinsRunningWorkAndDropsTheRest) {
    // The state that the tasks capture by reference is declared outside the loader's block, so it
    // outlives the workers.
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> started{0}, finished{0};
    std::thread releaser;
    {
        ResourcePackLoader loader(2);
        EXPECT_EQ(loader.threadCount(), 2u);
        for (int i = 0; i < 6; ++i) {
            loader.Submit([&] {
                ++started;
                std::unique_lock lock(mutex);
                // The predicate covers spurious wake-ups and the case where release was set before
                // this task began to wait.
                cv.wait(lock, [&] { return release; });
                ++finished;
            });
        }
        while (started < 2) std::this_thread::yield();
        // Submit fails once the destructor has begun stopping; only then are the running tasks let go.
        releaser = std::thread([&] {
            while (loader.Submit([] {})) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Reached only after the last Submit has returned. Until then the workers stay blocked
            // and the destructor cannot finish joining them, so the loader still exists during
            // each Submit call.
            std::lock_guard lock(mutex);
            release = true;
            cv.notify_all();
        });
    }
    // Must come after the block: the releaser stops only once the loader is being destroyed, so
    // joining it inside would wait forever.
    releaser.join();
    EXPECT_EQ(started, 2) << "queued work is dropped at shutdown";
    EXPECT_EQ(finished, 2) << "running work is joined";
}

TEST(ResourcePackScenes, ScenesInLoadedPacksLoadByNameWithTheirAssets) {
    KestroTest::EngineHarness harness;
    ResourcePackWriter writer;
    ASSERT_TRUE(writer.Add("assets/scenes/town.scene", "Scene",
                           Bytes(R"({"name": "Town", "objects": [{"name": "Hero", "active": true}]})")));
    ASSERT_TRUE(writer.Add("assets/scenes/town/welcome.txt", "TextAsset", Bytes("welcome")));
    ASSERT_TRUE(writer.Add("assets/scenes/town/window.prefab", "Template", Bytes(R"({"name": "Window"})")));
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), "assets/scenes.kestro3d");
    ASSERT_TRUE(pack);

    // A request for a scene object is answered by a template, which the core turns into one.
    EXPECT_TRUE(pack->LoadAsset("window", "SceneObject"));
    auto scene = pack->LoadAsset<TemplateAsset>("town");
    EXPECT_FALSE(scene) << "a scene is no template";
    // Scenes are held in a TemplateAsset as well, but have to be asked for by the type "Scene", as
    // the refusal just above shows.
    auto town = RefCast<TemplateAsset>(pack->LoadAsset("town", "Scene"));
    ASSERT_TRUE(town);
    EXPECT_TRUE(town->isScene());
    // A scene looks up the assets it refers to in the pack it came from.
    EXPECT_EQ(town->ResolveAsset("welcome", "TextAsset").get(), pack->LoadAsset("welcome").get());

    // The provider is what lets SceneManager search loaded packs. It is removed straight after the
    // load so that later tests do not find it registered.
    const int provider = RegisterPackSceneProvider();
    Scene& loaded = SceneManager::LoadScene("Town");
    SceneManager::RemoveProvider(provider);
    EXPECT_EQ(loaded.name(), "Town");
    ASSERT_EQ(loaded.rootCount(), 1);
    EXPECT_EQ(loaded.rootObjects()[0]->name(), "Hero");

    // The scene asset survives this unload, but its lookups must now give null.
    pack->Unload(false);
    EXPECT_FALSE(town->ResolveAsset("welcome", "TextAsset")) << "the pack is gone";
}
