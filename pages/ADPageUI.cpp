#include "pages/ADPageUI.h"

#include "ads/PluginManagerAD.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

using namespace engine;

void ADPageUI::OnFirstEnabled() {
    if (PluginManagerAD* manager = PluginManagerAD::Instance()) {
        ads = manager;
        rewardToken =
            manager->OnRewardRewarded.Add(Delegate<void(const std::string&)>::Bind(this, &ADPageUI::ADReward));
    }
    if (SceneObject* button = Object().Find("ADBtn")) {
        Tweens::Scale(*button, 1.1f, 0.5).SetLoops(-1, LoopType::Yoyo);
    } else {
        Log::Warning("ADPageUI: the page has no \"ADBtn\"");
    }
    SceneObject* message = Object().Find("txt");
    if (auto* text = message != nullptr ? message->GetComponent<ui::Text>() : nullptr) {
        LanguageManager& language = LanguageManager::Instance();
        text->text = language.GetTargetStr("notEnoughDiamonds");
        if (auto font = language.GetFont()) text->font = font->Pattern();
    } else {
        Log::Warning("ADPageUI: the page has no text \"txt\"");
    }
}

void ADPageUI::OnDestroyed() { StopListening(); }

void ADPageUI::StopListening() {
    if (PluginManagerAD* manager = ads.Get()) manager->OnRewardRewarded.Remove(rewardToken);
    ads = nullptr;
    rewardToken = {};
}

void ADPageUI::ADBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (PluginManagerAD* manager = PluginManagerAD::Instance()) manager->ShowRewardAD(ADStr, true);
    else Log::Warning("ADPageUI: no advert manager, so no video");
}

void ADPageUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    Close();
}

void ADPageUI::ADReward(const std::string& name) {
    if (name != ADStr || !ads) return;
    if (onADPageClosed) onADPageClosed(kPrize);
    Close();
}

// The page stops listening at once: a reward that arrives before the end of the frame grants nothing.
void ADPageUI::Close() {
    StopListening();
    Destroy(&Object());
}
