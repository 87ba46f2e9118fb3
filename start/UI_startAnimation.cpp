#include "start/UI_startAnimation.h"

#include "ads/PluginManagerAD.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/EngineScenes.h"
#include "base/ResourcesManager.h"
#include "more/moreInfo.h"

#include <string>

using namespace engine;

namespace {

// One picture of the intro: the object's name, its common sprite, where it
// rests (canvas units from the centre), its size and its tint.
struct Piece {
    const char* name;
    const char* sprite;
    Vec2 at;
    Vec2 size;
    Color tint = {1, 1, 1, 1};
};

constexpr Piece kBackdrop{"bg", "bg_common", {0, 0}, {0, 0}};
constexpr Piece kRays{"rays", "intro_rays", {0, 70}, {500, 500}};
constexpr Piece kSun{"sun", "intro_sun", {0, 70}, {330, 330}};
constexpr Piece kDiamonds[] = {
    {"diamond_1", "diamond", {-330, -170}, {130, 130}},
    {"diamond_2", "diamond", {0, -245}, {150, 150}},
    {"diamond_3", "diamond", {330, -170}, {130, 130}},
};
constexpr Piece kSparkles[] = {
    {"sparkle_1", "spark_star", {-470, 200}, {70, 70}, {1, 0.93f, 0.55f, 1}},
    {"sparkle_2", "spark_star", {450, 230}, {90, 90}, {1, 0.78f, 0.88f, 1}},
    {"sparkle_3", "spark_heart", {-250, 260}, {56, 56}, {1, 0.62f, 0.78f, 1}},
    {"sparkle_4", "spark_star", {250, 285}, {60, 60}, {0.72f, 0.9f, 1, 1}},
    {"sparkle_5", "spark_heart", {520, -40}, {64, 64}, {1, 0.7f, 0.82f, 1}},
    {"sparkle_6", "spark_star", {-540, -60}, {80, 80}, {1, 0.95f, 0.6f, 1}},
    {"sparkle_7", "spark_star", {-160, -40}, {50, 50}, {1, 1, 1, 1}},
    {"sparkle_8", "spark_heart", {170, -30}, {50, 50}, {1, 0.66f, 0.8f, 1}},
};
// Off the top of a 720-unit-high canvas.
constexpr float kDropFrom = 620;

// A warm pink shows while the backdrop picture is still loading.
constexpr Color kBackdropColour{1, 0.91f, 0.95f, 1};

std::shared_ptr<Sprite> CommonSprite(const std::string& name) {
    ResourcesManager* manager = ResourcesManager::Instance();
    if (manager == nullptr) return nullptr;
    const auto* sprite = manager->commonSpritesMap.Get("Common/" + name);
    return sprite != nullptr ? *sprite : nullptr;
}

SceneObject& Add(SceneObject& parent, const Piece& piece) {
    SceneObject& object = parent.CreateChild(piece.name);
    auto& rect = ui::RectTransform::On(object);
    rect.SetSizeDelta(piece.size);
    rect.SetAnchoredPosition(piece.at);
    auto& image = object.AddComponent<ui::Image>();
    image.raycastTarget = false;
    // Not drawn until its sprite has arrived: a picture without one would be a plain block.
    image.color = {piece.tint.r, piece.tint.g, piece.tint.b, 0};
    return object;
}

} // namespace

void AddStartAnimation(Scene& scene) {
    // The catalogue download runs for the whole launch, beside the intro.
    scene.CreateObject("moreInfo").AddComponent<moreInfo>();
    SceneObject& canvas = AddCameraAndCanvas(scene);
    SceneObject& intro = canvas.CreateChild("StartAnimation");
    ui::RectTransform::On(intro).StretchToParent();
    intro.AddComponent<UI_startAnimation>();
}

void UI_startAnimation::OnFirstEnabled() {
    // Found now, so both are kept when the launch scene is left.
    ResourcesManager::Instance();
    PluginManagerAD::Instance();
    Build();
    StartRoutine(Run());
    StartRoutine(LoadStartPage());
    StartRoutine(Play());
}

Routine UI_startAnimation::Run() {
    co_await Wait(kBannerDelay);
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->HideBanner();
    co_await Wait(kStartDelay);
    ResourcesManager* manager = ResourcesManager::Instance();
    if (manager == nullptr) {
        Log::Error("UI_startAnimation: no ResourcesManager in the launch scene, so the game cannot start");
        co_return;
    }
    // Only a very slow read of the scene-information file holds the start back.
    if (!manager->isInitDone) {
        Ref<ResourcesManager> ref = manager;
        co_await Until([ref] { return !ref || ref.Get()->isInitDone; });
        manager = ref.Get();
        if (manager == nullptr) co_return;
    }
    started = true;
    manager->ChangeScene("start", false, false); // it goes on from the load ahead, if that began
}

Routine UI_startAnimation::LoadStartPage() {
    Ref<ResourcesManager> ref = ResourcesManager::Instance();
    co_await Until([ref] { return !ref || ref.Get()->isInitDone; });
    if (ref && !started) ref.Get()->LoadAhead("start");
}

void UI_startAnimation::PrepareOneSheet() {
    ResourcesManager* manager = ResourcesManager::Instance();
    RenderSystem* render = Engine::Current().Find<RenderSystem>();
    if (manager == nullptr || render == nullptr || manager->LoadingAhead().empty()) return;
    for (const auto& [name, texture] : manager->textureMap.Entries()) {
        if (!render->IsPrepared(*texture)) {
            render->Prepare(*texture);
            return;
        }
    }
}

void UI_startAnimation::Build() {
    SceneObject& root = Object();
    SceneObject& backdrop = Add(root, kBackdrop);
    ui::RectTransform::On(backdrop).StretchToParent();
    backdrop.GetComponent<ui::Image>()->color = kBackdropColour;
    Add(root, kRays).SetLocalScale({0, 0, 1});
    Add(root, kSun);
    ui::RectTransform::On(*root.Find(kSun.name)).SetAnchoredPosition({kSun.at.x, kDropFrom});
    for (const Piece& piece : kDiamonds) Add(root, piece).SetLocalScale({0, 0, 1});
    for (const Piece& piece : kSparkles) Add(root, piece).SetLocalScale({0, 0, 1});
    dressed = DressPictures();
}

void UI_startAnimation::OnFrame() {
    if (!dressed) dressed = DressPictures();
    PrepareOneSheet();
}

bool UI_startAnimation::DressPictures() {
    bool all = true;
    auto dress = [&](const Piece& piece) {
        SceneObject* object = Object().Find(piece.name);
        auto* image = object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
        if (image == nullptr || image->sprite) return;
        if (auto sprite = CommonSprite(piece.sprite)) {
            image->sprite = sprite;
            image->preserveAspect = object->Name() != kBackdrop.name;
            image->color = piece.tint;
        } else {
            all = false;
        }
    };
    dress(kBackdrop);
    dress(kRays);
    dress(kSun);
    for (const Piece& piece : kDiamonds) dress(piece);
    for (const Piece& piece : kSparkles) dress(piece);
    return all;
}

Routine UI_startAnimation::Play() {
    SceneObject& root = Object();
    AudioPlayer& audio = AudioPlayer::Instance();
    co_await Wait(0.1);

    // The sun drops in and bounces, its rays open up behind it and keep turning.
    SceneObject& sun = *root.Find(kSun.name);
    Tweens::AnchorPos(ui::RectTransform::On(sun), kSun.at, 1.0).SetEase(Ease::OutBounce);
    co_await Wait(0.36);
    audio.PlaySound("pass_ball1");
    SceneObject& rays = *root.Find(kRays.name);
    Tweens::Scale(rays, 1.0f, 0.6).SetEase(Ease::OutBack);
    Tweens::Rotate(rays, -360, 8).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    co_await Wait(0.64);

    // Diamonds pop up one after another.
    for (const Piece& piece : kDiamonds) {
        Tweens::Scale(*root.Find(piece.name), 1.0f, 0.4).SetEase(Ease::OutBack);
        audio.PlaySound("pass_ball2", 0.8f);
        co_await Wait(0.22);
    }
    audio.PlaySound("girl_laugh");

    // Sparkles twinkle on, each in its own rhythm, to a rising run.
    audio.PlaySound("loading", 0.8f);
    int n = 0;
    for (const Piece& piece : kSparkles) {
        SceneObject& sparkle = *root.Find(piece.name);
        Tweens::Scale(sparkle, 1.0f, 0.35).SetEase(Ease::OutBack).SetDelay(0.07 * n);
        Tweens::Rotate(sparkle, n % 2 == 0 ? 25.0f : -25.0f, 0.5 + 0.06 * n)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        ++n;
    }
    co_await Wait(0.8);

    // A happy little hop of the sun and the diamonds before the start page, and a laugh.
    audio.PlaySound("boy_laugh", 0.8f);
    Tweens::Scale(sun, 1.1f, 0.25).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo);
    for (const Piece& piece : kDiamonds) {
        Tweens::Scale(*root.Find(piece.name), 1.15f, 0.25).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo);
    }
}

void UI_startAnimation::OnDestroyed() {
    AudioPlayer& audio = AudioPlayer::Instance();
    for (const char* sound : kSounds) audio.StopSound(sound);
}
