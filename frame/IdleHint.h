#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class SceneObject;
}

// The move a drawn hand shows a child who cannot read yet: a tap on a button, or a tool (or
// item) lifted and dragged to its place on the model. Points are screen pixels. `target` is
// the button, the list or the panel control the hand starts on, or none for a picture of the
// play area; the hand shows only while a finger there would touch that (so never over an
// advert, a page or the gate).
struct HintMove {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    engine::Vec2 from;
    engine::Vec2 to;
    engine::Ref<engine::SceneObject> target;
    std::shared_ptr<engine::Sprite> carried; // a ghost of the tool the hand lifts, or none
    engine::Vec2 carriedSize;                 // its size on the screen, in pixels

    static HintMove Tap(engine::Vec2 at, engine::SceneObject* button);
    static HintMove Drag(engine::Vec2 from, engine::Vec2 to, engine::SceneObject* target = nullptr);
};

// The centre of a panel control on the screen, or of a picture of the play area; none when it
// is not shown.
std::optional<engine::Vec2> ScreenCentreOf(const engine::SceneObject& object);
// A tap on a panel control, at its centre; none when it is hidden.
std::optional<HintMove> TapHintOn(engine::SceneObject* button);

// Whether a finger at the move's start would touch what the hand points at (nothing of the
// panels over a picture of the play area; the control itself for a panel's).
bool HintTouchable(const HintMove& move);
// The buttons every play panel has, in the order a child needs them: on the photo page its
// save, then its close; else the camera, else the save (the next) button. None when none shows.
std::optional<HintMove> PanelButtonHint(engine::SceneObject& panel);

// On a panel: once no finger has touched the screen for kIdleSeconds, the hand shows the move
// `nextMove` gives (none: nothing is due), over and over, until the next touch; after the next
// idle spell it comes again. `Show` plays a move at once, as the answer to a touch.
class IdleHint : public engine::Component {
public:
    static constexpr double kIdleSeconds = 6;
    static constexpr const char* kHandName = "HintHand";
    static constexpr const char* kHandSprite = "hint_hand";
    // One showing of a move: appear, press, go (or tap twice), lift, fade; then a pause.
    static constexpr double kCycleSeconds = 3.0;

    std::function<std::optional<HintMove>()> nextMove;

    void Show(HintMove move);
    void Hide();
    bool IsShowing() const { return shown.has_value(); }
    const std::optional<HintMove>& Shown() const { return shown; }
    // The hand's object while it shows, and where its fingertip is on the screen now.
    engine::SceneObject* Hand() const { return hand.Get(); }
    engine::Vec2 FingertipNow() const { return fingertip; }
    // Seconds into the current showing (-1: none), and whether the hand is in full view on its
    // way (for a picture of it).
    double Phase() const;
    bool AtItsClearest() const;

protected:
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Build();
    void Pose(double t);

    engine::Ref<engine::SceneObject> hand, ghost;
    std::optional<HintMove> shown;
    double idleSince = -1; // unscaled time of the last touch; -1 before the first frame
    double shownAt = 0;
    engine::Vec2 fingertip;
};
