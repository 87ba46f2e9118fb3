#include "pages/PageComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "pages/ADPageUI.h"

void RegisterPageComponents(engine::ComponentRegistry& registry) {
    registry.Register<ADPageUI>("ADPageUI")
        .Field("ADStr", &ADPageUI::ADStr)
        .Handler("ADBtnClick", &ADPageUI::ADBtnClick)
        .Handler("QuitBtnClick", &ADPageUI::QuitBtnClick);
}
