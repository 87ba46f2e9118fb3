#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "pages/GameSetting.h"
#include "pages/GateLink.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class SceneObject;
}
class ParentalGate;

// The settings page: music, sound and voice switches, the language chooser,
// rating, privacy policy and service terms. With the grown-up flag set, the
// links wait for the grown-up gate.
class GameSettingCon : public GameSetting {
public:
    enum class confirmType { evalute = 0, privacyPolicy = 1, serviceTerms = 2, share = 3, none = 4 };

    nlohmann::ordered_json UIjsondata;       // the current language's texts, taken at each refresh
    confirmType currentType = confirmType::none; // the link waiting for the gate
    std::string serviceUrl;                  // unused: the addresses come from the settings file
    std::string privacyUrl;                  // unused, as serviceUrl
    engine::Ref<ParentalGate> parentalGate;  // the gate while it is open

    // Sets the link texts and the language button in the current language.
    void RefreshText();

    void MusicToggleValueChange(engine::SceneObject* toggle);
    void SoundToggleValueChange(engine::SceneObject* toggle);
    void VoiceToggleValueChange(engine::SceneObject* toggle);
    // Shows the language chooser, or hides it when shown.
    void chooseLanguageBtnClick(engine::SceneObject* button);
    // The chooser's buttons are named by the language they choose.
    void LanguageBtnClick(engine::SceneObject* button);
    void EvaluteBtnClick(engine::SceneObject* button);
    void PrivacyBtnClick(engine::SceneObject* button);
    void ServiceBtnClick(engine::SceneObject* button);
    // Drops the language listeners and closes the page.
    void QuitBtnClick(engine::SceneObject* button);

    // The gate's answers: open the waiting link, or not; the gate is destroyed either way.
    void ConfirmSuccess();
    void ConfirmFail();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    void OpenLink(confirmType type, engine::SceneObject* button);
    static void Open(confirmType type);
    void CloseGate();
    void SetLanguageButton();
    // Shows the tick on the chooser's button of the language in use, and on no other.
    void MarkCurrentLanguage(engine::SceneObject& chooser);

    GateTokens gateTokens;
};
