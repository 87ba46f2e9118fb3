/*
 * Connects the hood and perfume lists to the play root and runs the closing stage of a visit.
 * Creation finds the panel's parts and sets up the lists; the first enable binds their drag-outs
 * straight to SpaGame and adds the idle hint. After that currentStep steers the next button:
 * "dress" starts the celebration routine, which ends by setting "shot", and "shot" leads to the
 * next scene.
 */
#include "games/spa/SpaGameUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/GameData.h"
#include "lists/ListHints.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "games/spa/SpaGame.h"
#include "lists/ScrollView.h"
#include "photo/ShotPage.h"

using namespace engine;

namespace {

// Without a manager the current scene stays and only the warning tells of it.
void ChangeTo(const std::string& scene, bool withAds) {
    if (ResourcesManager* manager = ResourcesManager::Instance()) manager->ChangeScene(scene, true, withAds);
    else Log::Warning("SpaGameUI: no ResourcesManager, so no way to \"" + scene + "\"");
}

} // namespace

void SpaGameUI::OnCreated() {
    ItemLockPanel::OnCreated();
    // Optional: without the common photo page the camera is hidden (ShowCamera says so).
    shotPageTrans = Object().Find("shotPage");
    hoodScroll = parts.Need<ScrollView>("choose/hood");
    perfumeScroll = parts.Need<ScrollView>("choose/perfume");
    saveBtn = parts.Need("SaveBtn");
    camBtn = parts.Need("CamBtn");
    for (ScrollView* list : {hoodScroll.Get(), perfumeScroll.Get()}) {
        if (list == nullptr) continue;
        list->ManualInit();
        // Spa items open for a video only, and only for this visit.
        ListenToVideoLocks(*list);
    }
}

void SpaGameUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    // The token is kept because OnDestroyed needs it to take this binding off the page again.
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get()))
        shotPageQuitToken = shotPage->onQuit.Add(Delegate<void()>::Bind(this, &SpaGameUI::ShotPageClosed));
    gameC = Engine::Current().FindComponent<SpaGame>();
    SpaGame* game = gameC.Get();
    // Returning here also skips the idle hint below, so without a spa scene the hand doesn't point
    // out the panel's own buttons either.
    if (game == nullptr) {
        Log::Warning("SpaGameUI: no spa scene, so the lists lead nowhere");
        return;
    }
    if (ScrollView* list = hoodScroll.Get()) list->OnItemBeginDrag.Add(Delegate<void(int, Vec3, int)>::Bind(game, &SpaGame::Sethood));
    if (ScrollView* list = perfumeScroll.Get())
        list->OnItemBeginDrag.Add(Delegate<void(int, Vec3, int)>::Bind(game, &SpaGame::SetPerfume));
    // A hood or a perfume tapped instead of dragged: the hand shows the drag at once.
    const Ref<SpaGameUI> self = this;
    // Both callbacks hold a Ref and check it on every call, so with the panel gone they give no
    // move and no position.
    hint = &AddIdleHint(
        Object(),
        [self]() -> std::optional<HintMove> {
            SpaGameUI* panel = self.Get();
            return panel != nullptr ? panel->NextMove() : std::nullopt;
        },
        [self]() -> std::optional<Vec2> {
            SpaGameUI* panel = self.Get();
            SpaGame* spa = panel != nullptr ? panel->gameC.Get() : nullptr;
            return spa != nullptr ? spa->HerHead() : std::nullopt;
        });
}

std::optional<HintMove> SpaGameUI::NextMove() {
    if (auto button = PanelButtonHint(Object())) return button;
    SpaGame* game = gameC.Get();
    return game != nullptr ? game->NextMove() : std::nullopt;
}

void SpaGameUI::ShowSaveBtn() {
    if (SceneObject* save = saveBtn.Get()) save->SetActive(true);
}

void SpaGameUI::NextBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    // Hidden during the wait: currentStep stays "dress" until Celebrate ends, so a second press in
    // between would start the routine and pay again.
    button->SetActive(false);
    if (currentStep == "dress") {
        if (ScrollView* list = perfumeScroll.Get()) list->Object().SetActive(false);
        UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
        StartRoutine(Celebrate(button));
    } else if (currentStep == "shot") {
        ChangeTo("cutgame", true);
    }
}

// A press at 0 s resumes here at 2 s and pays 3 diamonds. The button comes as a Ref and is looked
// up again after the wait.
Routine SpaGameUI::Celebrate(Ref<SceneObject> button) {
    co_await Wait(kCelebration);
    GenerateDiamond(kVisitPrize);
    if (SpaGame* game = gameC.Get())
        if (SceneObject* heart = game->heart.Get()) heart->SetActive(true);
    AudioPlayer::Instance().PlaySound("heart");
    ShowCamera(camBtn.Get(), shotPageTrans.Get());
    // Set before the button returns, so that its next press takes the "shot" branch.
    currentStep = "shot";
    if (SceneObject* next = button.Get()) next->SetActive(true);
}

void SpaGameUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // GameData decides about ads on this way out, while the way to "cutgame" always passes true.
    ChangeTo("choosegame", GameData::Instance().isshowADs(true));
}

void SpaGameUI::CamBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlaySound("photo");
    SpaGame* game = gameC.Get();
    // GetTex captures the whole screen, so it runs before ShowShot and the photo page. With no spa
    // scene the photo is null.
    SaveTex = game != nullptr ? game->GetTex() : nullptr;
    UIManager::Instance().ShowShot(&Object());
    ShowOnShotPage(shotPageTrans.Get(), SaveTex, button, "SpaGameUI");
}

void SpaGameUI::ShotPageClosed() {
    if (SceneObject* camera = camBtn.Get()) camera->SetActive(true);
}

void SpaGameUI::OnDestroyed() {
    // The binding points at this panel; left in place, a later quit event would call into a
    // destroyed object.
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get())) shotPage->onQuit.Remove(shotPageQuitToken);
    ItemLockPanel::OnDestroyed();
}
