/*
 * Drives the settings page: it copies the audio player's state into three switches, writes the
 * texts in the current language, and answers the page's buttons. A switch handler reads the new
 * state back from the control and passes it to the audio player. A language choice changes the
 * language manager first, then this page's texts, then tells the listeners of onLanguageChanged.
 * The link buttons share one path, which opens the page at once or parks the link in currentType
 * until the gate answers.
 */
#include "pages/GameSettingCon.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "localization/LanguageManager.h"
#include "pages/GateLink.h"
#include "pages/OpenWebPage.h"
#include "pages/PageText.h"
#include "pages/ParentalGate.h"

using namespace engine;

namespace {

constexpr const char* kOwner = "GameSettingCon";
constexpr std::string_view kChooserPath = "setting/setting/chooseLanguage";

// The switch's new state; false (and a log line) when the control is no switch.
bool SwitchState(SceneObject* toggle, bool& isOn) {
    // A null object and an object without a Toggle end in the same branch, and isOn is then left
    // untouched, so callers must use it only after true.
    auto* control = toggle != nullptr ? toggle->GetComponent<ui::Toggle>() : nullptr;
    if (control == nullptr) {
        Log::Warning("GameSettingCon: a switch handler was called without a switch");
        return false;
    }
    isOn = control->IsOn();
    return true;
}

} // namespace

void GameSettingCon::OnCreated() {
    SetLanguageButton();
    const AudioPlayer& audio = AudioPlayer::Instance();
    const std::pair<const char*, bool> switches[] = {
        {"setting/setting/toggle_music", audio.OnBgMusic()},
        {"setting/setting/toggle_voice", audio.OnVoice()},
        {"setting/setting/toggle_sound", audio.OnSound()},
    };
    // Set without notifying, because the value-change handlers would play a click and write the
    // same state back. A missing switch is logged and the others are still set.
    for (const auto& [path, isOn] : switches) {
        SceneObject* object = Object().Find(path);
        auto* toggle = object != nullptr ? object->GetComponent<ui::Toggle>() : nullptr;
        if (toggle != nullptr) toggle->SetIsOnWithoutNotify(isOn);
        else Log::Warning("GameSettingCon: the page has no switch \"" + std::string(path) + "\"");
    }
}

void GameSettingCon::OnFirstEnabled() { RefreshText(); }

// The gate's delegates are bound to this page, so a gate still open must not outlive it.
void GameSettingCon::OnDestroyed() { CloseGate(); }

void GameSettingCon::SetLanguageButton() {
    SetPageTextByKey(Object(), "setting/setting/btn_chooselanguage/txt_chooselanguage", "Language", kOwner);
}

void GameSettingCon::RefreshText() {
    UIjsondata = LanguageManager::Instance().GetUILanguage();
    SetLanguageButton();
    SetPageTextByKey(Object(), "setting/setting/btn_evaluation/txt_evaluation", "Rate Us", kOwner);
    SetPageTextByKey(Object(), "setting/setting/btn_serviceTerms/txt_serviceTerms", "Service Terms", kOwner);
    SetPageTextByKey(Object(), "setting/setting/btn_privacypolicy/txt_privacypolicy", "Privacy Policy", kOwner);
}

void GameSettingCon::MusicToggleValueChange(SceneObject* toggle) {
    AudioPlayer& audio = AudioPlayer::Instance();
    // The click is requested before the new state is applied, here and in the other two switch
    // handlers.
    audio.PlayUIButtonSound();
    if (bool isOn = false; SwitchState(toggle, isOn)) audio.SetOnBgMusic(isOn);
}

void GameSettingCon::SoundToggleValueChange(SceneObject* toggle) {
    AudioPlayer& audio = AudioPlayer::Instance();
    audio.PlayUIButtonSound();
    if (bool isOn = false; SwitchState(toggle, isOn)) audio.SetOnSound(isOn);
}

void GameSettingCon::VoiceToggleValueChange(SceneObject* toggle) {
    AudioPlayer& audio = AudioPlayer::Instance();
    audio.PlayUIButtonSound();
    if (bool isOn = false; SwitchState(toggle, isOn)) audio.SetOnVoice(isOn);
}

void GameSettingCon::chooseLanguageBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (SceneObject* chooser = Object().Find(kChooserPath)) {
        // Ticked before the chooser is shown, so it appears with the right language marked.
        MarkCurrentLanguage(*chooser);
        chooser->SetActive(!chooser->ActiveSelf());
        // Nearly the size of the page: what it shows stretched is resampled from now.
        if (chooser->ActiveSelf()) ui::Canvas::PrepareCopiesOf(*chooser);
    } else Log::Warning("GameSettingCon: the page has no language chooser \"" + std::string(kChooserPath) + "\"");
}

void GameSettingCon::MarkCurrentLanguage(SceneObject& chooser) {
    const std::string current = LanguageManager::Instance().GetLanguageName();
    // Goes through every known language, so the previous tick is cleared as the new one is set; a
    // language without a tick object is skipped.
    for (const std::string& name : LanguageManager::LanguageNames()) {
        if (SceneObject* tick = chooser.Find(name + "/current")) tick->SetActive(name == current);
    }
}

void GameSettingCon::LanguageBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // A null button becomes an empty name and goes through the same check as any other name.
    const std::string name = button != nullptr ? button->Name() : "";
    if (!LanguageManager::IsKnownLanguage(name)) {
        Log::Warning("GameSettingCon: \"" + name + "\" is not a language of the game");
        return;
    }
    LanguageManager::Instance().setLangeuage(name);
    if (SceneObject* chooser = Object().Find(kChooserPath)) chooser->SetActive(false);
    SetLanguageButton();
    RefreshText();
    // Raised last, so listeners already find the new language in place. Choosing the language
    // already in use raises it too.
    onLanguageChanged.Invoke();
}

void GameSettingCon::EvaluteBtnClick(SceneObject* button) { OpenLink(confirmType::evalute, button); }

void GameSettingCon::PrivacyBtnClick(SceneObject* button) { OpenLink(confirmType::privacyPolicy, button); }

void GameSettingCon::ServiceBtnClick(SceneObject* button) { OpenLink(confirmType::serviceTerms, button); }

void GameSettingCon::OpenLink(confirmType type, SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (!LinksNeedGate()) {
        Open(type);
        return;
    }
    if (OpenGate(parentalGate, gateTokens, Delegate<void()>::Bind(this, &GameSettingCon::ConfirmSuccess),
                 Delegate<void()>::Bind(this, &GameSettingCon::ConfirmFail), kOwner) != nullptr) {
        // Set only when a gate was opened. For example, a privacy click stores privacyPolicy, and
        // ConfirmSuccess later hands that to Open. The gate must therefore not answer from inside
        // OpenGate, or the earlier value would be used.
        currentType = type;
    }
}

void GameSettingCon::Open(confirmType type) {
    OpenWebPage& web = OpenWebPage::instance();
    switch (type) {
    case confirmType::evalute: web.OpenEvaluationAppstore(); break;
    case confirmType::privacyPolicy: web.OpenPrivacyPolicy(); break;
    case confirmType::serviceTerms: web.OpenServiceTerms(); break;
    // Neither value has a page, so an agreement with no link waiting opens nothing.
    case confirmType::share:
    case confirmType::none: break;
    }
}

void GameSettingCon::ConfirmSuccess() {
    Open(currentType);
    CloseGate();
}

void GameSettingCon::ConfirmFail() { CloseGate(); }

// The leading :: is needed: this member hides the free function of the same name.
void GameSettingCon::CloseGate() { ::CloseGate(parentalGate, gateTokens); }

void GameSettingCon::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    onLanguageChanged.Clear();
    Destroy(&Object());
}
