/*
 * Checks how an object's local position, rotation and scale combine with those of its parent, and
 * what reparenting keeps. Results are compared with a tolerance, because they pass through
 * floating-point rotations.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TransformTest : public salon_test::EngineTest {};

TEST_F(TransformTest, WorldPositionGoesThroughParentsScaleRotationAndPosition) {
    SceneObject& parent = SceneNow().CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
    // (0, 2, 0) and moves by 10 to (10, 2, 0).
    EXPECT_TRUE(NearlyEqual(child.Position(), {10, 2, 0}));
    EXPECT_TRUE(NearlyEqual(child.InverseTransformPoint(child.TransformPoint({3, 4, 0})), {3, 4, 0}));

    child.SetPosition({0, 0, 0});
    EXPECT_TRUE(NearlyEqual(child.Position(), {0, 0, 0}));
    EXPECT_NEAR(child.EulerAngles().z, 90, 1e-4);
    EXPECT_TRUE(NearlyEqual(child.LossyScale(), {2, 2, 1}));

    // The child was at the world origin with its parent at x = 10, so moving the parent back by 10
    // takes it to -10.
    parent.SetLocalPosition({0, 0, 0}); // children follow a moved parent
    EXPECT_TRUE(NearlyEqual(child.Position(), {-10, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
    SceneObject& a = SceneNow().CreateObject("a");
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalEulerAngles({0, 0, 30});
    a.SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& b = SceneNow().CreateObject("b");
    b.SetLocalPosition({1, 2, 0});
    b.SetLocalEulerAngles({0, 0, 45});
    b.SetParent(&a);
    // Keeping the world place means new local values: under a parent turned by 30 degrees and
    // scaled by 0.5, b needs a local turn of 15 and a scale of 2.
    EXPECT_TRUE(NearlyEqual(b.Position(), {1, 2, 0}));
    EXPECT_NEAR(b.EulerAngles().z, 45, 1e-3);
    EXPECT_TRUE(NearlyEqual(b.LossyScale(), {1, 1, 1}));

    SceneObject& c = SceneNow().CreateObject("c");
    c.SetLocalPosition({1, 0, 0});
    c.SetParent(&a, false);
    EXPECT_TRUE(NearlyEqual(c.LocalPosition(), {1, 0, 0}));
}

} // namespace
