/*
 * Binds the names that templates use to three spa types, their fields and their handlers. Each
 * string is paired with a member pointer, so renaming a method leaves the string that templates
 * call unchanged, while changing a string breaks the templates that still use it.
 */
#include "games/spa/SpaComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/interaction/SpriteTouch.h"
#include "games/spa/SpaGame.h"
#include "games/spa/SpaGameUI.h"
#include "games/spa/SpacleanCollider.h"

void RegisterSpaComponents(engine::ComponentRegistry& registry) {
    registry.Register<SpacleanCollider>("SpacleanCollider")
        .Field("cType", &SpacleanCollider::cType)
        .Field("isCol", &SpacleanCollider::isCol)
        .Field("perfumeSprite", &SpacleanCollider::perfumeSprite);
    // The handlers differ in what they take: a touch, a number, a step's name or nothing. A
    // changed parameter type here also changes what a template must pass.
    registry.Register<SpaGame>("SpaGame")
        .Base<GameContainer>()
        .Handler("ChooseSpriteClick", &SpaGame::ChooseSpriteClick)
        .Handler("ApronSpriteClick", &SpaGame::ApronSpriteClick)
        .Handler("HoodSpriteClick", &SpaGame::HoodSpriteClick)
        .Handler("GenerateBubble", &SpaGame::GenerateBubble)
        .Handler("RandomShowPerfume", &SpaGame::RandomShowPerfume)
        .Handler("Changefacial", &SpaGame::Changefacial)
        .Handler("ShowCstep", &SpaGame::ShowCstep)
        .Handler("FinishStep", &SpaGame::FinishStep);
    registry.Register<SpaGameUI>("SpaGameUI")
        .Base<ItemLockPanel>()
        .Handler("NextBtnClick", &SpaGameUI::NextBtnClick)
        .Handler("QuitBtnClick", &SpaGameUI::QuitBtnClick)
        .Handler("CamBtnClick", &SpaGameUI::CamBtnClick)
        .Handler("ShowSaveBtn", &SpaGameUI::ShowSaveBtn);
}
