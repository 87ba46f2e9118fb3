#include "more/MoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "more/moreController.h"
#include "more/moreInfo.h"

void RegisterMoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<moreInfo>("moreInfo");
    registry.Register<moreController>("moreController")
        .Field("MockupPath", &moreController::MockupPath)
        .Field("bgPath", &moreController::bgPath)
        .Field("logoPath", &moreController::logoPath)
        .Handler("MoreBtnClick", &moreController::MoreBtnClick)
        .Handler("QuitBtnClick", &moreController::QuitBtnClick);
}
