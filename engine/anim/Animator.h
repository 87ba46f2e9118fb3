#pragma once

#include "engine/anim/WorldDrawerSlot.h"
#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;

// One named animation: sprite frames shown at a frame rate, once or looping.
struct AnimatorState {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frameRate = 12;
    bool loop = true;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Field("name", &AnimatorState::name)
            .Field("frames", &AnimatorState::frames)
            .Field("frameRate", &AnimatorState::frameRate)
            .Field("loop", &AnimatorState::loop);
    }
};

// Plays named states on the sprite renderer of its object, in game time.
// A cross-fade switches the renderer to the new state at once and draws the
// old state's frame over it, fading out, until the time is up.
class Animator : public Component, public WorldDrawer {
public:
    std::vector<AnimatorState> states;
    // Played when the animator first runs; the first state when empty.
    std::string defaultState;
    // Multiplies the frame rates.
    float speed = 1;

    // Plays the state from its first frame; a missing state logs one line and changes nothing.
    void Play(std::string_view state);
    // Fades from what shows now to the state over `seconds` (at once for 0);
    // the current state already, or a missing one (logged), changes nothing.
    void CrossFade(std::string_view state, float seconds);
    // The state playing (the one faded to, during a fade); empty before any.
    const std::string& CurrentState() const;
    bool HasState(std::string_view state) const;
    bool IsFading() const { return fadeFrom >= 0; }
    // Index of the current state's frame shown now.
    int CurrentFrame() const;
    // True once a state that does not loop has reached its last frame.
    bool IsFinished() const;

    int WorldSortingOrder() const override;
    void DrawWorld(DrawContext& context, const WorldView& view) override;

protected:
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    int FindState(std::string_view state) const;
    int FrameAt(int state, double time) const;
    void ShowCurrentFrame();
    void EndFade();

    int current = -1;
    double currentTime = 0;
    int fadeFrom = -1;
    double fadeFromTime = 0;
    double fadeElapsed = 0;
    double fadeDuration = 0;
    WorldDrawerSlot drawSlot;
    bool reportedNoRenderer = false;
};

} // namespace engine
