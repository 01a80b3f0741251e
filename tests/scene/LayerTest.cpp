/*
 * Sets layers on a small object tree and checks that the player layer turns into the unit layer
 * except on objects tagged as player widgets, while other layers reach the whole tree unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "scene/Layer.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

TEST(LayerTest, SetAllLayerPutsAPlayerModelOnTheUnitLayerButItsWidgets) {
    KestroTest::EngineHarness harness;
    auto root = SceneObject::Create("Player");
    auto child = SceneObject::Create("Body");
    child->transform().SetParent(&root->transform());
    auto grandchild = SceneObject::Create("Weapon");
    grandchild->transform().SetParent(&child->transform());
    grandchild->setTag("PlayerWidget");
    auto sibling = SceneObject::Create("Cape");
    sibling->transform().SetParent(&root->transform());
    // An inactive child must be visited too.
    sibling->SetActive(false);

    struct Case {
        int layer;
        std::vector<int> expected;  // root, child, grandchild, inactive sibling
    };
    const std::vector<Case> cases = {
        {Layer::sPlayer, {Layer::sUnit, Layer::sUnit, Layer::sPlayer, Layer::sUnit}},
        {Layer::sGui, {5, 5, 5, 5}},
        {Layer::sUnit, {8, 8, 8, 8}},
    };
    // The cases share one tree, so each starts from the layers the previous one left; the widget,
    // for example, has to leave the player layer for 5.
    for (const auto& c : cases) {
        Layer::SetAllLayer(&root->transform(), c.layer);
        EXPECT_EQ((std::vector<int>{root->layer(), child->layer(), grandchild->layer(), sibling->layer()}),
                  c.expected)
            << "layer " << c.layer;
    }
    // A null root must be accepted without a crash.
    Layer::SetAllLayer(nullptr, Layer::sGui);
}
