/*
 * Ties the names that scene templates use to the C++ members behind them: sprite references and
 * the model on the play root, button and toggle methods on the panel.
 */
#include "games/dressup/DressupComponents.h"

#include "games/dressup/DressupGame.h"
#include "games/dressup/DressupUI.h"
#include "model/ModelDress.h"

// Both types name their base class, GameContainer or ItemLockPanel, next to their own entries. A
// field left empty by the template reads as null, which DressupGame::Put skips.
void RegisterDressupComponents(engine::ComponentRegistry& registry) {
    registry.Register<DressupGame>("DressupGame")
        .Base<GameContainer>()
        .Field("model", &DressupGame::model)
        .Field("skirt", &DressupGame::skirt)
        .Field("shoesL", &DressupGame::shoesL)
        .Field("shoesR", &DressupGame::shoesR)
        .Field("wingL", &DressupGame::wingL)
        .Field("wingR", &DressupGame::wingR)
        .Field("crown", &DressupGame::crown)
        .Field("stick", &DressupGame::stick);
    // Handlers are listed by string, so renaming a method here leaves its string alone.
    registry.Register<DressupUI>("DressupUI")
        .Base<ItemLockPanel>()
        .Handler("mainToggleChanged", &DressupUI::mainToggleChanged)
        .Handler("ResetBtnClick", &DressupUI::ResetBtnClick)
        .Handler("SaveBtnClick", &DressupUI::SaveBtnClick)
        .Handler("ChangeBG", &DressupUI::ChangeBG)
        .Handler("ChangePet", &DressupUI::ChangePet)
        .Handler("ChangePart", &DressupUI::ChangePart)
        .Handler("BGLockBtnClick", &DressupUI::BGLockBtnClick)
        .Handler("PetLockbtnClick", &DressupUI::PetLockbtnClick)
        .Handler("CamBtnClick", &DressupUI::CamBtnClick)
        .Handler("QuitBtnClick", &DressupUI::QuitBtnClick);
}
