/*
 * Connects the start pages to the rest of the game: it registers their components and click
 * handlers under text names, and gives them one shared way to switch scene.
 */
#include "start/StartComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "base/ResourcesManager.h"
#include "start/ChoosegameUI.h"
#include "start/UI_Start.h"
#include "start/UI_startAnimation.h"

void RegisterStartComponents(engine::ComponentRegistry& registry) {
    registry.Register<UI_startAnimation>("UI_startAnimation");
    // The quoted names are what templates refer to, odd spellings included, so a change here must
    // be made in the templates as well.
    registry.Register<UI_Start>("UI_Start")
        .Base<UIContainer>()
        .Handler("ParentBtnClick", &UI_Start::ParentBtnClick)
        .Handler("EvaluteBtnClick", &UI_Start::EvaluteBtnClick)
        .Handler("PlayBtnClick", &UI_Start::PlayBtnClick)
        .Handler("ChangeSign", &UI_Start::ChangeSign)
        .Handler("OnParentArgee", &UI_Start::OnParentArgee)
        .Handler("OnParentNotArgee", &UI_Start::OnParentNotArgee);
    registry.Register<ChoosegameUI>("ChoosegameUI")
        .Base<CommonUI>()
        .Handler("GameBtnClick", &ChoosegameUI::GameBtnClick)
        .Handler("QuitBtnClick", &ChoosegameUI::QuitBtnClick)
        .Handler("AlbumBtnClick", &ChoosegameUI::AlbumBtnClick);
}

void ChangeGameScene(const std::string& scene, bool withTransition, bool withAds) {
    // The manager can be absent, so it is checked on each call; without one the player stays on
    // the current page.
    if (ResourcesManager* manager = ResourcesManager::Instance()) {
        manager->ChangeScene(scene, withTransition, withAds);
    } else {
        engine::Log::Warning("No ResourcesManager, so no way to the game scene \"" + scene + "\"");
    }
}
