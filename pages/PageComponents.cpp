/*
 * Ties the pages' component types, fields and press handlers to names in the registry. The names
 * are plain strings that the compiler does not compare with the members beside them, so a member
 * renamed in C++ needs its string kept, or the templates that use the string changed with it.
 */
#include "pages/PageComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "pages/ADPageUI.h"
#include "pages/GameSettingCon.h"
#include "pages/LockPage.h"
#include "pages/ParentalGate.h"
#include "pages/UI_ChoicePage.h"
#include "pages/UI_EvaluteCon.h"
#include "pages/UI_TipPage.h"
#include "pages/UI_dailybonus.h"

void RegisterPageComponents(engine::ComponentRegistry& registry) {
    registry.Register<ADPageUI>("ADPageUI")
        .Field("ADStr", &ADPageUI::ADStr)
        .Handler("ADBtnClick", &ADPageUI::ADBtnClick)
        .Handler("QuitBtnClick", &ADPageUI::QuitBtnClick);
    // ReceiveAction is not listed because it is a function the opener sets in code. rewardStr is
    // listed, and the page grants double only for a reward of exactly that name.
    registry.Register<UI_dailybonus>("UI_dailybonus")
        .Field("rewardStr", &UI_dailybonus::rewardStr)
        .Handler("GetbtnClick", &UI_dailybonus::GetbtnClick)
        .Handler("ADBtnClick", &UI_dailybonus::ADBtnClick);
    // The digit keys share NumberBtnClick, which reads the digit from the pressed button's name,
    // so renaming a key in a template changes what it types.
    registry.Register<ParentalGate>("ParentalGate")
        .Handler("RefreshText", &ParentalGate::RefreshText)
        .Handler("NumberBtnClick", &ParentalGate::NumberBtnClick)
        .Handler("DeleteBtnClick", &ParentalGate::DeleteBtnClick)
        .Handler("CheckBtnClick", &ParentalGate::CheckBtnClick)
        .Handler("QuitBtnClick", &ParentalGate::QuitBtnClick);
    // The base is entered first, so it is already known when GameSettingCon names it below.
    registry.Register<GameSetting>("GameSetting");
    registry.Register<GameSettingCon>("GameSettingCon")
        .Base<GameSetting>()
        .Field("serviceUrl", &GameSettingCon::serviceUrl)
        .Field("privacyUrl", &GameSettingCon::privacyUrl)
        .Handler("RefreshText", &GameSettingCon::RefreshText)
        .Handler("MusicToggleValueChange", &GameSettingCon::MusicToggleValueChange)
        .Handler("SoundToggleValueChange", &GameSettingCon::SoundToggleValueChange)
        .Handler("VoiceToggleValueChange", &GameSettingCon::VoiceToggleValueChange)
        .Handler("chooseLanguageBtnClick", &GameSettingCon::chooseLanguageBtnClick)
        .Handler("LanguageBtnClick", &GameSettingCon::LanguageBtnClick)
        .Handler("EvaluteBtnClick", &GameSettingCon::EvaluteBtnClick)
        .Handler("PrivacyBtnClick", &GameSettingCon::PrivacyBtnClick)
        .Handler("ServiceBtnClick", &GameSettingCon::ServiceBtnClick)
        .Handler("QuitBtnClick", &GameSettingCon::QuitBtnClick);
    registry.Register<UI_TipPage>("UI_TipPage")
        .Field("serviceUrl", &UI_TipPage::serviceUrl)
        .Field("privacyUrl", &UI_TipPage::privacyUrl)
        .Handler("ServiceBtnClick", &UI_TipPage::ServiceBtnClick)
        .Handler("PrivacyBtnClick", &UI_TipPage::PrivacyBtnClick)
        .Handler("NextBtnClick", &UI_TipPage::NextBtnClick);
    // The spelling "Clcik" is the same in the string and in the method; correcting only one side
    // would part them from each other or from the templates.
    registry.Register<UI_EvaluteCon>("UI_EvaluteCon")
        .Handler("YesBtnClcik", &UI_EvaluteCon::YesBtnClcik)
        .Handler("QuitBtnClcik", &UI_EvaluteCon::QuitBtnClcik);
    // No fields here: the kind, the picture and the answer arrive together through
    // UI_ChoicePage::Ask.
    registry.Register<UI_ChoicePage>("UI_ChoicePage")
        .Handler("ChooseBtnClick", &UI_ChoicePage::ChooseBtnClick)
        .Handler("QuitBtnClick", &UI_ChoicePage::QuitBtnClick);
    // LockPage reads waitTime once, when the page first shows, so a change made after that does
    // not move the closing.
    registry.Register<LockPage>("LockPage").Field("waitTime", &LockPage::waitTime);
}
