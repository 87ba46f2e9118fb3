/*
 * Registers the makeup table's components by string name, with the fields and handlers that
 * templates may bind.
 */
#include "games/makeup/MakeupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "games/makeup/MakeupCollider.h"
#include "games/makeup/MakeupGame.h"
#include "games/makeup/MakeupUI.h"
#include "games/makeup/ScribblePeopleTest.h"

void RegisterMakeupComponents(engine::ComponentRegistry& registry) {
    registry.Register<MakeupCollider>("MakeupCollider").Field("isCol", &MakeupCollider::isCol);
    // Init is open to templates, but MakeupGame::LoadSide also calls it whenever paint is loaded
    // into a side.
    registry.Register<ScribblePeopleTest>("ScribblePeopleTest")
        .Field("eyeshadow", &ScribblePeopleTest::eyeshadow)
        .Field("drawOffset", &ScribblePeopleTest::drawOffset)
        .Field("m_isEraser", &ScribblePeopleTest::m_isEraser)
        .Handler("Init", &ScribblePeopleTest::Init);
    registry.Register<MakeupGame>("MakeupGame").Base<GameContainer>();
    registry.Register<MakeupUI>("MakeupUI")
        .Base<ItemLockPanel>()
        .Handler("ChooseBtnClick", &MakeupUI::ChooseBtnClick)
        .Handler("RightBtnClick", &MakeupUI::RightBtnClick)
        .Handler("LeftBtnClick", &MakeupUI::LeftBtnClick)
        .Handler("FunPointerDown", &MakeupUI::FunPointerDown)
        .Handler("SaveBtnClick", &MakeupUI::SaveBtnClick)
        .Handler("CamBtnClick", &MakeupUI::CamBtnClick)
        .Handler("QuitBtnClick", &MakeupUI::QuitBtnClick)
        .Handler("GetDiamond", &MakeupUI::GetDiamond);
    // No handler is bound here: the icon's own OnPointerDown climbs its parents to the MakeupUI
    // and calls FunPointerDown, so the icon has to sit somewhere beneath the panel.
    registry.Register<MakeupToolIcon>("MakeupToolIcon");
}
