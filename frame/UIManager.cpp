/*
 * Copies templates into the running scene: pages under a canvas by way of Place, particles by way
 * of the longer ShowParticle3D. Particles and the shutter flash remove themselves later, through a
 * Ref that yields nothing if the object has already gone. The rating prompt combines a visit count
 * kept in memory with a flag and a last time kept in the platform's key-value store.
 */
#include "frame/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/content/ContentReport.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "base/ResourecesSearcher.h"
#include "base/ScheduleManager.h"
#include "base/StoredTime.h"

using namespace engine;

namespace {

// Process-wide: the program configures the store once, before it makes any engine.
ResourceStore*& ConfiguredStore() {
    // Handed out by reference, so Configure writes the very pointer that Store reads; while it is
    // null, Store falls back to the built-in resources.
    static ResourceStore* store = nullptr;
    return store;
}

// Removes the object after the particles' life, unless something else already did.
void DestroyLater(SceneObject& object) {
    Ref<SceneObject> ref = &object;
    ScheduleManager::Schedule([ref] {
        if (SceneObject* alive = ref.Get()) Destroy(alive);
    }, UIManager::kParticleLife, false, 1);
}

} // namespace

const char* const UIManager::kCelebrations[4] = {"blin1", "BlinHeart", "BlinStar", "boomstar"};

void UIManager::Configure(ResourceStore* store) { ConfiguredStore() = store; }

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

ResourceStore& UIManager::Store() {
    if (ResourceStore* store = ConfiguredStore()) return *store;
    return BuiltInResources::Store();
}

// The copy is made without a parent, then named, activated and, if asked, refreshed before it goes
// under the canvas. A null canvas, an unknown template or a failed copy gives null. An empty
// cloneName leaves the copy's name as it is.
SceneObject* UIManager::Place(const std::string& templateName, const std::string& cloneName, SceneObject* canvas,
                              bool anchorToCentre, bool refreshText) {
    if (canvas == nullptr) return nullptr;
    auto page = ResourecesSearcher::Instance().GetCommonObject(templateName);
    if (!page) return nullptr;
    SearcherAssets assets;
    SceneObject* clone = Instantiate(*page, nullptr, assets);
    if (clone == nullptr) return nullptr;
    if (!cloneName.empty()) clone->SetName(cloneName);
    clone->SetActive(true);
    ui::HoldPresses(*clone, kPageSettleSeconds);
    if (refreshText) SendMessage(*clone, "RefreshText");
    clone->SetParent(canvas, true);
    // Scale, offsets and position are relative to the parent, so they are set only once the canvas
    // is the parent.
    clone->SetLocalScale({1, 1, 1});
    ui::RectTransform& rect = ui::RectTransform::On(*clone);
    rect.SetOffsets({0, 0}, {0, 0});
    // Centres the anchored position and flattens z to 0, while x and y keep what the layout has
    // just given them.
    if (anchorToCentre) {
        rect.SetAnchoredPosition({0, 0});
        Vec3 local = clone->LocalPosition();
        clone->SetLocalPosition({local.x, local.y, 0});
    }
    // Laid out as it opens, so what it shows stretched is resampled before its first frame.
    ui::Canvas::PrepareCopiesOf(*clone);
    return clone;
}

// The gate is the one page that asks for RefreshText. Like the settings page, it keeps the copy's
// own name and skips the centring.
SceneObject* UIManager::ShowParentalGate(SceneObject* canvas) { return Place("ParentalGate", "", canvas, false, true); }

SceneObject* UIManager::ShowGameSetting(SceneObject* canvas) { return Place("GameSetting", "", canvas, false); }

SceneObject* UIManager::ShowEvalute(SceneObject* canvas) { return Place("Evalute", "Evalute", canvas, true); }

SceneObject* UIManager::ShowDaily(SceneObject* canvas) { return Place("dailybonus", "dailybonus", canvas, true); }

SceneObject* UIManager::ShowTipPage(SceneObject* canvas) { return Place("TipPage", "TipPage", canvas, true); }

SceneObject* UIManager::ShowADPage(SceneObject* canvas) { return Place("ADPage", "ADPage", canvas, true); }

SceneObject* UIManager::ShowChoicePage(SceneObject* canvas) { return Place("ChoicePage", "ChoicePage", canvas, true); }

SceneObject* UIManager::ShowPhotoPage(SceneObject* canvas) { return Place("PhotoPage", "PhotoPage", canvas, true); }

SceneObject* UIManager::ShowShot(SceneObject* canvas) {
    SceneObject* shot = Place("shot", "shot", canvas, true);
    if (shot == nullptr) return nullptr;
    auto* image = shot->GetComponent<ui::Image>();
    // Without an image there is no fade, and so no completion to remove the object; it is
    // destroyed here instead.
    if (image == nullptr) {
        Log::Warning("UIManager: the shutter flash \"shot\" has no image");
        Destroy(shot);
        return nullptr;
    }
    Ref<SceneObject> ref = shot;
    Tweens::Fade(*image, 0, 0.5).OnComplete([ref] {
        if (SceneObject* alive = ref.Get()) Destroy(alive);
    });
    return shot;
}

SceneObject* UIManager::ShowParticle3D(Vec3 pos) {
    // Steps before it picks, so a new manager starts with index 1, "BlinHeart", and reaches
    // "blin1" on the fourth call.
    particleNum = (particleNum + 1) % 4;
    return ShowParticle3D(nullptr, pos, std::string(kParticleFolder) + kCelebrations[particleNum]);
}

// Position and scale are local to parent; without a parent, pos is a place in the world. A
// template that cannot be loaded goes into the content report and gives null.
SceneObject* UIManager::ShowParticle3D(SceneObject* parent, Vec3 pos, const std::string& path) {
    auto effect = Store().LoadTemplate(path);
    if (!effect) {
        ContentReport::Missing(ContentReport::Kind::Template, path);
        return nullptr;
    }
    SearcherAssets assets;
    SceneObject* clone = Instantiate(*effect, parent, assets);
    if (clone == nullptr) return nullptr;
    clone->SetLocalPosition(pos);
    clone->SetLocalScale({1, 1, 1});
    DestroyLater(*clone);
    return clone;
}

bool UIManager::CalculateTime(const std::string& time) const {
    if (time.empty()) return true;
    auto then = StoredTime::Parse(time);
    // An unreadable time counts as due, so a damaged entry cannot hold the prompt back for good.
    if (!then) return true;
    return StoredTime::IsDayDue(*then, Time::Now());
}

void UIManager::isShowEvalute(SceneObject* canvas) {
    KeyValueStore& store = Platform::Get().Store();
    // Visits made while the flag is set or the day is not yet over return here and are not
    // counted.
    if (store.GetInt(kEvaluteKey, 0) != 0 || !CalculateTime(store.GetString(kEvaluteTimeKey))) return;
    // Three counted visits take GameTime from 0 to 3, and the fourth opens the prompt and starts
    // again at 0.
    if (GameTime > 2) {
        GameTime = 0;
        ShowEvalute(canvas);
        // Starts the next day's wait, during which GameTime stays at 0.
        store.SetString(kEvaluteTimeKey, StoredTime::Format(Time::Now()));
    } else {
        GameTime += 1;
    }
}
