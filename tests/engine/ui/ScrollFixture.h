#pragma once

#include "UiFixture.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace salon_test {

// A 400 x 300 masked viewport at the canvas's centre with a content larger
// than it, laid out like a list: a horizontal list's content is anchored to
// the viewport's left edge, a vertical one's to its top edge.
template <class Scroll = engine::ui::ScrollRect>
struct ScrollSetup {
    engine::SceneObject* viewport = nullptr;
    engine::ui::RectTransform* content = nullptr;
    Scroll* scroll = nullptr;

    ScrollSetup(engine::SceneObject& canvasObject, bool horizontal, engine::Vec2 contentLength) {
        using namespace engine::ui;
        viewport = &UiTest::Box(canvasObject, "Viewport", {0, 0}, {400, 300});
        viewport->AddComponent<Image>();
        viewport->AddComponent<RectMask>();
        content = &RectTransform::On(viewport->CreateChild("Content"));
        if (horizontal) {
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            content->SetSizeDelta({contentLength.x, 0});
        } else {
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, contentLength.y});
        }
        content->SetAnchoredPosition({0, 0});
        scroll = &viewport->AddComponent<Scroll>();
        scroll->content = content;
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
    }
};

} // namespace salon_test
