#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "pages/GateLink.h"

namespace engine {
class SceneObject;
}
class ParentalGate;

// The rating page ("Evalute"): asks the player to rate the game in the store.
// Yes opens the store page, behind the grown-up gate when the grown-up flag is
// set; No closes the page.
class UI_EvaluteCon : public engine::Component {
public:
    engine::Ref<ParentalGate> parentalGate; // the gate while it is open

    void YesBtnClcik(engine::SceneObject* button);
    void QuitBtnClcik(engine::SceneObject* button);

    // The gate's answers. Agreed: the store opens, the return check is armed
    // and the gate and this page close. Refused: only the gate closes.
    void OnParentAgree();
    void OnParentNotAgree();

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    GateTokens gateTokens;
};
