/*
 * Shows a drawn hand that demonstrates the next move once the screen has gone untouched for a
 * while. OnFrame is the driver: it tracks the last touch, asks nextMove for a move when the idle
 * time is over, and then poses the hand each frame until a touch or a covered target ends the
 * showing. Show records the move, Build prepares the pictures, and Pose computes the whole look
 * from the elapsed time alone. The free functions above find control centres and decide whether a
 * finger could reach them.
 */
#include "frame/IdleHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "base/ResourecesSearcher.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The hand's picture is 120 × 150 with the tip of its finger 50 px from the left, 8 px from the top.
constexpr Vec2 kHandSize{96, 120};
// As a pivot this counts from the bottom left, so 8 px from the top becomes 1 - 8/150, about
// 0.947. With the pivot on the fingertip, SetPosition places the tip itself and scaling leaves it
// where it is.
constexpr Vec2 kFingertip{50.0f / 120, 1 - 8.0f / 150};

// Clamping lets callers pass times before a step begins or after it ends: a negative t gives 0,
// one above 1 gives 1, and 0.25 gives about 0.156.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Vec2 Lerp(Vec2 a, Vec2 b, double t) {
    const float f = static_cast<float>(t);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Climbs from the hit object through its parents, so touching a label inside a button counts as
// touching the button. A null hit gives false.
bool IsSelfOrInside(const SceneObject* hit, const SceneObject& target) {
    for (const SceneObject* at = hit; at != nullptr; at = at->Parent())
        if (at == &target) return true;
    return false;
}

void SetAlpha(SceneObject* object, float alpha) {
    if (auto* image = object != nullptr ? object->GetComponent<ui::Image>() : nullptr) image->color.a = alpha;
}

} // namespace

HintMove HintMove::Tap(Vec2 at, SceneObject* button) {
    HintMove move;
    move.kind = Kind::Tap;
    move.from = move.to = at;
    move.target = button;
    return move;
}

HintMove HintMove::Drag(Vec2 from, Vec2 to, SceneObject* target) {
    HintMove move;
    move.kind = Kind::Drag;
    move.from = from;
    move.to = to;
    move.target = target;
    return move;
}

std::optional<Vec2> ScreenCentreOf(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return std::nullopt;
    if (object.GetComponent<ui::RectTransform>() != nullptr) {
        const ui::Canvas* canvas = ui::Canvas::Of(object);
        if (canvas == nullptr) return std::nullopt;
        // The midpoint of two opposite corners is the centre whatever the pivot, which the
        // object's own position would not be.
        const auto corners = ui::RectTransform::On(const_cast<SceneObject&>(object)).GetWorldCorners();
        const Vec2 a = canvas->WorldToScreen(corners[0]);
        const Vec2 b = canvas->WorldToScreen(corners[2]);
        return Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return std::nullopt;
    // Without a sprite there are no bounds to centre on, so the object's position stands in.
    Vec3 world = object.Position();
    if (const auto* renderer = object.GetComponent<SpriteRenderer>(); renderer != nullptr && renderer->sprite)
        world = renderer->GetBounds().center;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return Vec2{screen.x, screen.y};
}

std::optional<HintMove> TapHintOn(SceneObject* button) {
    if (button == nullptr) return std::nullopt;
    const auto at = ScreenCentreOf(*button);
    if (!at) return std::nullopt;
    return HintMove::Tap(*at, button);
}

std::optional<HintMove> PanelButtonHint(SceneObject& panel) {
    std::vector<std::string> due;
    if (SceneObject* page = panel.Find("shotPage"); page != nullptr && page->ActiveInHierarchy()) {
        SceneObject* save = page->Find("SaveBtn");
        const auto* button = save != nullptr ? save->GetComponent<ui::Button>() : nullptr;
        // A missing save button is treated like a disabled one: the hint moves on to closing the
        // page.
        due = {button != nullptr && button->interactable ? "shotPage/SaveBtn" : "shotPage/QuitBtn"};
    } else {
        due = {"CamBtn", "SaveBtn"};
    }
    for (const std::string& path : due) {
        auto move = TapHintOn(panel.Find(path));
        // A button that is hidden or covered is passed over, so the save button gets its turn when
        // the camera button cannot be touched.
        if (move && HintTouchable(*move)) return move;
    }
    return std::nullopt;
}

void IdleHint::Show(HintMove move) {
    // The move is stored first because Build and Pose both read it. Pose(0) then sets the hand
    // fully transparent at its start, so it does not flash up in the pose of an earlier showing.
    shown = std::move(move);
    shownAt = Engine::Current().Time().unscaledTime;
    Build();
    Pose(0);
}

void IdleHint::Hide() {
    // The objects are only switched off, so the next Show can use them again.
    shown.reset();
    if (SceneObject* h = hand.Get()) h->SetActive(false);
    if (SceneObject* g = ghost.Get()) g->SetActive(false);
}

void IdleHint::OnDisabled() { Hide(); }

void IdleHint::OnDestroyed() {
    // Both pictures are children of the panel's object, so they would stay behind if this
    // component alone were removed.
    if (SceneObject* h = hand.Get()) Destroy(h);
    if (SceneObject* g = ghost.Get()) Destroy(g);
}

bool HintTouchable(const HintMove& move) {
    ui::EventSystem* events = ui::EventSystem::Find();
    if (events == nullptr) return false;
    // Off the screen (a list's items scrolled away, a shelf's next page) is out of reach.
    const RenderSystem& screen = RenderSystem::Get();
    for (Vec2 point : {move.from, move.to})
        if (point.x < 0 || point.y < 0 || point.x > screen.ScreenWidth() || point.y > screen.ScreenHeight()) return false;
    // Only the start is tested for what lies there; the end of a drag merely has to be on the
    // screen.
    const ui::Widget* hit = events->Raycast(move.from);
    // A panel control must be what a finger there touches; a picture of the play area must
    // have nothing of the panels over it.
    if (const SceneObject* target = move.target.Get()) return hit != nullptr && IsSelfOrInside(&hit->Object(), *target);
    return hit == nullptr;
}

void IdleHint::Build() {
    if (!hand) {
        auto sprite = ResourecesSearcher::Instance().GetSprite(kHandSprite);
        // The hand stays unset, so Pose does nothing and the next Show tries the lookup again.
        if (!sprite) return; // the searcher has logged it
        SceneObject& ghostObject = Object().CreateChild("HintGhost");
        auto& ghostImage = ghostObject.AddComponent<ui::Image>();
        ghostImage.raycastTarget = false;
        ghostImage.preserveAspect = true;
        ghost = &ghostObject;
        SceneObject& handObject = Object().CreateChild(kHandName);
        ui::RectTransform& rect = ui::RectTransform::On(handObject);
        rect.SetPivot(kFingertip);
        rect.SetSize(kHandSize);
        auto& image = handObject.AddComponent<ui::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        hand = &handObject;
    }
    SceneObject* h = hand.Get();
    SceneObject* g = ghost.Get();
    // Over everything else of the panel, the hand over the tool it carries.
    g->SetAsLastSibling();
    h->SetAsLastSibling();
    h->SetActive(true);
    const bool carries = shown && shown->kind == HintMove::Kind::Drag && shown->carried;
    g->SetActive(carries);
    if (carries) {
        const ui::Canvas* canvas = ui::Canvas::Of(Object());
        // The carried size is in screen pixels but SetSize takes canvas units: 90 px at a scale
        // factor of 1.5 become 60. Falling back to 1 avoids dividing by zero.
        const float scale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
        g->GetComponent<ui::Image>()->sprite = shown->carried;
        ui::RectTransform::On(*g).SetSize({shown->carriedSize.x / scale, shown->carriedSize.y / scale});
    }
}

// Where the fingertip is, how pressed the hand looks and how much it shows, at t seconds into a showing.
void IdleHint::Pose(double t) {
    SceneObject* h = hand.Get();
    const ui::Canvas* canvas = ui::Canvas::Of(Object());
    if (h == nullptr || canvas == nullptr || !shown) return;
    const HintMove& move = *shown;
    float alpha = 1, press = 0, ghostAlpha = 0;
    Vec2 at = move.from;
    const double fadeIn = Smooth(t / 0.3);
    if (move.kind == HintMove::Kind::Drag) {
        // Appear, press on the tool, carry it to its place, lift, fade, rest.
        alpha = static_cast<float>(t < 2.0 ? fadeIn : 1 - Smooth((t - 2.0) / 0.4));
        press = static_cast<float>(t < 1.7 ? Smooth((t - 0.3) / 0.2) : 1 - Smooth((t - 1.7) / 0.3));
        // The carry runs from 0.5 to 1.7 s, after the press is complete and before the lift
        // begins. At 1.1 s the fraction is 0.5, and the hand is halfway.
        at = Lerp(move.from, move.to, Smooth((t - 0.5) / 1.2));
        ghostAlpha = static_cast<float>(0.7 * (t < 1.7 ? Smooth((t - 0.3) / 0.2) : 1 - Smooth((t - 1.7) / 0.3)));
    } else {
        // Come in from below and to the right, tap twice, fade, rest.
        alpha = static_cast<float>(t < 1.3 ? fadeIn : 1 - Smooth((t - 1.3) / 0.4));
        const Vec2 start{move.from.x + 40, move.from.y + 50};
        at = Lerp(start, move.from, fadeIn);
        // Each tap is half a sine wave lasting 0.5 s, so the press peaks at 0.55 and 1.05 s and is
        // back near zero where the second tap takes over at 0.8 s.
        for (double down : {0.3, 0.8}) {
            if (t >= down && t < down + 0.5) press = static_cast<float>(std::sin((t - down) / 0.5 * 3.14159265));
        }
    }
    // Keeps the hand invisible for the rest of the cycle, from 2.4 s to 3.0 s.
    if (t >= 2.4) alpha = 0;
    fingertip = at;
    h->SetPosition(canvas->ScreenToWorld(at));
    // A full press shrinks the hand to 0.85 of its size.
    const float scale = 1 - 0.15f * press;
    h->SetLocalScale({scale, scale, 1});
    SetAlpha(h, alpha);
    if (SceneObject* g = ghost.Get(); g != nullptr && g->ActiveSelf()) {
        g->SetPosition(canvas->ScreenToWorld(at));
        SetAlpha(g, ghostAlpha);
    }
}

double IdleHint::Phase() const {
    // The remainder makes the showing repeat: 7.5 s after the start is 1.5 s into the third cycle.
    return shown ? std::fmod(Engine::Current().Time().unscaledTime - shownAt, kCycleSeconds) : -1;
}

bool IdleHint::AtItsClearest() const {
    if (!shown || !hand || !hand->ActiveInHierarchy()) return false;
    const double t = Phase();
    // For a drag this window lies inside the carry; for a tap it begins after the fade-in and
    // includes the first press's peak at 0.55 s.
    return shown->kind == HintMove::Kind::Drag ? t >= 0.9 && t <= 1.4 : t >= 0.35 && t <= 0.6;
}

void IdleHint::OnFrame() {
    const double now = Engine::Current().Time().unscaledTime;
    const Input& input = Input::Get();
    // A negative idleSince marks the first frame, from which the idle time starts to count. A held
    // pointer restarts it every frame, so a long press is not idling.
    if (idleSince < 0 || input.PointerWentDown() || input.PointerHeld()) {
        idleSince = now;
        // The first touch ends the showing; the next one comes after the next idle spell.
        if (shown) Hide();
        return;
    }
    if (shown) {
        // Something came over what the hand points at: it goes, and comes again once idle anew.
        if (!HintTouchable(*shown)) {
            Hide();
            idleSince = now;
            return;
        }
        Pose(std::fmod(now - shownAt, kCycleSeconds));
        return;
    }
    // The idle start is not reset when no move is due or the move is out of reach, so nextMove is
    // asked again every frame and the hand appears as soon as one fits.
    if (now - idleSince < kIdleSeconds || !nextMove) return;
    std::optional<HintMove> move = nextMove();
    if (!move || !HintTouchable(*move)) return;
    Log::Debug("IdleHint: the hand shows the next move");
    Show(std::move(*move));
}
