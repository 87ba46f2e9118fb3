/*
 * Pays for one watched video: ADBtnClick asks for it under ADStr, the listener started in
 * OnFirstEnabled brings the answer to ADReward, and that hands over the prize and closes the page.
 */
#include "pages/ADPageUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "pages/PageText.h"

using namespace engine;

void ADPageUI::OnFirstEnabled() {
    rewards.Start(RewardListener::Handler::Bind(this, &ADPageUI::ADReward), "ADPageUI");
    if (SceneObject* button = Object().Find("ADBtn")) {
        // Endless pulse between normal size and 1.1 times, half a second each way.
        Tweens::Scale(*button, 1.1f, 0.5).SetLoops(-1, LoopType::Yoyo);
    } else {
        Log::Warning("ADPageUI: the page has no \"ADBtn\"");
    }
    SetPageTextByKey(Object(), "txt", "notEnoughDiamonds", "ADPageUI");
}

void ADPageUI::OnDestroyed() { rewards.Stop(); }

void ADPageUI::ADBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    RewardListener::ShowVideo(ADStr, "ADPageUI");
}

void ADPageUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    Close();
}

void ADPageUI::ADReward(const std::string& name) {
    // Rewards with other names are ignored, and so is one that comes after Close stopped the
    // listener.
    if (name != ADStr || !rewards.IsListening()) return;
    if (onADPageClosed) onADPageClosed(kPrize);
    Close();
}

// The page stops listening at once: a reward that arrives before the end of the frame grants nothing.
void ADPageUI::Close() {
    rewards.Stop();
    Destroy(&Object());
}
