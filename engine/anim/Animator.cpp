/*
 * Picks a state by index in Play or CrossFade and resets its clock; OnFrame then moves the clock
 * on and puts the matching frame on the object's SpriteRenderer. DrawWorld draws only the old
 * state of a fade, since the renderer already shows the new one. An index of -1 in current or
 * fadeFrom means no state, and FrameAt turns that into "no frame" for its callers.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double DeltaOf(const Component& component) {
    Scene* scene = component.Object().GetScene();
    return scene != nullptr ? scene->GetEngine().Time().deltaTime : 0.0;
}

} // namespace

int Animator::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(std::string_view state) const { return FindState(state) >= 0; }

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current >= 0 && static_cast<size_t>(current) < states.size() ? states[static_cast<size_t>(current)].name
                                                                         : none;
}

int Animator::FrameAt(int state, double time) const {
    if (state < 0 || static_cast<size_t>(state) >= states.size()) return -1;
    const AnimatorState& s = states[static_cast<size_t>(state)];
    const int count = static_cast<int>(s.frames.size());
    if (count == 0) return -1;
    if (!(s.frameRate > 0)) return 0;
    const double index = std::floor(time * static_cast<double>(s.frameRate));
    if (s.loop) return static_cast<int>(std::fmod(index, static_cast<double>(count)));
    return static_cast<int>(std::min(index, static_cast<double>(count - 1)));
}

int Animator::CurrentFrame() const { return std::max(FrameAt(current, currentTime), 0); }

// Turns true when the last frame starts to show, not when its time is over: 4 frames at 12 per
// second finish at 0.25 seconds.
bool Animator::IsFinished() const {
    if (current < 0 || static_cast<size_t>(current) >= states.size()) return false;
    const AnimatorState& s = states[static_cast<size_t>(current)];
    return !s.loop && !s.frames.empty() && CurrentFrame() == static_cast<int>(s.frames.size()) - 1;
}

void Animator::Play(std::string_view state) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator on \"" + Object().Path() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    EndFade();
    current = index;
    currentTime = 0;
    ShowCurrentFrame();
}

void Animator::CrossFade(std::string_view state, float seconds) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator on \"" + Object().Path() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    if (index == current) return;
    if (!(seconds > 0) || current < 0) {
        Play(state);
        return;
    }
    // The old state and its clock must be saved before current is overwritten. During a fade this
    // replaces the earlier one, so the state that was fading out vanishes at once.
    fadeFrom = current;
    fadeFromTime = currentTime;
    fadeElapsed = 0;
    fadeDuration = seconds;
    current = index;
    currentTime = 0;
    ShowCurrentFrame();
    if (IsActiveAndEnabled()) drawSlot.Attach(*this, *this);
}

void Animator::EndFade() {
    fadeFrom = -1;
    drawSlot.Detach(*this, *this);
}

void Animator::ShowCurrentFrame() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer == nullptr) {
        if (!reportedNoRenderer) {
            Log::Warning("Animator on \"" + Object().Path() + "\" has no SpriteRenderer to show its frames");
            reportedNoRenderer = true;
        }
        return;
    }
    const int frame = FrameAt(current, currentTime);
    if (frame < 0) return;
    const auto& sprite = states[static_cast<size_t>(current)].frames[static_cast<size_t>(frame)];
    if (renderer->sprite != sprite) renderer->sprite = sprite;
}

void Animator::OnFirstEnabled() {
    // A state chosen before the first run is kept instead of the default.
    if (current >= 0 || states.empty()) return;
    if (defaultState.empty()) Play(states.front().name);
    else Play(defaultState);
}

void Animator::OnFrame() {
    if (current < 0) return;
    // The fade runs on game time without the speed factor: at speed 2 a fade of 0.5 seconds still
    // takes 0.5 seconds, while both states' frames pass twice as fast.
    const double gameDelta = DeltaOf(*this);
    const double dt = gameDelta * static_cast<double>(speed);
    currentTime += dt;
    if (fadeFrom >= 0) {
        fadeFromTime += dt;
        fadeElapsed += gameDelta;
        if (fadeElapsed >= fadeDuration) EndFade();
    }
    ShowCurrentFrame();
}

// Leaves current and its clock alone, so the new state goes on from the same point when enabled
// again.
void Animator::OnDisabled() { EndFade(); }

int Animator::WorldSortingOrder() const {
    const auto* renderer = GetComponent<SpriteRenderer>();
    return renderer != nullptr ? renderer->sortingOrder : 0;
}

// Borrows the renderer's colour, material and flips so the old frame matches the new one beneath
// it. Alpha falls linearly: 0.125 seconds into a fade of 0.5, the old frame has 0.75 of the
// renderer's alpha.
void Animator::DrawWorld(DrawContext& context, const WorldView& view) {
    const auto* renderer = GetComponent<SpriteRenderer>();
    const int frame = FrameAt(fadeFrom, fadeFromTime);
    if (renderer == nullptr || !renderer->IsActiveAndEnabled() || frame < 0 || !(fadeDuration > 0)) return;
    const auto& sprite = states[static_cast<size_t>(fadeFrom)].frames[static_cast<size_t>(frame)];
    if (sprite == nullptr || sprite->GetTexture() == nullptr) return;
    Color tint = renderer->color;
    tint.a *= static_cast<float>(1.0 - std::clamp(fadeElapsed / fadeDuration, 0.0, 1.0));
    if (tint.a <= 0) return;
    const Affine& toWorld = Object().LocalToWorld();
    const auto corners = sprite->LocalCorners();
    ScreenQuad quad;
    for (size_t i = 0; i < corners.size(); ++i) quad.corners[i] = view.ToScreen(toWorld.TransformPoint(corners[i]));
    context.DrawSprite(*sprite, quad, tint, renderer->material.get(), renderer->flipX, renderer->flipY);
}

} // namespace engine
