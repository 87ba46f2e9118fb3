#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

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
    // A press below made before this moment of unscaled time presses nothing and
    // does not fall through: a page that opened on a tap is not pressed by the
    // second tap of a double tap.
    double pressesFrom = 0;
};

// Makes everything below `root` take no press for `seconds` of unscaled time from now.
void HoldPresses(SceneObject& root, double seconds);
// True while a canvas group at or above `object` still holds its presses.
bool PressesHeld(const SceneObject& object);

} // namespace engine::ui
