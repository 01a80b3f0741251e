/*
 * Drives the Lua bindings of the pack manager, its load operations and the texture binder from
 * real scripts, on top of the packs and server that PackFixture provides. SetUp prepares four
 * packs, registers the wraps in a fresh Lua state and publishes the pack names as globals. The
 * tests then run chunks through Run, read values back as text through Eval and catch script errors
 * through ErrorOf. Asynchronous loads go through AwaitInLua, which alternates Lua update beats
 * with engine frames until its coroutine finishes. Scripts and C++ share the same static managers,
 * so results are checked from both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "resources/AssetBundleLoadAssetOperationWrap.h"
#include "resources/AssetBundleLoadLevelOperationWrap.h"
#include "resources/AssetBundleLoadModelOperationWrap.h"
#include "resources/AssetBundleLoadOperationWrap.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleManagerWrap.h"
#include "resources/Texture2DReferenceBind.h"
#include "resources/Texture2DReferenceBindWrap.h"
#include "tests/resources/PackFixture.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using KestroTest::PackSource;

namespace {

const std::string kIcons = "assets/art/icons.kestro3d";
const std::string kBase = "assets/art/base.kestro3d";
const std::string kModels = "assets/models/hero.kestro3d";
const std::string kScenes = "assets/scenes/town.kestro3d";

// Encodes a real image, so the size a script reads after loading shows that the pack's bytes were
// decoded: Png(3, 2) must come back as 3x2.
std::string Png(int width, int height) {
    const auto bytes = Texture2D::Create(width, height)->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Packs on disk and on the loopback server, and a Lua state laid out as the host lays it out: the
// engine's core classes, the pack manager's module and operations in the global module, then the engine
// module's pack, manifest, download and texture classes. Frames run the update beat that resumes the
// coroutines started with coroutine.start.
class PackManagerWrapsTest : public KestroTest::PackFixture {
protected:
    // The base SetUp must come first because Prepare needs its server and folders. The Lua state
    // is made last, once the manager it exposes is initialised.
    void SetUp() override {
        PackFixture::SetUp();
        Log::SetEcho(false);
        // All three pack sources are covered. The icons pack sits in the persistent folder while
        // its dependency, the base pack, is only on the server, so a single icon load has to
        // combine both places.
        ASSERT_TRUE(Prepare({
            {kBase, {}, {{"base.txt", "base"}}, PackSource::Server},
            {kIcons, {kBase}, {{"icon.png", Png(3, 2)}}, PackSource::Persistent},
            {kModels, {}, {{"hero.prefab.json", R"({"name": "Hero", "active": true})"}}, PackSource::Package},
            {kScenes,
             {},
             {{"town.scene.json", R"({"name": "Town", "objects": [{"name": "Well", "active": true}]})"}},
             PackSource::Server},
        }));
        KestroLua::StackGuard::SetChecking(true);
        // Turns a stack imbalance found by the bindings into a failure of the running test. The
        // handler is global, so TearDown has to clear it.
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        {
            // The inner scope ends the registrar's life before the state starts. Modules nest: the
            // empty name opens the global module, KestroEngine is opened inside it, and the two
            // EndModule calls close them in reverse order.
            KestroLua::Registrar reg(*state);
            KestroLua::RegisterEngineCore(reg);
            reg.BeginModule("");
            AssetBundleManagerWrap::Register(reg);
            AssetBundleLoadOperationWrap::Register(reg);
            AssetBundleLoadLevelOperationWrap::Register(reg);
            AssetBundleLoadAssetOperationWrap::Register(reg);
            AssetBundleLoadModelOperationWrap::Register(reg);
            Texture2DReferenceBindWrap::Register(reg);
            reg.BeginModule("KestroEngine");
            KestroLua::LegacyDownloadWrap::Register(reg);
            KestroLua::ResourcePackWrap::Register(reg);
            KestroLua::PackManifestWrap::Register(reg);
            KestroLua::TextureWrap::Register(reg);
            KestroLua::Texture2DWrap::Register(reg);
            reg.EndModule();
            reg.EndModule();
        }
        state->Start();
        // Sets four Lua globals in one assignment, so the test scripts can say ICONS instead of
        // repeating the path.
        Run("ICONS, BASE, MODELS, SCENES = '" + kIcons + "', '" + kBase + "', '" + kModels + "', '" +
            kScenes + "'");
    }
    // The state is null if SetUp stopped early, hence the check. A non-empty stack here means that
    // a test or helper left a value behind. The state goes before the failure handler is cleared,
    // so imbalances during its shutdown are still reported, and before the base class resets the
    // managers its objects refer to.
    void TearDown() override {
        if (state) {
            EXPECT_EQ(lua_gettop(state->L()), 0);
        }
        state.reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
        PackFixture::TearDown();
        Log::SetEcho(true);
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // Everything is compared as text: tostring turns nil into "nil" and a boolean into "true" or
    // "false", so one helper serves every type. The expression must be a single Lua expression,
    // since it is pasted between parentheses.
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    // Returns a marker instead of failing when the chunk succeeds, so callers can either look for
    // part of a message or just require that it differs from the marker.
    std::string ErrorOf(const std::string& chunk) {
        try {
            state->DoString(chunk, "test");
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

    // Starts a coroutine that loads through `load` (a Lua expression), waits until the operation is done,
    // notes its class, its error and `read` (a Lua expression over op) in `result`, unloads it twice and
    // sets `done`; then runs frames until it did.
    bool AwaitInLua(const std::string& load, const std::string& read) {
        // The two expressions become global functions, so the fixed coroutine below can call them.
        // They stay defined afterwards, and a test may call load() again.
        Run("function load() return " + load + " end function read(op) return " + read + " end");
        // The first line clears what an earlier call left, so a stale done can't end the wait. The
        // result has the form class|error|read, for example AssetBundleLoadOperation|nil|1. It is
        // read before Unload, while the operation still holds its pack.
        Run(R"(
            done, result, unloads = false, nil, nil
            coroutine.start(function()
                local op = load()
                coroutine.waitUntil(function() return op.isDone end)
                result = tostring(op) .. '|' .. tostring(op.downloadingError) .. '|' .. tostring(read(op))
                unloads = tostring(op:Unload()) .. ',' .. tostring(op:Unload())
                done = true
            end))");
        // Each poll runs one Lua beat, which resumes the coroutine, and then looks at done. If it
        // is not set, StepUntil steps an engine frame so the load can advance. Without the beat
        // the coroutine would stay suspended until the timeout.
        return StepUntil([this] {
            Beat();
            return Eval("done") == "true";
        });
    }
    void Beat() {
        lua_State* L = state->L();
        // On failure the error message is on top of the stack. It is read before the stack is
        // cleared, which also keeps TearDown's check for an empty stack valid.
        if (state->UpdateBeat(0.02f, 0.02f) != 0) ADD_FAILURE() << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(PackManagerWrapsTest, ScriptsAwaitEachLoadKindReadItAndGiveItBack) {
    struct Case {
        std::string load;
        std::string read;
        std::string result;
        // Lists dependencies as well: loading the icons pack also takes a reference on the base
        // pack.
        std::vector<std::string> packs;  // referenced by the load, unloaded by the unload step
    };
    // In the read expressions, Lua's "a and b and op.process" yields the process value only if the
    // earlier parts are true, so a result of 1 confirms them all at once. The second case asks for
    // an asset the pack does not hold: that is no download error, the asset is just nil, and the
    // packs are still referenced and must be given back.
    const Case cases[] = {
        {"AssetBundleManager.LoadAssetAsync(ICONS, 'icon', 'Texture2D')",
         "op:GetAsset().width .. 'x' .. op:GetAsset().height .. ' ' .. op.process",
         "AssetBundleLoadAssetOperation|nil|3x2 1",
         {kIcons, kBase}},
        {"AssetBundleManager.LoadAssetAsync(ICONS, 'nothing')",
         "op:GetAsset()",
         "AssetBundleLoadAssetOperation|nil|nil",
         {kIcons, kBase}},
        {"AssetBundleManager.LoadBundleAsync(ICONS)",
         "op.assetBundle:Contains('icon') and op.assetBundleName == ICONS and op.process",
         "AssetBundleLoadOperation|nil|1",
         {kIcons, kBase}},
        {"AssetBundleManager.LoadModelAsync(MODELS, 'hero')",
         "op:Instantiate().name",
         "AssetBundleLoadModelOperation|nil|Hero(Clone)",
         {kModels}},
        {"AssetBundleManager.LoadLevelAsync(SCENES, 'Town', false)",
         "KestroEngine.SceneObject.Find('Well') ~= nil and op.process",
         "AssetBundleLoadLevelOperation|nil|1",
         {kScenes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        ASSERT_TRUE(AwaitInLua(c.load, c.read));
        EXPECT_EQ(Eval("result"), c.result);
        // Only the first Unload gives the reference back. The second returns false, so a script
        // that unloads twice can't take away another load's reference.
        EXPECT_EQ(Eval("unloads"), "true,false");
        // Giving back the last reference does not remove the pack: it stays loaded at count 0
        // until UnloadUnusedAssets drops it, after which the count reads -1. This also leaves a
        // clean start for the next case, which may use the same packs.
        for (const std::string& pack : c.packs) EXPECT_EQ(LoadedCount(pack), 0) << pack;
        Run("AssetBundleManager.UnloadUnusedAssets()");
        for (const std::string& pack : c.packs) EXPECT_EQ(LoadedCount(pack), -1) << pack;
    }
}

TEST_F(PackManagerWrapsTest, AnInvalidPackNameEndsTheWaitWithItsError) {
    KestroTest::LogRecorder log;
    const std::string loads[] = {
        "AssetBundleManager.LoadBundleAsync('assets/none.kestro3d')",
        "AssetBundleManager.LoadAssetAsync('../outside.kestro3d', 'icon', 'Texture2D')",
        "AssetBundleManager.LoadModelAsync('assets/none.kestro3d', 'hero', 'skin')",
    };
    for (const std::string& load : loads) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(AwaitInLua(load, "op.assetBundle"));
        // Calls the load again just to get the class name for the expected text, so one line fits
        // all three kinds of operation. For LoadBundleAsync it is AssetBundleLoadOperation|Invalid
        // asset bundle name|nil. The operation must reach isDone despite the error, or the
        // coroutine would wait until the timeout.
        EXPECT_EQ(Eval("result"), Eval("tostring(load())") + "|Invalid asset bundle name|nil");
    }
    EXPECT_TRUE(log.Contains("Invalid asset bundle name: assets/none.kestro3d"));
}

TEST_F(PackManagerWrapsTest, TheModuleShowsTheManagersSettingsReadOnly) {
    EXPECT_EQ(Eval("AssetBundleManager.remoteDownloadingURL"), RemoteUrl());
    EXPECT_EQ(Eval("AssetBundleManager.localDownloadingURL"), AssetBundleManager::GetAppDataPath(true));
    EXPECT_EQ(Eval("AssetBundleManager.urlVersion"), "?v=1_Android");
    EXPECT_EQ(Eval("AssetBundleManager.currentVariants"), "nil");
    EXPECT_EQ(Eval("AssetBundleManager.curAssetBundleManifest:GetAllPackNames()[1] ~= nil"), "true");
    EXPECT_EQ(Eval("AssetBundleManager.GetPlatformFolder('Android')"), "Android");
    EXPECT_EQ(Eval("AssetBundleManager.GetAppDataPath(false)"), AssetBundleManager::GetAppDataPath(false));
    EXPECT_NE(ErrorOf("AssetBundleManager.GetPlatformFolder('Linux')").find("GetPlatformFolder: Linux"),
              std::string::npos);
    // The assignment must raise an error and also leave the value alone, which the next line
    // confirms.
    EXPECT_NE(ErrorOf("AssetBundleManager.urlVersion = 'x'"), "<no error>");
    EXPECT_EQ(Eval("AssetBundleManager.urlVersion"), "?v=1_Android");
    // A path that climbs out of the folder with .. is refused with a script error, not with a
    // failed operation as for a bad pack name.
    EXPECT_NE(ErrorOf("AssetBundleManager.LoadLocalFileAsync('../etc/passwd')"), "<no error>");
    EXPECT_NE(ErrorOf("AssetBundleManager.LoadBundleAsync()").find("string expected"), std::string::npos);
}

TEST_F(PackManagerWrapsTest, ScriptsMakeUnpolledAssetOperationsWithExactlyThreeArguments) {
    // Two and four arguments are refused. The accepted call further down passes an explicit nil as
    // its third, which counts as an argument in Lua, so leaving it out is not the same as passing
    // nil.
    const std::string badCtor = "invalid arguments to ctor method: AssetBundleLoadAssetOperation.New";
    for (const char* call : {"AssetBundleLoadAssetOperation.New(ICONS, 'icon')",
                             "AssetBundleLoadAssetOperation.New(ICONS, 'icon', 'Texture2D', 1)"}) {
        SCOPED_TRACE(call);
        EXPECT_NE(ErrorOf(call).find(badCtor), std::string::npos);
    }
    const size_t polled = AssetBundleManager::progressingOperationCount();
    Run("made = AssetBundleLoadAssetOperation.New(ICONS, 'icon', nil)");
    // An unchanged count shows that the manager did not take the new operation into its list, so
    // nothing will complete it and isDone stays false.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), polled);
    EXPECT_EQ(Eval("tostring(made) .. ' ' .. made.assetBundleName .. ' ' .. tostring(made.isDone)"),
              "AssetBundleLoadAssetOperation " + kIcons + " false");
    // The base's enumerator members reach every kind.
    EXPECT_EQ(Eval("made:MoveNext()"), "true");
    EXPECT_EQ(Eval("made.Current"), "nil");
    // It took no reference, so its Unload gives back none of another load's.
    Run("held = AssetBundleManager.LoadBundleAsync(ICONS)");
    ASSERT_TRUE(StepUntil([this] { return Eval("held.isDone") == "true"; }));
    // Evaluated left to right: Unload succeeds, which marks the operation done, and MoveNext then
    // returns false, so a coroutine waiting on it would end.
    EXPECT_EQ(Eval("made:Unload() and made.isDone and not made:MoveNext()"), "true");
    // The remaining reference is the one taken by held.
    EXPECT_EQ(LoadedCount(kIcons), 1);
}

TEST_F(PackManagerWrapsTest, ScriptsBindTexturesToImagesUntilTheirObjectsAreGone) {
    auto object = CreateUiObject("avatar");
    auto& rect = static_cast<RectTransform&>(object->transform());
    rect.setSizeDelta({10, 10});
    auto* raw = object->AddComponent<RawImage>();
    // Pushes the C++ component as a Lua object and stores it as a global, which also pops it, so
    // the stack is level again.
    KestroLua::Push(state->L(), raw);
    lua_setglobal(state->L(), "raw");
    KestroTest::LogRecorder log;

    // The first call binds the texture and sizes the image. The second must log an error and carry
    // on, or the last line would not run. That last call has scale 0, which must leave the size as
    // it was.
    Run(R"(
        tex = KestroEngine.Texture2D.New(200, 100)
        Texture2DReferenceBind.SetRawImage(raw, 'avatar.png', tex, 50)
        Texture2DReferenceBind.SetImage(nil, 'avatar.png', tex, 50)
        Texture2DReferenceBind.ScaleImageRatio(raw.transform, 20, 40, 0))");
    ASSERT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture()->width(), 200);
    // The scale sets the shorter side and the longer one follows the ratio: 200x100 at 50 gives
    // 100x50.
    EXPECT_EQ(rect.sizeDelta(), Vector2(100, 50));
    EXPECT_TRUE(log.Has("[Texture2DReferenceBind.SetImage()] image can't be null", LogType::Error));
    EXPECT_EQ(Eval("Texture2DReferenceBind.GetTexture2D('avatar.png') == tex"), "true");
    EXPECT_EQ(Eval("Texture2DReferenceBind.Check(raw.sceneObject, 'avatar.png', nil) == tex"), "true");
    EXPECT_EQ(Eval("Texture2DReferenceBind.Check(nil, 'other.png', nil)"), "nil");

    Run("Texture2DReferenceBind.ScaleImageRatio(raw.transform, 20, 40, 10)");
    // With 20x40 the width is the shorter side, so scale 10 gives 10x20.
    EXPECT_EQ(rect.sizeDelta(), Vector2(10, 20));

    // The owner is still alive, so this sweep must keep the texture. Only the sweep after the
    // object is destroyed may drop it.
    Run("Texture2DReferenceBind.UnloadUnusedAssets()");
    EXPECT_EQ(Eval("Texture2DReferenceBind.GetTexture2D('avatar.png') == tex"), "true");
    DestroyImmediate(object.get());
    Run("Texture2DReferenceBind.UnloadUnusedAssets()");
    EXPECT_EQ(Eval("Texture2DReferenceBind.GetTexture2D('avatar.png')"), "nil");
    // Passes a texture where the image belongs. A wrong type raises a script error, unlike a nil
    // image, which is only logged.
    EXPECT_NE(
        ErrorOf("Texture2DReferenceBind.SetRawImage(KestroEngine.Texture2D.New(1, 1), 'a.png', nil, 50)"),
        "<no error>");
}

TEST_F(PackManagerWrapsTest, ANameWhoseTextureScriptsDestroyedShowsTheNextTextureItIsGiven) {
    auto object = CreateUiObject("avatar");
    auto* image = object->AddComponent<Image>();
    KestroLua::Push(state->L(), image);
    lua_setglobal(state->L(), "image");
    // The first texture goes by the scripts' own hand, and its cached sprite with it; the next picture
    // for the name must not come back as that sprite.
    for (const char* destroy : {"KestroEngine.Object.DestroyImmediate(first)", "first = nil"}) {
        SCOPED_TRACE(destroy);
        // Clears the record from the previous pass, so both start with an unknown name.
        Texture2DReferenceBind::Reset();
        Run(std::string(R"(
            first = KestroEngine.Texture2D.New(4, 4)
            Texture2DReferenceBind.SetImage(image, 'face.png', first, 0)
            )") +
            destroy + R"(
            second = KestroEngine.Texture2D.New(8, 2)
            Texture2DReferenceBind.SetImage(image, 'face.png', second, 2))");
        ASSERT_TRUE(image->sprite());
        EXPECT_EQ(Eval("Texture2DReferenceBind.GetTexture2D('face.png') == second"), "true");
        lua_getglobal(state->L(), "second");
        // Fetches the C++ pointer behind the Lua variable, to check that the sprite shows this
        // very texture. The global keeps the object referenced after the pop.
        auto* second = KestroLua::CheckObject<Texture2D>(state->L(), -1, true);
        lua_pop(state->L(), 1);
        EXPECT_EQ(image->sprite()->texture().get(), second);
        // The old texture was 4x4, so a rect of 8x2 can only come from a sprite made for the new
        // one.
        EXPECT_EQ(image->sprite()->rect(), Rect(0, 0, 8, 2));
        EXPECT_EQ(Texture2DReferenceBind::FindSprite("face.png"), image->sprite());
    }
}

}  // namespace
