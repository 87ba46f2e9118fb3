/*
 * Checks that a JSON template turns into working Animator and ParticleEffect components with their
 * fields filled in. Sprite names in the template are looked up through a small resolver backed by
 * a map, so no asset files are needed. The test parses the text, instantiates it, compares fields
 * with the JSON, then runs one frame to see that the values take effect.
 */
#include "../render/RenderFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

struct Sprites final : AssetResolver {
    std::map<std::string, std::shared_ptr<Sprite>> byName;
    // Uses find rather than indexing, so an unknown name gives null and isn't added to the map.
    std::shared_ptr<Sprite> FindSprite(const std::string& name) override {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    std::shared_ptr<Texture> FindTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> FindMaterial(const std::string&) override { return nullptr; }
    const ObjectTemplate* FindTemplate(const std::string&) override { return nullptr; }
};

class AnimTemplateTest : public salon_test::EngineTest {};

TEST_F(AnimTemplateTest, TemplatesDescribeAnimatorStatesAndParticleSettings) {
    // Has to run before the template is instantiated, since the type names in the JSON are matched
    // to registered components.
    RegisterAnimComponents(ComponentRegistry::Instance());
    Sprites assets;
    for (const char* name : {"water_0", "water_1", "flow_0", "star"}) {
        assets.byName[name] = Sprite::FromTexture(salon_test::SolidTexture(Color::White(), 4, 4));
    }
    // The default state is listed second on purpose of the check below: an animator that ignored
    // the setting and began with the first state would play "flow" and fail.
    auto tmpl = ObjectTemplate::Parse("water", R"({
      "name": "water",
      "components": [
        {"type": "Animator", "defaultState": "normal", "speed": 2,
         "states": [{"name": "flow", "frames": ["flow_0"], "frameRate": 8},
                    {"name": "normal", "frames": ["water_0", "water_1"], "frameRate": 4, "loop": false}]}
      ],
      "children": [
        {"name": "part", "components": [
          {"type": "ParticleEffect", "sprite": "star", "loop": false, "duration": 0.5, "emissionRate": 0,
           "bursts": [{"time": 0, "count": 12}], "lifetime": 0.8, "startSpeed": 3, "direction": 45, "spread": 90,
           "gravity": [0, -2], "startSize": 0.3, "startColor": "#FFD700", "fadeOut": true, "sortingOrder": 60,
           "maxParticles": 40, "emitRadius": 0.1, "playOnEnable": true, "destroyWhenDone": false}]}
      ]})");
    ASSERT_TRUE(tmpl);
    // Starts before the objects are built, so a line logged while building them or during the
    // first frame counts against the zero expected at the end.
    LogCapture log;
    SceneObject* root = Instantiate(*tmpl, nullptr, assets);
    ASSERT_NE(root, nullptr);
    // Added after the animator already exists, so the animator has to find its renderer later, as
    // the sprite check after the step shows.
    root->AddComponent<SpriteRenderer>(); // its own registration lives with the renderer

    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->states.size(), 2u);
    EXPECT_EQ(animator->states[1].frames[1], assets.byName["water_1"]);
    EXPECT_FALSE(animator->states[1].loop);
    EXPECT_EQ(animator->speed, 2);

    auto* effect = root->Find("part")->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->sprite, assets.byName["star"]);
    ASSERT_EQ(effect->bursts.size(), 1u);
    EXPECT_EQ(effect->bursts[0].count, 12);
    EXPECT_EQ(effect->gravity, Vec2(0, -2));
    EXPECT_EQ(effect->sortingOrder, 60);
    EXPECT_EQ(effect->maxParticles, 40);
    // #FFD700 read in pairs is FF = 255, D7 = 13 * 16 + 7 = 215 and 00 = 0, with full alpha since
    // none is given.
    EXPECT_EQ(salon_test::Bytes(effect->startColor), (salon_test::Rgba{255, 215, 0, 255}));

    // One frame is enough for both: the animator shows its first frame, and the burst at time 0
    // lets out all 12 particles, well under the cap of 40.
    Step(1);
    EXPECT_EQ(animator->CurrentState(), "normal") << "the default state plays first";
    EXPECT_EQ(effect->ParticleCount(), 12u);
    EXPECT_EQ(root->GetComponent<SpriteRenderer>()->sprite, assets.byName["water_0"]);
    EXPECT_EQ(log.Lines(), 0) << log.Text();
}

} // namespace
