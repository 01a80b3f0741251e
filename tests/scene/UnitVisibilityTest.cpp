#include <gtest/gtest.h>

#include "engine/scene/Mesh.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "tests/scene/UnitPresentationFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitPresentationFixture;

namespace {

using UnitVisibilityTest = UnitPresentationFixture;

// A unit whose model draws a 1 × 2 × 1 mesh on its root, so the engine's visibility pass tells it.
Unit* MakeDrawnUnit(Unit* unit) {
    auto mesh = MakeRef<Mesh>();
    mesh->setVertices({{-0.5f, 0.0f, -0.5f}, {0.5f, 2.0f, 0.5f}, {0.5f, 0.0f, 0.5f}});
    mesh->setTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    unit->sceneObject()->AddComponent<MeshFilter>()->setSharedMesh(mesh);
    unit->sceneObject()->AddComponent<MeshRenderer>();
    return unit;
}

TEST_F(UnitVisibilityTest, AUnitComingIntoAndOutOfTheCamerasViewGainsAndLosesItsHeadGui) {
    Unit* unit = MakeDrawnUnit(MakeUnit("Guard", false));
    unit->SetGuiName("Guard");
    unit->SetGuiHp(0.5f);
    harness.Step(2);
    EXPECT_TRUE(unit->isVisible());
    ASSERT_NE(unit->guiHeadInfo(), nullptr);
    unit->SetGuiTalk("halt", 2.0f);
    ASSERT_NE(unit->guiTalk(), nullptr);

    // Walks behind the camera: the panel and the bubble go back to the pool.
    unit->setPosition({0.0f, 0.0f, -30.0f});
    harness.Step(2);
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(unit->guiHeadInfo(), nullptr);
    EXPECT_EQ(unit->guiTalk(), nullptr);

    // Back in view: the panel returns with its content; the bubble does not.
    unit->setPosition({0.0f, 0.0f, 0.0f});
    harness.Step(2);
    EXPECT_TRUE(unit->isVisible());
    ASSERT_NE(unit->guiHeadInfo(), nullptr);
    EXPECT_EQ(unit->guiHeadInfo()->textNameTitle->text(), "Guard");
    EXPECT_EQ(unit->guiTalk(), nullptr);

    // A camera that does not draw the units' layer does not make them visible.
    cameraObject->GetComponent<Camera>()->setCullingMask(~(1 << 8));
    harness.Step(2);
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(unit->guiHeadInfo(), nullptr);
}

}  // namespace
