/*
 * Runs the rating prompt and its way to the store. Yes goes there directly when links need no
 * gate; otherwise it opens the gate and waits, and one of the two answer methods picks up from
 * there. The gate reference and its tokens are handed to OpenGate and CloseGate together.
 */
#include "pages/UI_EvaluteCon.h"

#include "ads/GameManager.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "pages/OpenWebPage.h"
#include "pages/GateLink.h"
#include "pages/PageText.h"
#include "pages/ParentalGate.h"

using namespace engine;

namespace {

constexpr const char* kOwner = "UI_EvaluteCon";

} // namespace

void UI_EvaluteCon::OnFirstEnabled() {
    SetPageTextByKey(Object(), "bg/txt_msg", "rate", kOwner);
    SetPageTextByKey(Object(), "bg/bg_yes/txt_yes", "rate1", kOwner);
    SetPageTextByKey(Object(), "bg/bg_no/txt_no", "rate2", kOwner);
}

// Covers a page that goes away while the gate is still up. After an agreed answer it is the second
// CloseGate call.
void UI_EvaluteCon::OnDestroyed() { CloseGate(parentalGate, gateTokens); }

void UI_EvaluteCon::YesBtnClcik(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (!LinksNeedGate()) {
        OpenWebPage::instance().OpenEvaluationAppstore();
        return;
    }
    // Without this, a second press would call OpenGate again while the first gate is up.
    if (parentalGate) return; // already asking
    OpenGate(parentalGate, gateTokens, Delegate<void()>::Bind(this, &UI_EvaluteCon::OnParentAgree),
             Delegate<void()>::Bind(this, &UI_EvaluteCon::OnParentNotAgree), kOwner);
}

void UI_EvaluteCon::OnParentAgree() {
    OpenWebPage::instance().OpenEvaluationAppstore();
    if (GameManager* manager = GameManager::Instance()) manager->SetisShowEvalute();
    else Log::Warning("UI_EvaluteCon: no GameManager, so the return from the store is not checked");
    CloseGate(parentalGate, gateTokens);
    Destroy(&Object());
}

void UI_EvaluteCon::OnParentNotAgree() { CloseGate(parentalGate, gateTokens); }

void UI_EvaluteCon::QuitBtnClcik(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    Destroy(&Object());
}
