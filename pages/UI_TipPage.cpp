/*
 * Fills the texts of the tip page, sends its two links through the grown-up gate and passes Next
 * on to the opener's callback.
 */
#include "pages/UI_TipPage.h"

#include "audio/AudioPlayer.h"
#include "engine/core/SceneObject.h"
#include "pages/GateLink.h"
#include "pages/OpenWebPage.h"
#include "pages/PageText.h"

using namespace engine;

void UI_TipPage::OnFirstEnabled() {
    SetPageTextByKey(Object(), "tiptxt", "tipinfo", "UI_TipPage");
    SetPageTextByKey(Object(), "ServiceBtn/txt", "Service Terms", "UI_TipPage");
    SetPageTextByKey(Object(), "PrivacyBtn/txt", "Privacy Policy", "UI_TipPage");
}

void UI_TipPage::ServiceBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The lambda captures nothing of this page, so it can still run if the page goes while the
    // gate is up. No parent is given, so the gate opens under "Canvas".
    LeaveThroughGate([] { OpenWebPage::instance().OpenServiceTerms(); }, "UI_TipPage");
}

void UI_TipPage::PrivacyBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    LeaveThroughGate([] { OpenWebPage::instance().OpenPrivacyPolicy(); }, "UI_TipPage");
}

void UI_TipPage::NextBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The permission answer may come back at once, so the page is on its way out first.
    Destroy(&Object());
    if (onAskPermission) onAskPermission();
}
