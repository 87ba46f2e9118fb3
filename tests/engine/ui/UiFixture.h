#pragma once

#include "EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace salon_test {

// A canvas with no camera: world units are screen pixels, and the canvas's
// centre (its origin for centred children) is the screen point (640, 360).
// The pointer is scripted.
class UiTest : public EngineTest {
public:
    engine::SceneObject& canvasObject = SceneNow().CreateObject("Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    engine::ScriptedInput& script = engine->Get<engine::Input>().Script();

    static constexpr engine::Vec2 kCentre{640, 360};

    // A child whose rectangle has this size and whose centre is `at` from its parent's centre.
    static engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                                    engine::Vec2 size) {
        auto& object = parent.CreateChild(name);
        auto& rect = engine::ui::RectTransform::On(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }

    // A button with an image, counting its clicks.
    static engine::ui::Button& AddButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                                         engine::Vec2 size, int& clicks) {
        auto& object = Box(parent, name, at, size);
        object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<engine::ui::Button>();
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    // Screen point of a canvas point measured from the canvas's centre.
    static engine::Vec2 Screen(engine::Vec2 fromCentre) { return kCentre + fromCentre; }

    void Tap(engine::Vec2 screen) {
        script.Tap(screen);
        Step(4);
    }

    // Lower-left world corner, relative to another rectangle's lower-left corner.
    static engine::Vec2 LowerLeftIn(engine::SceneObject& object, engine::SceneObject& parent) {
        const auto corner = engine::ui::RectTransform::On(object).GetWorldCorners()[0];
        const auto origin = engine::ui::RectTransform::On(parent).GetWorldCorners()[0];
        return {corner.x - origin.x, corner.y - origin.y};
    }
};

} // namespace salon_test
