/*
 * Exercises EffectManager directly in C++: caching of templates, spawning and pooling,
 * placeholders for effects that cannot be shown, and the UI, mask and bone variants of spawning.
 * The tests work on the manager, pack and log that the fixture supplies, and advance time by
 * stepping frames of an eighth of a second, so a duration in seconds times eight gives the
 * expected frame count. References obtained through Hold turn false once the object is destroyed,
 * which is how lifetimes are measured. Warning counts accumulate within a test, so checks for zero
 * warnings stand before the call that is meant to warn.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/Material.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "scene/SM_destroyThis.h"
#include "script/WaitForSignal.h"
#include "tests/scene/EffectFixture.h"

using namespace KestroEngine;

namespace EffectTest {
namespace {

class EffectManagerTest : public EffectFixture {
protected:
    // Gives null both when the child is absent and when it has no renderer, so tests that must
    // tell these apart assert on the result first.
    Renderer* RendererOf(Transform* effect, const std::string& child) {
        Transform* t = effect->Find(child);
        return t ? t->sceneObject()->GetComponent<Renderer>() : nullptr;
    }
    // The transform is replaced before parenting, so the RectTransform is the one that gets
    // attached. The caller keeps the returned reference and uses it for further setup.
    Ref<SceneObject> UiObject(const std::string& name, Transform* parent) {
        auto object = SceneObject::Create(name);
        object->ReplaceTransform<RectTransform>();
        if (parent) object->transform().SetParent(parent, false);
        return object;
    }
};

TEST_F(EffectManagerTest, CachesOneLoadPerNameUntilClearedAfterItFinished) {
    Ref<WaitForSignal> first = manager->CacheAsync("fx_plain");
    EXPECT_EQ(manager->CacheAsync("fx_plain"), first);
    // No frame has been stepped since the request, so the signal is still pending and its Current
    // is the running routine rather than the template.
    ASSERT_FALSE(first->isDone());
    ASSERT_TRUE(first->Current());
    EXPECT_EQ(first->Current()->typeName(), "Routine");  // the caching routine while it runs
    manager->Clear();
    EXPECT_EQ(manager->FindCache("fx_plain"), first);  // still loading: kept

    ASSERT_TRUE(StepUntilLoaded([&] { return first->isDone(); }));
    EXPECT_TRUE(RefCast<TemplateAsset>(first->Current()));
    EXPECT_EQ(manager->CacheAsync("fx_plain"), first);

    // A load that finds no template finishes with none and survives Clear.
    Ref<WaitForSignal> notTemplate = manager->CacheAsync("mat_fx");
    ASSERT_TRUE(StepUntilLoaded([&] { return notTemplate->isDone(); }));
    // Finished with a failure: isDone is true, yet Current holds nothing and error is set. Code
    // waiting on a signal has to look at more than isDone.
    EXPECT_FALSE(notTemplate->Current().holds());
    EXPECT_TRUE(notTemplate->error().has_value());

    manager->Clear();
    // Clear removes the load that produced a template and leaves the failed one, so a later
    // request for mat_fx gets the same failed signal back instead of a new load.
    EXPECT_FALSE(manager->FindCache("fx_plain"));
    EXPECT_EQ(manager->FindCache("mat_fx"), notTemplate);
    Ref<WaitForSignal> again = manager->CacheAsync("fx_plain");
    // The test still holds the first signal, so the new one cannot reuse its address and the
    // inequality is meaningful.
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->isDone());
    ASSERT_TRUE(StepUntilLoaded([&] { return again->isDone(); }));

    // An empty name and an unknown name both give the shared finished signal, so callers can wait
    // on either without hanging. The difference is the warning, which is why the zero count is
    // checked between the two.
    EXPECT_EQ(manager->CacheAsync(""), WaitForSignal::done());
    EXPECT_EQ(WarningCount(), 0u);
    EXPECT_EQ(manager->CacheAsync("fx_none"), WaitForSignal::done());
    EXPECT_TRUE(Warned("CacheAsync failed: fx_none"));
}

TEST_F(EffectManagerTest, SpawnPlacesANamedActiveCopyThatLivesUntilPooled) {
    auto holder = SceneObject::Create("Holder");
    // The holder is moved and turned so that local and world values differ. Finding (1, 2, 3) as
    // the local position then proves that the arguments are taken relative to the parent.
    holder->transform().setPosition(Vector3(10, 0, 0));
    holder->transform().setRotation(Quaternion::Euler(0, 45, 0));
    const Quaternion dir = Quaternion::Euler(0, 90, 0);
    Transform* effect = manager->Spawn("fx_plain", Vector3(1, 2, 3), dir, &holder->transform(), 0);
    ASSERT_TRUE(effect);
    auto held = Hold(effect);
    EXPECT_EQ(effect->name(), "fx_plain");
    EXPECT_EQ(effect->parent(), &holder->transform());
    EXPECT_EQ(effect->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(Quaternion::Dot(effect->localRotation(), dir), 1.0f, 1e-5f);
    EXPECT_EQ(effect->localScale(), Vector3::one());
    EXPECT_TRUE(held->activeInHierarchy());  // the template is stored inactive
    Renderer* sparks = RendererOf(effect, "Sparks");
    ASSERT_TRUE(sparks);
    ASSERT_TRUE(sparks->sharedMaterial());
    EXPECT_EQ(sparks->sharedMaterial()->shaderName(), "Particles/Additive");
    // A life time of 0 on a template without a destroyer adds none, so the effect stays until it
    // is pooled. The 100 frames below are 12.5 seconds.
    EXPECT_FALSE(held->GetComponent<SM_destroyThis>());

    Step(100);
    ASSERT_TRUE(held);
    manager->Pool(effect, 0);
    EXPECT_EQ(FramesUntil([&] { return !held; }), 1);
    // A null effect and an empty name are accepted quietly: pooling does nothing visible and
    // spawning returns null rather than a placeholder.
    manager->Pool(nullptr, 1);
    EXPECT_EQ(manager->Spawn("", Vector3::zero(), Quaternion::identity(), nullptr, 1), nullptr);
}

TEST_F(EffectManagerTest, LifeTimeReplacesTheTemplatesDelayAndPoolSchedulesFromNow) {
    Transform* effect = manager->Spawn("fx_timed", Vector3::zero(), Quaternion::identity(), nullptr, 3);
    auto held = Hold(effect);
    // Exactly one destroyer shows that the life time overwrites the delay of the template's own
    // component. A second component would leave two timers competing, with the shorter one
    // winning.
    ASSERT_EQ(held->GetComponents<SM_destroyThis>().size(), 1u);
    EXPECT_FLOAT_EQ(held->GetComponent<SM_destroyThis>()->delayTime, 3.0f);
    // 3 seconds at 8 frames a second.
    EXPECT_EQ(FramesUntil([&] { return !held; }), 24);

    effect = manager->Spawn("fx_timed", Vector3::zero(), Quaternion::identity(), nullptr, 10);
    held = Hold(effect);
    Step(40);  // 5 seconds
    auto* destroyer = held->GetComponent<SM_destroyThis>();
    EXPECT_FLOAT_EQ(destroyer->timeElapse(), 5.0f);
    manager->Pool(effect, 2);
    // The delay counts from the destroyer's start, so pooling in 2 seconds after 5 have elapsed
    // must set it to 5 + 2 = 7. The remaining 2 seconds are then 16 frames.
    EXPECT_FLOAT_EQ(destroyer->delayTime, 7.0f);
    EXPECT_EQ(FramesUntil([&] { return !held; }), 16);

    // Without a destroyer of its own, pooling adds one.
    effect = manager->Spawn("fx_plain", Vector3::zero(), Quaternion::identity(), nullptr, 0);
    held = Hold(effect);
    Step(3);
    manager->Pool(effect, 0.5f);
    // The added destroyer starts counting when it is added: 0.5 seconds is 4 frames, and the 3
    // frames lived before pooling do not shorten it.
    EXPECT_EQ(FramesUntil([&] { return !held; }), 4);
}

// One reason for getting a placeholder instead of the effect, with the warning it should leave in
// the log.
struct PlaceholderCase {
    const char* effect;
    bool hideEffects;
    const char* warning;  // nullptr: none
};

class EffectPlaceholderTest : public EffectManagerTest,
                              public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(EffectPlaceholderTest, GivesAnEmptyObjectThatEndsAfterSixtySeconds) {
    const PlaceholderCase& c = GetParam();
    manager->hideEffects = c.hideEffects;
    auto holder = SceneObject::Create("Holder");
    holder->transform().setPosition(Vector3(0, 5, 0));
    // The life time of 2 is passed on purpose: a placeholder ignores it and lasts 60 seconds, or
    // 480 frames, as the last check shows.
    Transform* effect =
        manager->Spawn(c.effect, Vector3(1, 0, 0), Quaternion::identity(), &holder->transform(), 2);
    ASSERT_TRUE(effect);
    auto held = Hold(effect);
    EXPECT_EQ(effect->name(), c.effect);
    EXPECT_EQ(effect->parent(), &holder->transform());
    // The holder at (0, 5, 0) plus the local offset (1, 0, 0) gives (1, 5, 0), so a placeholder is
    // placed like a real effect.
    EXPECT_LT(Vector3::Distance(effect->position(), Vector3(1, 5, 0)), 1e-5f);
    EXPECT_EQ(effect->childCount(), 0);
    if (c.warning) {
        EXPECT_TRUE(Warned(c.warning));
    } else {
        EXPECT_EQ(WarningCount(), 0u);
    }
    EXPECT_EQ(FramesUntil([&] { return !held; }), 60 * 8);
}

// A name that is not found gives the "failed" warning, while one that is found but yields no
// usable template gives the other. The texts must match the manager's spelling exactly. Hiding
// effects is a setting and not a failure, so it logs nothing.
INSTANTIATE_TEST_SUITE_P(
    EffectManager, EffectPlaceholderTest,
    ::testing::Values(PlaceholderCase{"fx_none", false, "Spawn effect failed: fx_none"},
                      PlaceholderCase{"fx_broken", false, "Spawn effect unknow error: fx_broken"},
                      PlaceholderCase{"mat_fx", false, "Spawn effect unknow error: mat_fx"},
                      PlaceholderCase{"fx_plain", true, nullptr}));

// What sits above the spawn point, and the layer and sorting values the effect's renderers should
// end up with.
struct UiCase {
    const char* above;  // "canvas", "camera" or "nothing"
    int layer;
    int sortingLayer;
    int sortingOrder;
};

class EffectSpawnToUITest : public EffectManagerTest, public ::testing::WithParamInterface<UiCase> {};

TEST_P(EffectSpawnToUITest, DrawsJustAboveTheCanvasOrWithTheCamerasLayer) {
    const UiCase& c = GetParam();
    const std::string above = c.above;
    auto top = above == "canvas" ? UiObject("Window", nullptr) : SceneObject::Create("Top");
    // Layer 5 differs from the default 0, so a renderer reporting 5 must have taken it from above.
    // With nothing above, 0 is expected.
    top->setLayer(above == "nothing" ? 0 : 5);
    if (above == "canvas") {
        auto* canvas = top->AddComponent<Canvas>();
        canvas->setSortingOrder(10);
        canvas->setSortingLayerID(7);
    } else if (above == "camera") {
        top->AddComponent<Camera>();
    }
    // The slot itself has neither canvas nor camera, so the manager has to look further up the
    // parents to find one.
    auto slot = UiObject("Slot", &top->transform());
    Transform* effect = manager->SpawnToUI("fx_plain", Vector3(3, 4, 0), &slot->transform(), 0);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parent(), &slot->transform());
    EXPECT_EQ(effect->localRotation(), Quaternion::identity());
    for (const char* child : {"Sparks", "Glow"}) {
        Renderer* renderer = RendererOf(effect, child);
        EXPECT_EQ(renderer->sceneObject()->layer(), c.layer) << child;
        EXPECT_EQ(renderer->sortingLayerID(), c.sortingLayer) << child;
    }
    // Below a canvas of order 10 the expected order is 10 + 1 = 11. With a camera or nothing above
    // it is 4, so there is no canvas order to build on and the renderer's value stands.
    EXPECT_EQ(RendererOf(effect, "Sparks")->sortingOrder(), c.sortingOrder);
    Renderer* hidden = RendererOf(effect, "Hidden");  // inactive: left alone
    EXPECT_EQ(hidden->sceneObject()->layer(), 0);
    EXPECT_EQ(hidden->sortingOrder(), 0);
}

INSTANTIATE_TEST_SUITE_P(EffectManager, EffectSpawnToUITest,
                         ::testing::Values(UiCase{"canvas", 5, 7, 11}, UiCase{"camera", 5, 0, 4},
                                           UiCase{"nothing", 0, 0, 4}));

TEST_F(EffectManagerTest, SpawnToMaskUIConfinesTheEffectToTheMaskAndRetriesAMissingMaterial) {
    auto window = UiObject("Window", nullptr);
    window->AddComponent<Canvas>();
    auto area = UiObject("Area", &window->transform());
    auto* image = area->AddComponent<Image>();
    area->AddComponent<Mask>();
    // The spawn point is a child of the masked area, so the mask and its image are found by
    // walking up from the slot.
    auto slot = UiObject("Slot", &area->transform());

    // No built-in material yet: the image keeps its material, the renderers still get the mask shader.
    Transform* effect = manager->SpawnToMaskUI("fx_plain", Vector3::zero(), &slot->transform(), 0);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(log->Contains(EffectManager::kImageMaskMaterial));
    EXPECT_FALSE(image->material());
    Renderer* sparks = RendererOf(effect, "Sparks");
    // The mask shader goes on a material of the renderer's own. Changing the shared one would
    // alter every other effect using it, which the last check of this test guards.
    EXPECT_TRUE(sparks->HasOwnMaterial());
    EXPECT_EQ(sparks->sharedMaterial()->shaderName(), EffectManager::kParticleMaskShader);
    EXPECT_FALSE(RendererOf(effect, "Glow")->sharedMaterial());  // no material, nothing to change

    // The file appears only after the first attempt failed. The next spawn picks it up, so a
    // failed load must not be remembered as final.
    KestroTest::WriteFile(dir / "app/Resources/UI-ImageMask.mat", R"({"shader": "UI/ImageMask"})");
    manager->SpawnToMaskUI("fx_plain", Vector3::zero(), &slot->transform(), 0);
    const Ref<Material> maskMaterial = image->material();
    ASSERT_TRUE(maskMaterial);
    EXPECT_EQ(maskMaterial->shaderName(), "UI/ImageMask");
    manager->SpawnToMaskUI("fx_plain", Vector3::zero(), &slot->transform(), 0);
    EXPECT_EQ(image->material(), maskMaterial);  // loaded once, kept

    // The pack's shared material is untouched; outside a mask only the spawn happens.
    Transform* plain = manager->SpawnToMaskUI("fx_plain", Vector3::zero(), &window->transform(), 0);
    EXPECT_EQ(RendererOf(plain, "Sparks")->sharedMaterial()->shaderName(), "Particles/Additive");
    EXPECT_FALSE(RendererOf(plain, "Sparks")->HasOwnMaterial());
}

TEST_F(EffectManagerTest, SpawnToBoneFindsTheBoneByNameOrFallsBackToTheObject) {
    auto hero = SceneObject::Create("Hero");
    // The bone lies two levels below the hero, so a search of direct children alone would miss it.
    auto body = SceneObject::Create("Body");
    body->transform().SetParent(&hero->transform(), false);
    auto hand = SceneObject::Create("Hand_R");
    hand->transform().SetParent(&body->transform(), false);
    hand->transform().setLocalPosition(Vector3(0.5f, 1, 0));

    Transform* onHand = manager->SpawnToBone("fx_plain", &hero->transform(), "Hand_R", 0);
    EXPECT_EQ(onHand->parent(), &hand->transform());
    EXPECT_EQ(onHand->localPosition(), Vector3::zero());
    EXPECT_LT(Vector3::Distance(onHand->position(), Vector3(0.5f, 1, 0)), 1e-5f);
    // An empty bone name means the object itself and is no error, whereas a name that is not found
    // gives the same parent with a warning. The zero count between the two calls separates them.
    EXPECT_EQ(manager->SpawnToBone("fx_plain", &hero->transform(), "", 0)->parent(), &hero->transform());
    EXPECT_EQ(WarningCount(), 0u);
    EXPECT_EQ(manager->SpawnToBone("fx_plain", &hero->transform(), "Tail", 0)->parent(), &hero->transform());
    EXPECT_TRUE(Warned("Effect spawn to bone failed, effect: fx_plain, bone: Tail"));
}

TEST_F(EffectManagerTest, SpawnsFromThePreloadedTemplate) {
    Ref<WaitForSignal> cache = manager->CacheAsync("fx_plain");
    ASSERT_TRUE(StepUntilLoaded([&] { return cache->isDone(); }));
    Transform* effect = manager->Spawn("fx_plain", Vector3::zero(), Quaternion::identity(), nullptr, 1);
    ASSERT_TRUE(effect);
    // Finding the child proves a real copy of the template; a placeholder would have had no
    // children.
    EXPECT_TRUE(effect->Find("Sparks"));
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(EffectManagerTest, TheDemosBuiltInsGiveTheSingletonAndTheMaskMaterial) {
    // The demo's own resource files are copied into the test's resource folder, so a change to
    // them that breaks loading is caught here.
    for (const char* file : {"EffectManager.json", "UI-ImageMask.mat"})
        KestroTest::WriteFile(
            dir / ("app/Resources/" + std::string(file)),
            KestroTest::ReadFile(std::string(KESTRO_SOURCE_DIR) + "/demo/app/Resources/" + file));
    // The fixture's manager is dropped as the singleton first; otherwise the checks below could
    // pass without the prefab registering itself. Instantiating it is enough, with no frame
    // stepped.
    EffectManager::ResetInstance();
    auto prefab = BuiltinResources::LoadTemplate("EffectManager");
    ASSERT_TRUE(prefab);
    auto made = Instantiate(*prefab);
    ASSERT_TRUE(EffectManager::instance());
    EXPECT_EQ(EffectManager::instance()->sceneObject(), made.get());
    auto material = BuiltinResources::LoadMaterial(EffectManager::kImageMaskMaterial);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderName(), "UI/ImageMask");
}

}  // namespace
}  // namespace EffectTest
