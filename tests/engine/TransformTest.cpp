/*
 * Checks the transform hierarchy: how world values are computed from local ones, what reparenting
 * preserves, and how lookup, sibling order and active state behave. Each test starts with two
 * unrelated objects and links them itself, since the way of linking is often what is being tested.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

struct TransformTest : ::testing::Test {
    KestroTest::EngineHarness harness;
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = SceneObject::Create("child");
};

// Rotations in floating point leave tiny remainders, so components are compared within 0.0001 and
// not for equality.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition({0, 0, 1});
    // Rotating +90° about Y turns forward (+Z) into +X; scale 2 doubles the offset.
    ExpectNear(child->transform().position(), {12, 0, 0});
    // The way back undoes the steps in reverse: 12 - 10 = 2 along X, rotated back to 2 along Z,
    // divided by scale 2 gives 1.
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    // The child's world position has been read before this change. It must follow the parent, from
    // 12 to 2, and not return an earlier result.
    parent->transform().setLocalPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {2, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    parent->transform().setLocalPosition({5, 5, 5});
    parent->transform().setLocalScale({2, 1, 1});
    child->transform().setLocalPosition({1, 0, 0});
    // With true, the world position stays at (1, 0, 0) and the local one is recomputed: (1 - 5) /
    // 2 = -2 on X, where the parent's scale is 2, and 0 - 5 = -5 on Y and Z.
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {1, 0, 0});
    ExpectNear(child->transform().localPosition(), {-2, -5, -5});
    auto other = SceneObject::Create("other");
    other->transform().setLocalPosition({1, 0, 0});
    // With false, the local position stays and the object moves in the world: 1 * 2 + 5 = 7 on X,
    // and 5 on Y and Z.
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {1, 0, 0});
    ExpectNear(other->transform().position(), {7, 5, 5});
}

TEST_F(TransformTest, HierarchyOrderFindAndCycles) {
    child->transform().SetParent(&parent->transform());
    auto second = SceneObject::Create("second");
    second->transform().SetParent(&parent->transform());
    auto leaf = SceneObject::Create("leaf");
    leaf->transform().SetParent(&second->transform());
    // Switched off so that the lookup below also shows that Find reaches inactive objects.
    leaf->SetActive(false);
    EXPECT_EQ(parent->transform().childCount(), 2);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
    // Reorders the children: second moves from index 1 to 0, ahead of child.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
    EXPECT_EQ(parent->transform().Find("second/leaf"), &leaf->transform());
    EXPECT_EQ(parent->transform().Find("second/none"), nullptr);
    EXPECT_EQ(leaf->transform().HierarchyPath(), "parent/second/leaf");
    parent->transform().SetParent(&leaf->transform());  // refused: would be a cycle
    EXPECT_EQ(parent->transform().parent(), nullptr);
    // The parent has two children; an index past the end gives null instead of failing.
    EXPECT_EQ(parent->transform().GetChild(5), nullptr);
}

TEST_F(TransformTest, ActiveStateFollowsTheParent) {
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag was never cleared, so leaving the inactive parent is enough to make it
    // active again.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}
