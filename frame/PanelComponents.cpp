/*
 * Registers CommonUI by name, with UIContainer as its base and two of its methods as handlers
 * found by name.
 */
#include "frame/PanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "frame/CommonUI.h"

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<CommonUI>("CommonUI")
        .Base<UIContainer>()
        .Handler("RefreshGold", &CommonUI::RefreshGold)
        .Handler("GenerateDiamond", &CommonUI::GenerateDiamond);
}
