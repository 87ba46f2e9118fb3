/*
 * Runs the game-choice page, from looking up its parts to leaving for a game or the start scene.
 * OnCreated must come first, because it fills the button references and the label list that
 * OnFirstEnabled reads to set texts, the idle hint and the album button. OnFirstEnabled also
 * schedules one delayed bonus check, which OnDestroyed cancels. The button handlers either switch
 * scene through ChangeGameScene or open a page beside this panel.
 */
#include "start/ChoosegameUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "frame/GameData.h"
#include "frame/IdleHint.h"
#include "frame/UIManager.h"
#include "base/ScheduleManager.h"
#include "base/StoredTime.h"
#include "start/StartComponents.h"
#include "localization/LanguageManager.h"
#include "photo/PhotoPageUI.h"
#include "pages/UI_dailybonus.h"
#include "base/ResourcesManager.h"

#include <utility>

using namespace engine;

void ChoosegameUI::OnCreated() {
    CommonUI::OnCreated();
    firstGame = parts.Need("spa");
    albumBtn = parts.Need("AlbumBtn");
    // The hair salon's button is named after its game scene, its text after what the child does there.
    const std::pair<const char*, const char*> texts[] = {
        {"spa/txt", "spa"}, {"cutgame/txt", "hairstyle"}, {"dressup/txt", "dressup"}, {"makeup/txt", "makeup"}};
    // The keys are string literals, so the stored pointers stay valid after the local array is
    // gone.
    for (const auto& [path, key] : texts) labels.emplace_back(parts.Need<ui::Text>(path), key);
}

void ChoosegameUI::OnFirstEnabled() {
    CommonUI::OnFirstEnabled();
    AudioPlayer::Instance().PlayBgMusic("bgm_ui");
    // A child who waits is shown a game to tap, the first one first.
    IdleHint& hint = Object().AddComponent<IdleHint>();
    // The hint keeps its own copy of the reference and resolves it each time it is asked, so it
    // needs nothing from the panel.
    hint.nextMove = [first = firstGame] { return TapHintOn(first.Get()); };
    LanguageManager& language = LanguageManager::Instance();
    const auto font = language.GetFont();
    for (const auto& [label, key] : labels) {
        ui::Text* text = label.Get();
        if (text == nullptr) continue;
        text->text = language.GetTargetStr(key);
        if (font) text->font = font->Pattern();
    }
    // A button that would open nothing is not shown.
    SceneObject* album = albumBtn.Get();
    const ResourcesManager* resources = ResourcesManager::Instance();
    // The button is hidden only when the resources are loaded and the template is really absent.
    // With no manager, or before loading is done, it stays as it is, since the absence proves
    // nothing yet.
    if (album != nullptr && resources != nullptr && resources->isInitDone &&
        !resources->HasCommonPage("PhotoPage", "the album button is hidden")) {
        album->SetActive(false);
    }
    ScheduleManager::Schedule(Delegate<void()>::Bind(this, &ChoosegameUI::CheckDailyBonus), kDailyCheckDelay, false, 1);
}

void ChoosegameUI::OnDestroyed() {
    ScheduleManager::UnScheduleAll();
    CommonUI::OnDestroyed();
}

void ChoosegameUI::CheckDailyBonus() {
    std::string last = Platform::Get().Store().GetString(kDailyBonusTimeKey);
    // With nothing stored, the last bonus is taken to be 86,400 seconds ago, a full day, so a new
    // player need not wait for the first one.
    if (last.empty()) last = StoredTime::Format(Time::Now().AddSeconds(-24.0 * 3600.0));
    // An unreadable stored time counts as long ago, so the bonus is not lost for good.
    if (!UIManager::Instance().CalculateTime(last)) return;
    SceneObject* page = UIManager::Instance().ShowDaily(Object().Parent());
    if (page == nullptr) return;
    auto* daily = page->GetComponent<UI_dailybonus>();
    if (daily == nullptr) {
        Log::Warning("ChoosegameUI: the daily-bonus page has no UI_dailybonus");
        return;
    }
    Ref<ChoosegameUI> self = this;
    // The reward goes to the shared game data first and does not depend on this panel. The panel
    // is held by a Ref because it may be gone when the bonus is taken; then only its diamond
    // effect is skipped.
    daily->ReceiveAction = [self](int count) {
        GameData::Instance().ChangeDiamondNum(count);
        if (ChoosegameUI* panel = self.Get()) panel->GenerateDiamond(-1);
    };
}

void ChoosegameUI::GameBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) {
        Log::Warning("ChoosegameUI: GameBtnClick without a button");
        return;
    }
    // The object's name is the scene name, so pressing the button "cutgame" opens the scene
    // "cutgame". Renaming a button in the template changes where it leads.
    ChangeGameScene(button->Name(), true, true);
}

void ChoosegameUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    ChangeGameScene("start", true, GameData::Instance().isshowADs(true));
}

void ChoosegameUI::AlbumBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (UIManager::Instance().OpenPage<PhotoPageUI>(&UIManager::ShowPhotoPage, Object().Parent()) == nullptr) {
        Log::Warning("ChoosegameUI: the album did not open");
    }
}
