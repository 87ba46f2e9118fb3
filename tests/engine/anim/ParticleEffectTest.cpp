/*
 * Checks how a ParticleEffect lets particles out, moves them, ends their lives and draws them.
 * Particles come from timed bursts, from a steady rate or from a direct Emit call, and they age
 * only as game time is stepped. The first group of tests reads the particle list after a known
 * number of steps. The drawing tests capture the screen and probe single pixels to see what lies
 * above what, among sprites and then among screen overlays.
 */
#include "../render/RenderFixture.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using salon_test::Bytes;

namespace {

class ParticleEffectTest : public salon_test::EngineTest {
protected:
    SceneObject& object = SceneNow().CreateObject("sparkle");
    ParticleEffect& effect = Add();

    // Seeds the random numbers before the component exists, so each run draws the same values. A
    // rate of 0 and a lifetime of 100 s mean that particles appear only when a test asks for them
    // and don't die during it unless it shortens their life.
    ParticleEffect& Add() {
        Random::Seed(7);
        auto& e = object.AddComponent<ParticleEffect>();
        e.emissionRate = 0;
        e.lifetime = 100;
        return e;
    }
};

TEST_F(ParticleEffectTest, BurstsAndTheEmissionRateLetParticlesOutInGameTime) {
    effect.loop = false;
    effect.duration = 1;
    effect.bursts = {{0, 5}, {0.5f, 3}};
    effect.Play();
    Step(1, 0.05);
    EXPECT_EQ(effect.ParticleCount(), 5u);
    Step(10, 0.05); // 0.55 s
    EXPECT_EQ(effect.ParticleCount(), 8u);
    // Now at 1.05 s, past the one-second cycle. The count stays at 8 because the particles outlive
    // the cycle and the burst at time 0 doesn't come round again.
    Step(10, 0.05);
    EXPECT_FALSE(effect.IsPlaying()) << "one cycle without looping";
    EXPECT_EQ(effect.ParticleCount(), 8u);

    // Empties the list so that the count below comes from the emission rate alone.
    effect.Clear();
    effect.bursts.clear();
    effect.emissionRate = 20;
    effect.loop = true;
    effect.Play();
    // 40 steps of 0.05 s at 20 particles a second give 40. The margin of one allows for a particle
    // that falls due right at the end.
    Step(40, 0.05); // 2 s over two cycles
    EXPECT_NEAR(static_cast<double>(effect.ParticleCount()), 40, 1);

    // Stopping ends emission but keeps the particles in flight, which the frozen clock then has to
    // hold in place.
    effect.Stop();
    engine->SetTimeScale(0);
    const size_t before = effect.ParticleCount();
    const Vec2 first = effect.Particles()[0].position;
    Step(20, 0.05);
    EXPECT_EQ(effect.ParticleCount(), before);
    EXPECT_EQ(effect.Particles()[0].position, first) << "a frozen game clock freezes the particles";
}

TEST_F(ParticleEffectTest, ParticlesFlyInTheirStartDirectionFallAndDieAtTheirLifetime) {
    object.SetPosition({1, 2, 0});
    effect.playOnEnable = false;
    effect.startSpeed = 2;
    effect.direction = 0;
    effect.spread = 0;
    effect.gravity = {0, -10};
    effect.lifetime = 1;
    effect.Emit(1);
    Step(10, 0.05);
    ASSERT_EQ(effect.ParticleCount(), 1u);
    const Vec2 p = effect.Particles()[0].position;
    EXPECT_NEAR(p.x, 2, 1e-4);                // 1 + 2 * 0.5
    // The formula gives 2 - 1.25 = 0.75, but motion added up in steps of 0.05 s misses it
    // slightly. Updating speed before position, for example, lands on 0.625, so the tolerance is
    // 0.2 here and far tighter for x, where no force acts.
    EXPECT_NEAR(p.y, 2 - 0.5 * 10 * 0.25, 0.2); // fallen about g t² / 2
    // 21 steps make 1.05 s, just past the lifetime of 1 s.
    Step(11, 0.05);
    EXPECT_EQ(effect.ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, StartDirectionsAndSpeedsStayInsideTheirSpread) {
    effect.playOnEnable = false;
    effect.direction = 90;
    // The spread is the full width of the cone, half to each side: 90 ± 30 gives 60 to 120
    // degrees. The speed variation only slows particles down, from 2 to at least 2 * (1 - 0.25) =
    // 1.5.
    effect.spread = 60;
    effect.startSpeed = 2;
    effect.speedVariation = 0.25f;
    effect.maxParticles = 50;
    effect.Emit(200);
    ASSERT_EQ(effect.ParticleCount(), 50u) << "the cap holds";
    float slowest = 2, fastest = 0;
    for (const auto& p : effect.Particles()) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg;
        EXPECT_GE(angle, 60 - 1e-3);
        EXPECT_LE(angle, 120 + 1e-3);
        slowest = std::min(slowest, p.velocity.Length());
        fastest = std::max(fastest, p.velocity.Length());
    }
    EXPECT_GE(slowest, 1.5f - 1e-4f);
    EXPECT_LE(fastest, 2 + 1e-4f);
    EXPECT_GT(fastest - slowest, 0.2f) << "speeds vary";
}

TEST_F(ParticleEffectTest, AFinishedEffectCanRemoveItsObject) {
    effect.loop = false;
    effect.duration = 0.2f;
    effect.lifetime = 0.3f;
    effect.bursts = {{0, 4}};
    effect.destroyWhenDone = true;
    effect.Play();
    // The handle can still be asked once the object is gone, unlike the fixture's plain
    // references, which must not be used after the removal.
    Ref<SceneObject> handle(&object);
    // At 0.25 s the 0.2 s cycle is over but the particles live until 0.3 s, so the object has to
    // wait for them. The ten further steps reach 0.75 s.
    Step(5, 0.05);
    EXPECT_TRUE(handle.IsAlive()) << "particles are still in flight";
    Step(10, 0.05);
    EXPECT_FALSE(handle.IsAlive());
}

class ParticleDrawTest : public salon_test::RenderTest {};

TEST_F(ParticleDrawTest, ParticlesAreDrawnAmongSpritesByTheirSortingOrder) {
    AddSprite("under", salon_test::SolidTexture(kBlue), {0, 0, 0}, 0).Object().SetLocalScale({4, 4, 1});
    AddSprite("over", salon_test::SolidTexture(kGreen), {-1, 0, 0}, 10).Object().SetLocalScale({2, 4, 1});
    auto& effect = SceneNow().CreateObject("burst").AddComponent<ParticleEffect>();
    effect.playOnEnable = false;
    effect.sprite = Sprite::FromTexture(salon_test::SolidTexture(Color::White()));
    effect.startColor = kRed;
    effect.startSpeed = 0;
    effect.startSize = 1; // 100 pixels
    effect.sortingOrder = 5;
    effect.fadeOut = false;
    effect.Emit(1);
    Step(1);
    auto capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    // The particle is 100 pixels wide around x = 640, so it spans 590 to 690. The probes at 620
    // and 670 both fall inside it, one where the green sprite also lies and one where only the
    // blue does, and 760 falls outside.
    EXPECT_EQ(At(*capture, 620, 360), Bytes(kGreen)) << "under the sprite of order 10";
    EXPECT_EQ(At(*capture, 670, 360), Bytes(kRed)) << "over the sprite of order 0";
    EXPECT_EQ(At(*capture, 760, 360), Bytes(kBlue)) << "outside the particle";

    effect.fadeOut = true;
    effect.lifetime = 1;
    // With the step already taken this makes 30 steps, 0.5 s of a 1 s life. Red at half strength
    // over blue gives about 128 of each.
    Step(29); // half its life
    capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_TRUE(salon_test::Near(At(*capture, 670, 360), {128, 0, 128, 255}, 6)) << At(*capture, 670, 360);
}

// A screen overlay (as a canvas is) that covers the whole screen in one colour.
class CoveringOverlay : public ScreenOverlay {
public:
    int order = 0;
    Color color;
    // Reads the field on each call, so a test can reorder the overlay while it is registered.
    int OverlayOrder() const override { return order; }
    void DrawOverlay(DrawContext& context) override {
        const float w = static_cast<float>(context.ScreenWidth()), h = static_cast<float>(context.ScreenHeight());
        context.FillQuad({{{0, 0}, {0, h}, {w, h}, {w, 0}}}, color);
    }
};

TEST_F(ParticleDrawTest, AnEffectOverTheCanvasDrawsAboveLowerOverlaysAtItsWorldPoint) {
    CoveringOverlay page;
    page.color = kBlue;
    Render().AddOverlay(&page);
    auto& effect = SceneNow().CreateObject("sparkle").AddComponent<ParticleEffect>();
    effect.playOnEnable = false;
    effect.sprite = Sprite::FromTexture(salon_test::SolidTexture(Color::White()));
    effect.startColor = kRed;
    effect.startSpeed = 0;
    effect.startSize = 1;
    effect.fadeOut = false;
    effect.sortingOrder = 5;
    effect.Object().SetPosition({1, 0, 0});
    effect.Emit(1);
    Step(1);
    auto capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    // World x = 1 lies 100 pixels right of the middle of the screen, hence 740.
    EXPECT_EQ(At(*capture, 740, 360), Bytes(kBlue)) << "in the world pass the page hides it";

    // Switched over the canvas while disabled, as a template sets it before the effect wakes.
    effect.Object().SetActive(false);
    effect.overCanvas = true;
    effect.Object().SetActive(true);
    effect.Emit(1);
    Step(1);
    capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(At(*capture, 740, 360), Bytes(kRed)) << "over the page, where the camera sees world x = 1";
    EXPECT_EQ(At(*capture, 640, 360), Bytes(kBlue));

    // Goes above the effect's order of 5. No step is needed, as the capture alone draws the new
    // order.
    page.order = 10;
    capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(At(*capture, 740, 360), Bytes(kBlue)) << "under an overlay of a higher order";

    Destroy(&effect.Object());
    Step(1);
    // Puts the page back below order 5, where an effect still registered would show red. At order
    // 10 the pixel would be blue either way and prove nothing.
    page.order = 0;
    capture = Render().CaptureScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(At(*capture, 740, 360), Bytes(kBlue)) << "a removed effect leaves the overlays";
    // The renderer was given a pointer to a local, so the page is taken off before it goes out of
    // scope.
    Render().RemoveOverlay(&page);
}

} // namespace
