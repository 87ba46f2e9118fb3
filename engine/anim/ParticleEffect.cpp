/*
 * Keeps a list of particles that OnFrame ages, moves and refills, and draws them as sprite quads
 * either in the world pass or as a screen overlay. Advance moves the existing particles first,
 * then walks the cycle clock, letting out bursts and the steady flow through Emit. Both drawing
 * routes end in DrawParticles and differ in how world points become screen points.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Lower limit for a cycle in seconds. With a duration of 0 the steps in Advance would have no
// length and its loop would not end.
constexpr float kShortestCycle = 0.01f;

Engine* EngineOf(const Component& component) {
    Scene* scene = component.Object().GetScene();
    return scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
}

} // namespace

void ParticleEffect::Play() {
    playing = true;
    everPlayed = true;
    cycleTime = 0;
    emitDebt = 0;
}

void ParticleEffect::Stop() { playing = false; }

void ParticleEffect::Clear() { particles.clear(); }

// Positions are stored in world space, so particles do not follow the object afterwards. Once
// maxParticles are in flight the rest of the count is dropped, not queued.
void ParticleEffect::Emit(int count) {
    const Vec2 origin = Object().Position().XY();
    const size_t room = maxParticles > 0 ? static_cast<size_t>(maxParticles) : 0;
    for (int i = 0; i < count && particles.size() < room; ++i) {
        // Half the spread lies on each side: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (direction + (Random::Value() - 0.5f) * spread) * kDegToRad;
        Particle p;
        p.position = origin;
        if (emitRadius > 0) {
            // The square root spreads the start points evenly over the disc.
            const float r = emitRadius * std::sqrt(Random::Value());
            const float around = Random::Value() * 2 * kPi;
            p.position += Vec2{std::cos(around), std::sin(around)} * r;
        }
        const float speed = startSpeed * (1 - Clamp01(speedVariation) * Random::Value());
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particles.push_back(p);
    }
}

// Takes in from but not to, so a burst on the border of two steps comes once. A burst timed at or
// past the end of the cycle never comes.
void ParticleEffect::EmitUntil(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    if (emissionRate > 0) {
        // Carries the fraction of a particle over to later frames: at 10 per second and steps of
        // 0.016, the debt reaches 1.12 on the seventh step, lets one out and keeps 0.12.
        emitDebt += emissionRate * (to - from);
        const float whole = std::floor(emitDebt);
        emitDebt -= whole;
        Emit(static_cast<int>(whole));
    }
}

void ParticleEffect::Advance(float dt) {
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= lifetime) {
            // Fills the gap with the last particle, so i stays put for it to get its turn. Removal
            // does not keep the drawing order.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    const float cycle = std::max(duration, kShortestCycle);
    float remaining = dt;
    while (playing && remaining > 0) {
        // Cuts the frame at the end of a cycle: with a duration of 1, a clock at 0.9 and dt 0.3,
        // it covers 0.9 to 1, then 0 to 0.2, so bursts at time 0 come again.
        const float step = std::min(remaining, cycle - cycleTime);
        EmitUntil(cycleTime, cycleTime + step);
        cycleTime += step;
        remaining -= step;
        if (cycleTime >= cycle) {
            cycleTime = 0;
            if (!loop) playing = false;
        }
    }
}

void ParticleEffect::AttachDrawing() {
    // Read only on enabling; a change to overCanvas takes effect the next time the effect is
    // enabled.
    if (!overCanvas) {
        drawSlot.Attach(*this, *this);
        return;
    }
    if (overlayAttached) return;
    if (Engine* engine = EngineOf(*this)) {
        engine->Get<RenderSystem>().AddOverlay(this);
        overlayAttached = true;
    }
}

void ParticleEffect::DetachDrawing() {
    drawSlot.Detach(*this, *this);
    // The flag decides, not overCanvas, which may have changed since the overlay was added.
    if (!overlayAttached) return;
    overlayAttached = false;
    Engine* engine = EngineOf(*this);
    if (RenderSystem* render = engine != nullptr ? engine->Find<RenderSystem>() : nullptr) render->RemoveOverlay(this);
}

void ParticleEffect::OnEnabled() {
    AttachDrawing();
    // The first time waits for OnFirstEnabled, so settings made right after AddComponent count.
    if (playOnEnable && started) Play();
}

void ParticleEffect::OnFirstEnabled() {
    started = true;
    if (playOnEnable) Play();
}

void ParticleEffect::OnFrame() {
    Scene* scene = Object().GetScene();
    const double dt = scene != nullptr ? scene->GetEngine().Time().deltaTime : 0.0;
    if (dt > 0) Advance(static_cast<float>(dt));
    // everPlayed keeps an effect that waits for its first Play from destroying its object.
    if (destroyWhenDone && everPlayed && !playing && particles.empty()) Destroy(&Object());
}

void ParticleEffect::OnDisabled() {
    DetachDrawing();
    playing = false;
    particles.clear();
}

void ParticleEffect::DrawWorld(DrawContext& context, const WorldView& view) { DrawParticles(context, view); }

void ParticleEffect::DrawOverlay(DrawContext& context) {
    // The world as the main camera maps it; without one, world units are screen pixels (as on the canvas).
    WorldView view{1, {0, 0}};
    if (const Camera* camera = Camera::Main(); camera != nullptr && camera->UnitsPerPixel() > 0) {
        view.pixelsPerUnit = 1 / camera->UnitsPerPixel();
        view.offset = camera->WorldToScreenPoint({0, 0, 0}).XY();
    }
    DrawParticles(context, view);
}

void ParticleEffect::DrawParticles(DrawContext& context, const WorldView& view) {
    if (particles.empty()) return;
    if (sprite == nullptr || sprite->GetTexture() == nullptr) {
        if (!reportedNoSprite) {
            Log::Warning("ParticleEffect on \"" + Object().Path() + "\" has no sprite; it draws nothing");
            reportedNoSprite = true;
        }
        return;
    }
    const Vec2 pixels = sprite->PixelSize();
    const float halfWidth = startSize * 0.5f * view.pixelsPerUnit;
    // Keeps the sprite's proportions: 64 by 32 pixels, size 0.2 and 100 pixels per unit give half
    // extents of 10 and 5. A sprite without width is drawn square.
    const float halfHeight = pixels.x > 0 ? halfWidth * pixels.y / pixels.x : halfWidth;
    const float right = static_cast<float>(context.ScreenWidth()), top = static_cast<float>(context.ScreenHeight());
    for (const Particle& p : particles) {
        Color tint = startColor;
        if (fadeOut && lifetime > 0) tint.a *= 1 - p.age / lifetime;
        if (tint.a <= 0) continue;
        const Vec2 c = view.ToScreen(Vec3(p.position));
        if (c.x + halfWidth <= 0 || c.y + halfHeight <= 0 || c.x - halfWidth >= right || c.y - halfHeight >= top) {
            continue;
        }
        const ScreenQuad quad{{{c.x - halfWidth, c.y - halfHeight},
                               {c.x - halfWidth, c.y + halfHeight},
                               {c.x + halfWidth, c.y + halfHeight},
                               {c.x + halfWidth, c.y - halfHeight}}};
        context.DrawSprite(*sprite, quad, tint);
    }
}

} // namespace engine
