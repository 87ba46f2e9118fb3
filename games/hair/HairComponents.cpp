/*
 * Registers the hair salon's components under string names, so that templates can refer to them by
 * text. Plain data and events are bound with Field, methods that a template may call with Handler,
 * and a parent type with Base. The strings are the contract with templates: a method can be
 * renamed in C++ if its string stays.
 */
#include "games/hair/HairComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/interaction/SpriteDrag.h"
#include "games/hair/CutGame.h"
#include "games/hair/CutGameUI.h"
#include "games/hair/HairCollider.h"
#include "games/hair/ToolIconPress.h"

void RegisterHairComponents(engine::ComponentRegistry& registry) {
    // The event itself is the bound field, so a template decides what a press on the icon calls.
    registry.Register<ToolIconPress>("ToolIconPress").Field("onPointerDown", &ToolIconPress::onPointerDown);
    registry.Register<HairCollider>("HairCollider").Field("hairName", &HairCollider::hairName).Field("cutNum", &HairCollider::cutNum);
    // Strings are spelled exactly as the methods are, including uneven capitals such as
    // "SethairTop" beside "SetHairDrag"; a tidied spelling would no longer match templates that
    // use this one.
    registry.Register<CutGame>("CutGame")
        .Base<GameContainer>()
        .Handler("SetHairDrag", &CutGame::SetHairDrag)
        .Handler("SetChoosePerm", &CutGame::SetChoosePerm)
        .Handler("ResetPerm", &CutGame::ResetPerm)
        .Handler("SethairTop", &CutGame::SethairTop)
        .Handler("SethairBang", &CutGame::SethairBang)
        .Handler("SetHairColor", &CutGame::SetHairColor)
        .Handler("SaveHairData", &CutGame::SaveHairData)
        .Handler("Changefacial", &CutGame::Changefacial);
    registry.Register<CutGameUI>("CutGameUI")
        .Base<ItemLockPanel>()
        .Handler("ShearDown", &CutGameUI::ShearDown)
        .Handler("PilatoryDown", &CutGameUI::PilatoryDown)
        .Handler("HairDown", &CutGameUI::HairDown)
        .Handler("CombDown", &CutGameUI::CombDown)
        .Handler("combBtnClick", &CutGameUI::combBtnClick)
        .Handler("machineBtnClick", &CutGameUI::machineBtnClick)
        .Handler("hairTopBtnClick", &CutGameUI::hairTopBtnClick)
        .Handler("hairBangBtnClick", &CutGameUI::hairBangBtnClick)
        .Handler("ResetBtnClick", &CutGameUI::ResetBtnClick)
        .Handler("RightBtnClick", &CutGameUI::RightBtnClick)
        .Handler("LeftbtnClick", &CutGameUI::LeftbtnClick)
        .Handler("SaveBtnClick", &CutGameUI::SaveBtnClick)
        .Handler("CamBtnClick", &CutGameUI::CamBtnClick)
        .Handler("ShotPageQuitClick", &CutGameUI::ShotPageQuitClick)
        .Handler("QuitBtnClick", &CutGameUI::QuitBtnClick)
        .Handler("HairLockBtnClick", &CutGameUI::HairLockBtnClick);
}
