#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "lists/ItemLockPanel.h"

#include <memory>
#include <optional>
#include <string>

class IdleHint;
class ScrollView;
class SpaGame;
struct HintMove;

// The panel root of the spa: the hood and perfume lists, whose drag-outs go
// to the spa scene, and the end of the visit (a celebration, three diamonds,
// the heart, then the hair salon). Every lock of its lists asks for a video,
// and a video opens its item for this visit only.
class SpaGameUI : public ItemLockPanel {
public:
    static constexpr double kCelebration = 2; // seconds between the first press of next and the photo step
    static constexpr int kVisitPrize = 3;

    engine::Ref<ScrollView> hoodScroll;       // "choose/hood"
    engine::Ref<ScrollView> perfumeScroll;    // "choose/perfume"
    engine::Ref<engine::SceneObject> shotPageTrans; // "shotPage"
    engine::Ref<engine::SceneObject> saveBtn, camBtn; // "SaveBtn", "CamBtn"
    engine::Ref<SpaGame> gameC;
    std::shared_ptr<engine::Texture> SaveTex; // the last photo
    std::string currentStep = "dress";        // "dress" until the end celebration, then "shot"

    // The first press celebrates and pays; the second goes on to the hair salon.
    void NextBtnClick(engine::SceneObject* button);
    // Back to the game choice.
    void QuitBtnClick(engine::SceneObject* button);
    // A new photo of the model on the photo page ("shotPage"), whose own
    // buttons save it to the gallery, share it and close the page.
    void CamBtnClick(engine::SceneObject* button);
    // The spa's steps are done.
    void ShowSaveBtn();
    // What the hand shows a child who waits: a button of the panel that is due, else the spa's move.
    std::optional<HintMove> NextMove();
    engine::Ref<IdleHint> hint;

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    engine::Routine Celebrate(engine::Ref<engine::SceneObject> button);
    void ShotPageClosed();
    engine::EventToken shotPageQuitToken;
};
