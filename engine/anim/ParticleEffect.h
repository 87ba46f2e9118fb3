#pragma once

#include "engine/anim/WorldDrawerSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {

// A number of particles let out at once, this many seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

// Sprites let out from its object's position that fly, fall and fade in
// world space, in game time. Each particle is one sprite draw in the world
// pass, at the effect's sorting order; an effect set to draw over the canvas
// is drawn after the screen overlays of lower order instead.
class ParticleEffect : public Component, public WorldDrawer, public ScreenOverlay {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };

    std::shared_ptr<Sprite> sprite;
    // Plays when first run and each time it is enabled again.
    bool playOnEnable = true;
    // A cycle of `duration` seconds repeats while looping; otherwise the effect stops after one.
    bool loop = true;
    float duration = 1;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;       // seconds
    float startSpeed = 1;     // world units per second
    float speedVariation = 0; // 0 to 1: each particle starts up to this share slower
    float direction = 90;     // degrees from +x, counter-clockwise: 90 flies up
    float spread = 360;       // degrees: the width of the cone of start directions around `direction`
    float emitRadius = 0;     // particles start anywhere in this circle around the object
    Vec2 gravity;             // world units per second, per second
    float startSize = 0.2f;   // width in world units; the height keeps the sprite's shape
    Color startColor = Color::White();
    bool fadeOut = true;      // alpha falls to 0 over the lifetime
    int sortingOrder = 0;
    // Drawn in screen space after the canvases (overlays) of a lower sorting
    // order, through the main camera: a touch sparkle shows over the pages.
    bool overCanvas = false;
    int maxParticles = 500;
    // Destroys the object once a stopped effect has no particle left.
    bool destroyWhenDone = false;

    // Starts a cycle from the beginning (bursts at time 0 come with the next frame).
    void Play();
    // Lets no more particles out; those in flight live on.
    void Stop();
    // Removes every particle in flight.
    void Clear();
    // Lets out this many particles now.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    size_t ParticleCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }

    int WorldSortingOrder() const override { return sortingOrder; }
    void DrawWorld(DrawContext& context, const WorldView& view) override;
    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(DrawContext& context) override;

protected:
    void OnEnabled() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Advance(float dt);
    void EmitUntil(float from, float to);
    void DrawParticles(DrawContext& context, const WorldView& view);
    void AttachDrawing();
    void DetachDrawing();

    std::vector<Particle> particles;
    float cycleTime = 0;
    float emitDebt = 0;
    bool playing = false;
    bool everPlayed = false;
    bool started = false;
    WorldDrawerSlot drawSlot;
    bool overlayAttached = false;
    bool reportedNoSprite = false;
};

} // namespace engine
