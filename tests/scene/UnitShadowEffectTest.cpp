/*
 * Checks which shadow a unit gets, what happens to its mesh when it is destroyed, and where its
 * effects are attached. A unit has either a blob, which is a child object, or a real shadow cast
 * by its skinned renderer; the choice depends on its shadow type, the scene's light, the quality
 * setting and static flags. Those conditions are read again as frames pass, so the tests change
 * one and step before looking. The statics are put back by the fixture's teardown.
 */
#include <gtest/gtest.h>

#include "engine/scene/Mesh.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "tests/scene/UnitPresentationFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitPresentationFixture;

namespace {

class UnitShadowEffectTest : public UnitPresentationFixture {
protected:
    // A unit whose model child carries a skinned renderer with a mesh of that name.
    Unit* MakeSkinnedUnit(const std::string& meshName) {
        Ref<SceneObject> root = SceneObject::Create("Skinned");
        Ref<SceneObject> body = SceneObject::Create("Body");
        body->transform().SetParent(&root->transform(), false);
        auto* renderer = body->AddComponent<SkinnedMeshRenderer>();
        Ref<Mesh> mesh = MakeRef<Mesh>();
        mesh->setName(meshName);
        renderer->setSharedMesh(mesh);
        // The collider is added before the unit, so it is already there when the unit first looks
        // for its bounds.
        root->AddComponent<BoxCollider>();
        objects.push_back(root);
        return root->AddComponent<Unit>();
    }
};

TEST_F(UnitShadowEffectTest, TheBlobShadowIsTheBuiltInScaledByTheColliderUnderTheUnit) {
    Unit* unit = MakeShownUnit();
    unit->setScale(2.0f);
    harness.Step();
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer could not show that.
    Ref<Transform> blob(unit->shadowTrans());
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->sceneObject()->name(), "simpleShadow");
    EXPECT_EQ(blob->parent(), unit->transform());
    EXPECT_EQ(blob->sceneObject()->layer(), unit->layer());
    // The unit's scale of 2 is absent here because the parent's scale is applied on top: (1, 2, 1)
    // becomes (2, 4, 2) in the world.
    EXPECT_EQ(blob->localScale(), Vector3(1.0f, 2.0f, 1.0f));  // the collider's own size
    // Raised by 0.01 so that the blob does not lie in exactly the same plane as the ground.
    EXPECT_EQ(blob->localPosition(), Vector3(0.0f, 0.01f, 0.0f));
    harness.Step();
    EXPECT_EQ(unit->shadowTrans(), blob.get());  // made once

    unit->setShadowEnable(false);
    harness.Step();
    EXPECT_EQ(unit->shadowTrans(), nullptr);
    EXPECT_FALSE(blob);  // destroyed
}

TEST_F(UnitShadowEffectTest, RealShadowsNeedTypeTwoAndAnEnabledRealLight) {
    // Without a light tagged "RealLight" a disabled stand-in is made, so real shadows stay off.
    Unit* unit = MakeSkinnedUnit("dynamic");
    ASSERT_NE(unit->smRender(), nullptr);
    unit->setShadowType(2);
    harness.Step();
    EXPECT_FALSE(Unit::realShadow());
    EXPECT_EQ(unit->smRender()->shadowCastingMode(), Renderer::ShadowCastingMode::Off);
    ASSERT_NE(Unit::realLight(), nullptr);
    EXPECT_EQ(Unit::realLight()->sceneObject()->name(), "no_real_light");
    EXPECT_NE(unit->shadowTrans(), nullptr);
    Destroy(Unit::realLight()->sceneObject());
    harness.Step();

    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->setTag("RealLight");
    sun->AddComponent<Light>();
    objects.push_back(sun);
    EXPECT_TRUE(Unit::realShadow());
    harness.Step();
    EXPECT_EQ(unit->shadowTrans(), nullptr);
    EXPECT_EQ(unit->smRender()->shadowCastingMode(), Renderer::ShadowCastingMode::On);

    // Shadows switched off by the quality setting: the blob comes back.
    Light::shadowQuality = Light::ShadowQuality::Disable;
    harness.Step();
    EXPECT_NE(unit->shadowTrans(), nullptr);
    // Restored before the next part, so that the blob seen there comes from the static flag alone.
    Light::shadowQuality = Light::ShadowQuality::All;

    // Only the player's unit while real shadows are allowed for the player alone.
    Unit::setRealShadow(false);
    harness.Step();
    EXPECT_NE(unit->shadowTrans(), nullptr);
    // The separate flag for the player is still on, so the tag alone brings the real shadow back.
    unit->sceneObject()->setTag("Player");
    harness.Step();
    EXPECT_EQ(unit->shadowTrans(), nullptr);
}

TEST_F(UnitShadowEffectTest, ADestroyedUnitReleasesOnlyAMeshNamedDynamic) {
    Unit* own = MakeSkinnedUnit("dynamic");
    // This name merely starts with "dynamic", which shows that the whole name has to match.
    Unit* shared = MakeSkinnedUnit("dynamic_combine");
    // These references keep the mesh objects reachable after their units are gone, so that they
    // can still be asked whether they were destroyed.
    const Ref<Mesh> ownMesh = own->smRender()->sharedMesh();
    const Ref<Mesh> sharedMesh = shared->smRender()->sharedMesh();
    Ref<SkinnedMeshRenderer> ownRenderer(own->smRender());
    Destroy(own->sceneObject());
    Destroy(shared->sceneObject());
    harness.Step(2);
    EXPECT_TRUE(ownMesh->IsDestroyed());
    EXPECT_FALSE(ownRenderer->sharedMesh());
    EXPECT_FALSE(sharedMesh->IsDestroyed());
}

TEST_F(UnitShadowEffectTest, ARiderCastsNoShadowOfItsOwn) {
    Unit* horse = MakeShownUnit("Horse");
    Unit* rider = MakeShownUnit("Rider");
    // Being a child of another unit is what makes this one a rider; nothing else sets the two
    // apart.
    rider->transform()->SetParent(horse->transform(), false);
    harness.Step();
    EXPECT_NE(horse->shadowTrans(), nullptr);
    EXPECT_EQ(rider->shadowTrans(), nullptr);
}

TEST_F(UnitShadowEffectTest, EffectsGoToTheHeadBodyFeetOrABoneByName) {
    Unit* unit = MakeShownUnit();
    unit->fixHeight = 0.5f;
    Ref<SceneObject> hand = SceneObject::Create("hand_r");
    hand->transform().SetParent(unit->transform(), false);

    struct Case {
        const char* bone;
        float height;
    };
    // The box is 2 high and fixHeight adds 0.5, so the head is at 2.5, the body at half of that,
    // 1.25, and the feet at 0. "head_top" and "foot_l" show that a part of the name is enough to
    // choose the place.
    for (const Case c : {Case{"head_top", 2.5f}, Case{"body", 1.25f}, Case{"foot_l", 0.0f}}) {
        Transform* effect = unit->PlayEffect("fx_hit", c.bone);
        ASSERT_NE(effect, nullptr) << c.bone;
        EXPECT_EQ(effect->parent(), unit->transform()) << c.bone;
        EXPECT_EQ(effect->localPosition(), Vector3(0.0f, c.height, 0.0f)) << c.bone;
        EXPECT_EQ(effect->sceneObject()->layer(), unit->layer()) << c.bone;
    }
    // This name holds none of the three words, so the child of that name becomes the parent.
    Transform* onBone = unit->PlayEffect("fx_hit", "hand_r");
    ASSERT_NE(onBone, nullptr);
    EXPECT_EQ(onBone->parent(), &hand->transform());

    unit->setPosition({3.0f, 0.0f, 4.0f});
    // Without a bone the effect has no parent: it starts at the unit's position and does not
    // follow it afterwards.
    Transform* free = unit->PlayEffect("fx_hit", std::nullopt);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->parent(), nullptr);
    EXPECT_EQ(free->position(), Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(unit->PlayEffect("", "head"), nullptr);
}

}  // namespace
