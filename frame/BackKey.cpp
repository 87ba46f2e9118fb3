/*
 * Turns the back key into a press of the close button that lies on top. On a back press it
 * collects the active, interactable close buttons of two scenes by object name, keeps those whose
 * centre a raycast reaches, and invokes the click handler of the most deeply nested one. No button
 * is remembered between presses.
 */
#include "frame/BackKey.h"

#include "engine/adnetwork/AdPage.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

#include <algorithm>

using namespace engine;

namespace {

// Visits a parent before its children and siblings in order, which the tie rule in
// TopmostCloseButton relies on. An inactive or destroyed object ends the walk for its whole
// subtree.
void CollectCloseButtons(SceneObject& object, std::vector<ui::Button*>& out) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    const auto& names = BackKey::CloseButtonNames();
    if (std::find(names.begin(), names.end(), object.Name()) != names.end()) {
        if (auto* button = object.GetComponent<ui::Button>(); button != nullptr && button->IsInteractable()) {
            out.push_back(button);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectCloseButtons(*object.Child(i), out);
}

// The raycast may hit a child of the button, such as a picture on it, so the search climbs from
// the hit towards the root.
bool IsSelfOrInside(const SceneObject* hit, const SceneObject& target) {
    for (const SceneObject* at = hit; at != nullptr; at = at->Parent()) {
        if (at == &target) return true;
    }
    return false;
}

} // namespace

const std::vector<std::string>& BackKey::CloseButtonNames() {
    static const std::vector<std::string> names{"QuitBtn", "btn_quit", "bg_no", "BackBtn", "btn_back",
                                                AdObjects::kCloseButton};
    return names;
}

ui::Button* BackKey::TopmostCloseButton() {
    Engine* engine = Engine::CurrentOrNull();
    ui::EventSystem* events = ui::EventSystem::Find();
    if (engine == nullptr || events == nullptr) return nullptr;
    std::vector<ui::Button*> buttons;
    // The persistent scene comes second, so at equal depth its buttons win over those of the
    // active scene.
    for (Scene* scene : {&engine->ActiveScene(), &engine->PersistentScene()}) {
        for (size_t i = 0; i < scene->RootCount(); ++i) CollectCloseButtons(*scene->Root(i), buttons);
    }
    // Of the buttons a finger could press, the one of a page inside a page
    // (the language list of the settings) belongs to the page on top; among
    // equals, what is drawn last lies on top.
    ui::Button* best = nullptr;
    int bestDepth = -1;
    for (ui::Button* button : buttons) {
        SceneObject& object = button->Object();
        ui::Canvas* canvas = ui::Canvas::Of(object);
        if (canvas == nullptr || object.GetComponent<ui::RectTransform>() == nullptr) continue;
        // Corners 0 and 2 are taken as opposite ones, so the midpoint between them is the button's
        // centre.
        const auto corners = ui::RectTransform::On(object).GetWorldCorners();
        const Vec2 a = canvas->WorldToScreen(corners[0]);
        const Vec2 b = canvas->WorldToScreen(corners[2]);
        ui::Widget* hit = events->Raycast({(a.x + b.x) / 2, (a.y + b.y) / 2});
        if (hit == nullptr || !IsSelfOrInside(&hit->Object(), object)) continue;
        int depth = 0;
        for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) ++depth;
        // Equality lets a later button replace an earlier one of the same depth: with depths 3, 5,
        // 5 the third wins.
        if (depth >= bestDepth) {
            best = button;
            bestDepth = depth;
        }
    }
    return best;
}

bool BackKey::CloseTopmostPage() {
    ui::Button* button = TopmostCloseButton();
    if (button == nullptr) return false;
    button->onClick.Invoke();
    return true;
}

void BackKey::OnFrame() {
    if (Input::Get().BackPressed()) CloseTopmostPage();
}
