#include "app/LayoutCheck.h"

#include "engine/core/Scene.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace salon {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The 1280x720 screen's pixels, in which the margins are given.
constexpr float kFingerMargin = 16;
// Less than this much overlap (in the same pixels) is two edges touching.
constexpr float kTouching = 2;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool IsEmpty() const { return !(x1 > x0) || !(y1 > y0); }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Vec2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    // The middle and four points halfway from it to the corners: where a finger would try.
    std::array<Vec2, 5> Samples() const {
        const Vec2 c = Centre();
        const float dx = Width() / 4, dy = Height() / 4;
        return {c, Vec2{c.x - dx, c.y - dy}, Vec2{c.x + dx, c.y - dy}, Vec2{c.x - dx, c.y + dy}, Vec2{c.x + dx, c.y + dy}};
    }
};

// A canvas object's rectangle as laid out: a wobble or a spin of the icon in it does not count.
std::optional<Box> CanvasBox(const SceneObject& object) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(object);
    if (rect == nullptr || canvas == nullptr) return std::nullopt;
    const engine::ScreenQuad quad = canvas->ProjectRect(object, rect->Rect());
    const Vec2 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
    const float halfWidth = (quad.corners[3] - quad.corners[0]).Length() / 2;
    const float halfHeight = (quad.corners[1] - quad.corners[0]).Length() / 2;
    return Box{centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}

// The part of a canvas object that its masks (a list's viewport) let show.
Box Clipped(const SceneObject& object, Box box) {
    for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        const auto* mask = at->GetComponent<engine::ui::RectMask>();
        if (mask == nullptr || !mask->IsActiveAndEnabled()) continue;
        if (const auto area = CanvasBox(*at)) box = box.Intersect(*area);
    }
    return box;
}

std::optional<Box> WorldBox(const engine::SpriteRenderer& renderer, const engine::Camera& camera) {
    if (!renderer.sprite || !renderer.IsActiveAndEnabled() || renderer.color.a <= 0) return std::nullopt;
    const engine::Bounds bounds = renderer.GetBounds();
    const Vec3 low = camera.WorldToScreenPoint(bounds.center - bounds.size * 0.5f);
    const Vec3 high = camera.WorldToScreenPoint(bounds.center + bounds.size * 0.5f);
    return Box{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

bool IsSelfOrInside(const SceneObject* inner, const SceneObject& outer) {
    for (const SceneObject* at = inner; at != nullptr; at = at->Parent())
        if (at == &outer) return true;
    return false;
}

bool HasAncestorNamed(const SceneObject& object, std::initializer_list<const char*> names) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
        for (const char* name : names)
            if (at->Name() == name) return true;
    return false;
}

// A button, a toggle or a list's item, or a part of one.
bool IsInsideAControl(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
        if (at->GetComponent<engine::ui::Pressable>() != nullptr || at->GetComponent<ScrollItem>() != nullptr) return true;
    return false;
}

template <class Visit>
void EachLiveObject(engine::Engine& engine, Visit visit) {
    const auto walk = [&visit](auto& self, SceneObject& object) -> void {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        visit(object);
        for (size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
    };
    for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i) walk(walk, *scene->Root(i));
}

struct Control {
    const SceneObject* object = nullptr;
    Box box;
};

std::vector<Control> Controls(engine::Engine& engine) {
    std::vector<Control> controls;
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    if (events == nullptr) return controls;
    // A canvas control counts where at least half of it shows and a finger would reach it
    // somewhere in what shows (a control over part of it does not hide it; a page over it all does).
    const auto addCanvasControl = [&](const SceneObject& object) {
        const auto full = CanvasBox(object);
        if (!full || full->IsEmpty()) return;
        const Box shown = Clipped(object, *full);
        if (shown.IsEmpty() || shown.Width() * shown.Height() < 0.5f * full->Width() * full->Height()) return;
        const auto samples = shown.Samples();
        const bool reached = std::any_of(samples.begin(), samples.end(), [&](Vec2 at) {
            const engine::ui::Widget* hit = events->Raycast(at);
            return hit != nullptr && IsSelfOrInside(&hit->Object(), object);
        });
        if (reached) controls.push_back({&object, shown});
    };
    std::vector<engine::ui::Canvas*> canvases;
    EachLiveObject(engine, [&](SceneObject& object) {
        auto* canvas = object.GetComponent<engine::ui::Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && engine::ui::Canvas::Of(object) == canvas)
            canvases.push_back(canvas);
    });
    for (engine::ui::Canvas* canvas : canvases) {
        for (const engine::ui::Pressable* pressable : canvas->Pressables())
            if (pressable->IsActiveAndEnabled()) addCanvasControl(pressable->Object());
        for (const engine::ui::ScrollRect* scroll : canvas->ScrollRects()) {
            const auto* list = dynamic_cast<const ScrollView*>(scroll);
            if (list == nullptr || !list->IsActiveAndEnabled()) continue;
            for (const auto& item : list->itemList)
                if (const ScrollItem* live = item.Get(); live != nullptr && live->Object().ActiveInHierarchy())
                    addCanvasControl(live->LaidOut());
        }
    }
    // The play scene's tools: what a finger picks up or taps, apart from the model and what
    // lies on her (the apron, the hood, the cleaning places).
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return controls;
    EachLiveObject(engine, [&](SceneObject& object) {
        const auto* touch = object.GetComponent<engine::SpriteTouch>();
        const auto* drag = object.GetComponent<engine::SpriteDrag>();
        const bool live = (touch != nullptr && touch->IsActiveAndEnabled()) || (drag != nullptr && drag->IsActiveAndEnabled());
        const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
        if (!live || renderer == nullptr || HasAncestorNamed(object, {"model", "clean"})) return;
        const auto box = WorldBox(*renderer, *camera);
        if (!box || box->IsEmpty()) return;
        if (events->Raycast(box->Centre()) != nullptr) return; // under the canvas: a page over the scene
        controls.push_back({&object, *box});
    });
    return controls;
}

std::string Describe(const Box& b) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", b.x0, b.y0, b.x1, b.y1);
    return text;
}

// Her face and hands, while nothing lies over them.
std::vector<std::pair<std::string, Box>> ModelParts(engine::Engine& engine) {
    std::vector<std::pair<std::string, Box>> parts;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return parts;
    const SceneObject* model = nullptr;
    EachLiveObject(engine, [&](SceneObject& object) {
        if (model == nullptr && object.Name() == "model" && object.Find("head") != nullptr) model = &object;
    });
    if (model == nullptr) return parts;
    const SceneObject* head = model->Find("head");
    const auto* headRenderer = head != nullptr ? head->GetComponent<engine::SpriteRenderer>() : nullptr;
    const auto face = headRenderer != nullptr ? WorldBox(*headRenderer, *camera) : std::nullopt;
    if (!face) return parts;
    // A page over her hides her face and hands: its backdrop, a picture that takes the finger and
    // is no control, lies all over her face (the page's own cards and buttons lie on the backdrop).
    bool hidden = false;
    EachLiveObject(engine, [&](SceneObject& object) {
        const auto* widget = object.GetComponent<engine::ui::Widget>();
        if (hidden || widget == nullptr || !widget->IsActiveAndEnabled() || !widget->raycastTarget) return;
        if (engine::ui::Canvas::Of(object) == nullptr || IsInsideAControl(object)) return;
        const auto cover = CanvasBox(object);
        hidden = cover && cover->Intersect(*face).Width() >= face->Width() && cover->Intersect(*face).Height() >= face->Height();
    });
    if (hidden) return parts;
    parts.push_back({"her face", *face});
    const float middle = face->Centre().x;
    for (const char* name : {"body/righthand/normalhand", "body/righthand/dresshand"}) {
        const SceneObject* hand = model->Find(name);
        const auto* renderer = hand != nullptr && hand->ActiveInHierarchy() ? hand->GetComponent<engine::SpriteRenderer>() : nullptr;
        const auto arm = renderer != nullptr ? WorldBox(*renderer, *camera) : std::nullopt;
        if (!arm) continue;
        // The picture is her arm hanging down: the hand is the square at its lower end.
        const Box palm{arm->x0, arm->y0, arm->x1, std::min(arm->y1, arm->y0 + arm->Width())};
        parts.push_back({"her hand", palm});
        // The other hand is her body's own, mirrored.
        parts.push_back({"her hand", Box{2 * middle - palm.x1, palm.y0, 2 * middle - palm.x0, palm.y1}});
        break;
    }
    return parts;
}

} // namespace

std::vector<TouchRect> TouchableControls(engine::Engine& engine) {
    std::vector<TouchRect> out;
    for (const Control& c : Controls(engine)) out.push_back({c.object->Path(), c.box.x0, c.box.y0, c.box.x1, c.box.y1});
    return out;
}

std::vector<std::string> LayoutFaults(engine::Engine& engine) {
    std::vector<std::string> faults;
    const engine::Camera* camera = engine::Camera::Main();
    const float unitsPerPixel = camera != nullptr ? camera->UnitsPerPixel() : 0;
    const float scale = unitsPerPixel > 0 ? 0.01f / unitsPerPixel : 1; // screen pixels per 1280x720 pixel
    const engine::RenderSystem& render = engine::RenderSystem::Get();
    const Box screen{0, 0, static_cast<float>(render.ScreenWidth()), static_cast<float>(render.ScreenHeight())};
    const float margin = kFingerMargin * scale, touching = kTouching * scale;
    const Box inside{margin, margin, screen.x1 - margin, screen.y1 - margin};
    const auto overlaps = [touching](const Box& a, const Box& b) {
        const Box both = a.Intersect(b);
        return both.Width() > touching && both.Height() > touching;
    };

    std::vector<Control> controls = Controls(engine);
    // Off the screen is not shown: a shelf not yet slid in, a list waiting above the top.
    std::erase_if(controls, [&screen](const Control& c) { return c.box.Intersect(screen).IsEmpty(); });
    for (const Control& c : controls) {
        if (c.box.x0 < inside.x0 || c.box.y0 < inside.y0 || c.box.x1 > inside.x1 || c.box.y1 > inside.y1)
            faults.push_back(c.object->Path() + " " + Describe(c.box) + " is not inside the screen " + Describe(screen) +
                             " with a finger's margin");
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (IsSelfOrInside(a.object, *b.object) || IsSelfOrInside(b.object, *a.object)) continue;
            if (overlaps(a.box, b.box))
                faults.push_back(a.object->Path() + " " + Describe(a.box) + " lies over " + b.object->Path() + " " +
                                 Describe(b.box));
        }
    for (const auto& [part, box] : ModelParts(engine))
        for (const Control& c : controls)
            if (overlaps(c.box, box))
                faults.push_back(c.object->Path() + " " + Describe(c.box) + " lies over " + part + " " + Describe(box));
    return faults;
}

} // namespace salon
