/*
 * Builds the loading screen from child objects once, on creation, then on each frame sets the
 * width of just one of them, the bar's fill. The diamond and the dots are left to endless tweens
 * and need no code per frame. Load progress and time on screen come from the TransitionScene on
 * the same object. That component and the fill are held by Ref and looked up again each frame, so
 * the bar simply stops if either is gone.
 */
#include "frame/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/TransitionScene.h"
#include "base/ResourecesSearcher.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kBarHeight = 48;
constexpr float kBorder = 24; // the bar pictures keep 24 pixels at each end

// One point serves as both anchors, so size is a fixed size and position an offset from that point
// of the parent.
SceneObject& Part(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& object = parent.CreateChild(name);
    ui::RectTransform& rect = ui::RectTransform::On(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return object;
}

ui::Image& Picture(SceneObject& object, const char* sprite) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = ResourecesSearcher::Instance().GetSprite(sprite);
    image.raycastTarget = false;
    return image;
}

} // namespace

void LoadingScreen::OnCreated() {
    SceneObject& root = Object();
    ui::RectTransform::On(root);
    transition = GetComponent<TransitionScene>();

    SceneObject& background = root.CreateChild("background");
    ui::RectTransform::On(background).StretchToParent();
    Picture(background, "bg_common");

    SceneObject& diamond = Part(root, "diamond", {0.5f, 0.5f}, {0, 70}, {128, 128});
    Picture(diamond, "diamond");
    // The end point is worked out from the current place, so Part must have positioned the object
    // first.
    Tweens::MoveLocal(diamond, diamond.LocalPosition() + Vec3{0, 36, 0}, 0.45).SetLoops(-1, LoopType::Yoyo);
    Tweens::Rotate(diamond, 8, 0.9).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // The dots stand at x = -48, 0 and 48 and start 0, 0.15 and 0.3 s late, which makes them hop
    // in turn.
    for (int i = 0; i < 3; ++i) {
        SceneObject& dot = Part(root, "dot", {0.5f, 0.5f}, {-48.0f + 48.0f * static_cast<float>(i), -60}, {26, 26});
        Picture(dot, "btn_round");
        Tweens::MoveLocal(dot, dot.LocalPosition() + Vec3{0, 18, 0}, 0.3)
            .SetDelay(0.15 * i)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }

    SceneObject& track = Part(root, "bar", {0.5f, 0.5f}, {0, -150}, {trackWidth, kBarHeight});
    ui::Image& trackImage = Picture(track, "bar_track");
    trackImage.type = ui::Image::Type::Sliced;
    trackImage.borderLowerLeft = {kBorder, kBorder};
    trackImage.borderUpperRight = {kBorder, kBorder};

    SceneObject& fillObject = track.CreateChild("fill");
    ui::RectTransform& fillRect = ui::RectTransform::On(fillObject);
    // Anchor and pivot both sit at the middle of the left edge, so a wider fill grows to the right
    // only.
    fillRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.SetPivot({0, 0.5f});
    fillRect.SetAnchoredPosition({6, 0});
    fillRect.SetSize({kBarHeight - 12, kBarHeight - 12});
    ui::Image& fillImage = Picture(fillObject, "bar_fill");
    fillImage.type = ui::Image::Type::Sliced;
    fillImage.borderLowerLeft = {kBorder, kBorder};
    fillImage.borderUpperRight = {kBorder, kBorder};
    fill = &fillObject;
}

// The smaller share wins: progress 0.8 after 1.5 of the 3 seconds gives 0.5.
float LoadingScreen::BarTarget(float loadProgress, double secondsShown) {
    const auto byTime = static_cast<float>(std::max(0.0, secondsShown) / TransitionScene::kMinimumSeconds);
    return std::clamp(std::min(loadProgress, byTime), 0.0f, 1.0f);
}

void LoadingScreen::OnFrame() {
    SceneObject* fillObject = fill.Get();
    TransitionScene* screen = transition.Get();
    if (fillObject == nullptr || screen == nullptr || !screen->data) return;
    // The bar glides towards its target rather than jumping package by package.
    const float target = BarTarget(screen->data->progress, screen->deltaTime);
    // Closes a tenth of the gap in a frame of 1/60 s. The cap of 1 keeps a long frame from
    // overshooting the target.
    shownProgress += (target - shownProgress) * std::min(1.0f, static_cast<float>(Time::DeltaTime()) * 6.0f);
    const float inner = kBarHeight - 12;
    // Runs from 36, a square, at 0 through 292 at one half to 548 at 1, which leaves 6 free at
    // each end of the track.
    const float width = inner + (trackWidth - 12 - inner) * shownProgress;
    ui::RectTransform::On(*fillObject).SetSize({width, inner});
}
