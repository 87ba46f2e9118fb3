#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
} // namespace engine

// The back key (Escape, or a phone's back key) does what the close button of
// the topmost page would: that button is pressed when a finger could press it
// now, that is when no page lies over it; of several, the one of a page
// inside a page. On a page without a close button nothing happens, since the
// page covers every close button below it.
class BackKey : public engine::Component {
public:
    // The names the content gives close and back buttons.
    static const std::vector<std::string>& CloseButtonNames();
    // The close button a finger could press now, if any.
    static engine::ui::Button* TopmostCloseButton();
    // Presses it, as a click would; false when there is none.
    static bool CloseTopmostPage();

protected:
    void OnFrame() override;
};
