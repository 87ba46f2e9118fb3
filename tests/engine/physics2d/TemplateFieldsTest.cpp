/*
 * Builds objects from a JSON template and checks that their trigger areas get the shape, radius,
 * size and offset written there. The component types are registered first, then the text is parsed
 * and instantiated, and point queries test the result.
 */
#include "EngineFixture.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/physics2d/TriggerArea.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class PhysicsTemplateTest : public salon_test::EngineTest {};

TEST_F(PhysicsTemplateTest, TemplatesPlaceTriggerAreasWithTheirShapeAndSize) {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    auto tmpl = ObjectTemplate::Parse("targets", R"({
      "name": "targets", "position": [2, 0, 0],
      "children": [
        {"name": "blush1", "components": [{"type": "TriggerArea", "shape": 1, "radius": 0.75, "offset": [0, 1]}]},
        {"name": "hair", "components": [{"type": "TriggerArea", "size": [3, 0.5]}]}
      ]})");
    ASSERT_TRUE(tmpl);
    NoAssets assets;
    LogCapture log;
    SceneObject* root = Instantiate(*tmpl, nullptr, assets);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Lines(), 0) << log.Text();

    auto* circle = root->Find("blush1")->GetComponent<TriggerArea>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->shape, AreaShape::Circle);
    // The centre is (2, 0) plus the offset (0, 1). The first point is 0.7 from it, within 0.75;
    // the second is 1 away.
    EXPECT_TRUE(circle->OverlapPoint({2.7f, 1}));
    EXPECT_FALSE(circle->OverlapPoint({2, 0}));
    auto* box = root->Find("hair")->GetComponent<TriggerArea>();
    ASSERT_NE(box, nullptr);
    // Centred on (2, 0), the box spans x 0.5 to 3.5 and y -0.25 to 0.25.
    EXPECT_TRUE(box->OverlapPoint({3.4f, 0.2f}));
    EXPECT_FALSE(box->OverlapPoint({2, 0.3f}));
}

} // namespace
