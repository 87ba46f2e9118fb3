/*
 * Puts a grown-up check between a press and whatever leaves the game. OpenGate and CloseGate serve
 * a page that keeps the gate and the two handler tokens itself, and both calls need the same pair
 * of variables, since the handlers are removed by token. LeaveThroughGate leaves nothing for its
 * caller to keep: its handlers carry the action and a reference to the gate.
 */
#include "pages/GateLink.h"

#include "ads/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/UIManager.h"
#include "base/SalonConfig.h"
#include "pages/ParentalGate.h"

using namespace engine;

bool LinksNeedGate() {
    // Without a GameManager the settings' own flag decides.
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->isChild : SalonConfig::Current().isChild;
}

ParentalGate* OpenGate(Ref<ParentalGate>& gate, GateTokens& tokens, Delegate<void()> onAgree,
                       Delegate<void()> onNotAgree, const char* owner) {
    ParentalGate* opened =
        UIManager::Instance().OpenPage<ParentalGate>(&UIManager::ShowParentalGate, Engine::Current().FindObject("Canvas"));
    if (opened == nullptr) {
        Log::Warning(std::string(owner) + ": no grown-up gate could be shown, so the link stays closed");
        return nullptr;
    }
    gate = opened;
    tokens.agree = opened->onParentAgree.Add(std::move(onAgree));
    tokens.notAgree = opened->onParentNotAgree.Add(std::move(onNotAgree));
    return opened;
}

void CloseGate(Ref<ParentalGate>& gate, GateTokens& tokens) {
    ParentalGate* open = gate.Get();
    // The caller's reference is emptied even when the gate has already gone, so a repeated call
    // returns at the next line.
    gate = nullptr;
    if (open == nullptr) return;
    open->onParentAgree.Remove(tokens.agree);
    open->onParentNotAgree.Remove(tokens.notAgree);
    tokens = {};
    Destroy(&open->Object());
}

void LeaveThroughGate(std::function<void()> leave, const char* owner, SceneObject* over) {
    if (!LinksNeedGate()) {
        if (leave) leave();
        return;
    }
    if (Engine::Current().FindComponent<ParentalGate>() != nullptr) return; // already asking
    ParentalGate* gate = UIManager::Instance().OpenPage<ParentalGate>(
        &UIManager::ShowParentalGate, over != nullptr ? over : Engine::Current().FindObject("Canvas"));
    if (gate == nullptr) {
        Log::Warning(std::string(owner) + ": no grown-up gate could be shown, so the link stays closed");
        return;
    }
    // The handlers hold a Ref, so a gate that has gone by other means is skipped.
    const Ref<ParentalGate> open = gate;
    const auto close = [open] {
        if (ParentalGate* shown = open.Get()) Destroy(&shown->Object());
    };
    // The action must run inside this event: OpenWebPage::OpenPage lets a link out only while
    // CheckBtnClick is still invoking it, and a later call would be refused.
    gate->onParentAgree.Add([leave, close] {
        if (leave) leave();
        close();
    });
    gate->onParentNotAgree.Add(close);
}
