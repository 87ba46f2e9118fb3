#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Settings shared by every widget below its object.
class CanvasGroup final : public Component {
public:
    // Multiplies the alpha of everything below; 0 hides it.
    float alpha = 1;
    // Off: buttons and toggles below ignore presses.
    bool interactable = true;
    // Off: widgets below let the pointer through.
    bool blocksRaycasts = true;
};

} // namespace engine::ui
