/*
 * Runs the start page, which leads to the games, the settings and the store's rating page. The
 * sign and the rate label are set when the page is first enabled and again whenever the settings
 * page reports a new language. Rating may first have to pass the parental gate, whose two answers
 * come back as events. The reference to the open gate is shared by those handlers and prevents a
 * second one.
 */
#include "start/UI_Start.h"

#include "ads/GameManager.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/IdleHint.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "start/StartComponents.h"
#include "localization/LanguageManager.h"
#include "pages/GameSetting.h"
#include "pages/GateLink.h"
#include "pages/OpenWebPage.h"
#include "pages/ParentalGate.h"

using namespace engine;

void UI_Start::OnCreated() {
    UIContainer::OnCreated();
    playBtn = parts.Need("PlayBtn");
    rateLabel = parts.Need<ui::Text>("EvaluteBtn/txt");
    signImage = parts.Need<ui::Image>("sign");
}

void UI_Start::OnFirstEnabled() {
    UIContainer::OnFirstEnabled();
    AudioPlayer::Instance().PlayBgMusic("bgm_ui");
    ChangeSign();
    UIManager::Instance().isShowEvalute(&Object());
    // A child who waits is shown where to play.
    IdleHint& hint = Object().AddComponent<IdleHint>();
    hint.nextMove = [play = playBtn] { return TapHintOn(play.Get()); };
}

void UI_Start::ChangeSign() {
    LanguageManager& language = LanguageManager::Instance();
    if (ui::Text* text = rateLabel.Get()) {
        text->text = language.GetTargetStr("Rate Us");
        if (auto font = language.GetFont()) text->font = font->Pattern();
    }
    // The label is already translated at this point, so a page without a sign image still gets its
    // text.
    ui::Image* image = signImage.Get();
    if (image == nullptr) return;
    // A language without a sign of its own keeps the sign it shows.
    if (auto sprite = ResourecesSearcher::Instance().GetSprite("logo_" + language.GetLanguageName())) {
        image->sprite = sprite;
        // The image takes the new sprite's own size, as signs of different languages need not
        // share one.
        image->SetNativeSize();
    }
}

void UI_Start::ParentBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    SceneObject* page = UIManager::Instance().ShowGameSetting(&Object());
    if (page == nullptr) return;
    if (auto* setting = page->GetComponent<GameSetting>()) {
        setting->onLanguageChanged.Add(Delegate<void()>::Bind(this, &UI_Start::ChangeSign));
    } else {
        Log::Warning("UI_Start: the settings page has no GameSetting");
    }
}

void UI_Start::EvaluteBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Without a GameManager the settings file still says whether links need the gate.
    if (!LinksNeedGate()) {
        OpenWebPage::Instance().OpenEvaluationAppstore();
        return;
    }
    if (parentalgate) return; // already asking
    ParentalGate* gate = UIManager::Instance().OpenPage<ParentalGate>(&UIManager::ShowParentalGate, &Object());
    if (gate == nullptr) return;
    // Remembered only once the gate is really open. If opening failed, the reference stays empty
    // and the next press tries again.
    parentalgate = gate;
    gate->onParentAgree.Add(Delegate<void()>::Bind(this, &UI_Start::OnParentArgee));
    gate->onParentNotAgree.Add(Delegate<void()>::Bind(this, &UI_Start::OnParentNotArgee));
}

void UI_Start::OnParentArgee() {
    OpenWebPage::Instance().OpenEvaluationAppstore();
    CloseGate();
}

void UI_Start::OnParentNotArgee() { CloseGate(); }

void UI_Start::CloseGate() {
    ParentalGate* gate = parentalgate.Get();
    // Cleared before the gate is destroyed, so the rate button can ask again and a repeated call
    // finds nothing to close.
    parentalgate = nullptr;
    if (gate == nullptr) return;
    Destroy(&gate->Object()); // its events, and our handlers on them, go with it
}

void UI_Start::PlayBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    KeyValueStore& store = Platform::Get().Store();
    // A missing or zero flag means the first play: it is set to 1 and the player goes straight to
    // "spa". Each later press reads 1 and opens "choosegame". The flag is set on the press itself,
    // so leaving "spa" early still counts as the first play.
    const bool first = store.GetInt(kFirstGameKey, 0) == 0;
    if (first) store.SetInt(kFirstGameKey, 1);
    ChangeGameScene(first ? "spa" : "choosegame", true, false);
}
