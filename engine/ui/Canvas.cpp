/*
 * Places a widget tree on the screen, lays it out and draws it. UpdateLayout fits the root to
 * screen and camera and stores the world-to-screen mapping, then walks the tree twice, for sizes
 * and for rectangles, collecting scroll rects and pressables on the way. DrawNode and the event
 * system's hit tests both project through that stored mapping, so they agree only as long as
 * UpdateLayout has run since the camera or the screen changed. Only the outermost canvas of a tree
 * registers itself for drawing and pointer input.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// An object outside any scene falls back to the current engine, which may be null too, so callers
// test the result.
Engine* EngineOf(const Component& component) {
    const Scene* scene = component.Object().GetScene();
    return scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
}

bool Live(const Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

} // namespace

Canvas* Canvas::Of(const SceneObject& object) {
    Canvas* outermost = nullptr;
    // Walks all the way up without stopping at the first canvas, so the last one found is the
    // outermost.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) outermost = canvas;
    }
    return outermost;
}

Vec2 Canvas::ScreenSize() const {
    const Engine* engine = EngineOf(*this);
    if (const RenderSystem* render = engine != nullptr ? engine->Find<RenderSystem>() : nullptr) {
        const int width = render->ScreenWidth();
        const int height = render->ScreenHeight();
        // Sizes of zero are passed over here and below, so the result is positive in both
        // directions and UpdateScale can divide by it and take its logarithm.
        if (width > 0 && height > 0) return {static_cast<float>(width), static_cast<float>(height)};
    }
    if (referenceResolution.x > 0 && referenceResolution.y > 0) return referenceResolution;
    return {1280, 720};
}

Vec2 Canvas::Size() const { return RectTransform::On(Object()).Size(); }

Camera* Canvas::GetCamera() const { return Camera::Main(); }

void Canvas::UpdateScale() {
    const Vec2 screen = ScreenSize();
    const Vec2 reference = referenceResolution.x > 0 && referenceResolution.y > 0 ? referenceResolution : screen;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        // A 1600 by 720 screen with a 1280 by 720 reference has ratios 1.25 and 1; the factor is 1
        // and the canvas becomes 1600 by 720 units, wider than the reference.
        scaleFactor = std::min(screen.x / reference.x, screen.y / reference.y);
    } else {
        const float match = Clamp01(matchWidthOrHeight);
        // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
        // plain average would give 1.25.
        scaleFactor = std::exp2(Lerp(std::log2(screen.x / reference.x), std::log2(screen.y / reference.y), match));
    }

    SceneObject& self = Object();
    RectTransform& rect = RectTransform::On(self);
    const Vec2 size = screen / scaleFactor;
    if (rect.SizeDelta() != size || rect.AnchorMin() != rect.AnchorMax()) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
    }

    const Camera* camera = GetCamera();
    if (camera != nullptr && !(camera->HalfHeight() > 0)) camera = nullptr; // no size, no scale to follow
    float scale = scaleFactor;
    Vec3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    if (camera != nullptr) {
        // World units per pixel times pixels per canvas unit gives world units per canvas unit:
        // 0.01 and 1.5 make a scale of 0.015.
        scale = camera->UnitsPerPixel() * scaleFactor;
        const Vec3 eye = camera->Object().Position();
        position = {eye.x, eye.y, 0};
    }
    if (self.LocalScale() != Vec3{scale, scale, 1}) self.SetLocalScale({scale, scale, 1});
    if (self.Position() != position) self.SetPosition(position);
    rect.Refresh();

    if (camera != nullptr) {
        // Three projected points are enough to describe the whole mapping as long as it is linear
        // in x and y. World z plays no part in it.
        screenOrigin = camera->WorldToScreenPoint({0, 0, 0}).XY();
        screenAxisX = camera->WorldToScreenPoint({1, 0, 0}).XY() - screenOrigin;
        screenAxisY = camera->WorldToScreenPoint({0, 1, 0}).XY() - screenOrigin;
    } else {
        screenOrigin = {};
        screenAxisX = {1, 0};
        screenAxisY = {0, 1};
    }
}

Vec2 Canvas::WorldToScreen(Vec3 world) const { return screenOrigin + screenAxisX * world.x + screenAxisY * world.y; }

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    // Inverts the two-axis mapping by Cramer's rule. With origin (640, 360) and axes (100, 0) and
    // (0, 100), the determinant is 10000 and screen point (740, 360) becomes world (1, 0). Axes
    // that are almost parallel or zero have no inverse, so the point is returned unchanged.
    const float det = screenAxisX.x * screenAxisY.y - screenAxisX.y * screenAxisY.x;
    if (std::fabs(det) < 1e-12f) return {screen.x, screen.y, 0};
    const Vec2 d = screen - screenOrigin;
    return {(d.x * screenAxisY.y - d.y * screenAxisY.x) / det, (screenAxisX.x * d.y - screenAxisX.y * d.x) / det, 0};
}

ScreenQuad Canvas::ProjectRect(const SceneObject& object, const UiRect& local) const {
    const Affine& toWorld = object.LocalToWorld();
    const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
    // The corners run around the rectangle, each one next to the one before. The event system's
    // inside test walks them as edges and relies on this order.
    return {{WorldToScreen(toWorld.TransformPoint({x0, y0, 0})), WorldToScreen(toWorld.TransformPoint({x0, y1, 0})),
             WorldToScreen(toWorld.TransformPoint({x1, y1, 0})), WorldToScreen(toWorld.TransformPoint({x1, y0, 0}))}};
}

void Canvas::UpdateLayout() {
    UpdateScale();
    // Both lists hold plain pointers and are refilled by Arrange, so a layout update in the middle
    // of a loop over them invalidates that loop.
    scrollRects.clear();
    pressables.clear();
    // Sizes first, from the leaves up, so each fitter sees its children's final
    // sizes; then rectangles and layouts from the root down.
    FitSizes(Object());
    Arrange(Object());
}

void Canvas::FitSizes(SceneObject& node) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    for (size_t i = 0; i < node.ChildCount(); ++i) FitSizes(*node.Child(i));
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* fitter = AsRole<ContentSizeFitter>(node.ComponentAt(i), kFitterRole);
        if (Live(fitter)) fitter->Apply();
    }
}

void Canvas::Arrange(SceneObject& node) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    if (auto* rect = RectOf(node)) rect->Refresh();
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        if (!Live(c)) continue;
        // The layout group runs before the recursion below, so each child refreshes its rectangle
        // after its parent has placed it.
        if (auto* layout = AsRole<LayoutGroup>(c, kLayoutRole)) layout->Arrange();
        else if (auto* scroll = AsRole<ScrollRect>(c, kScrollRole)) scrollRects.push_back(scroll);
        else if (auto* pressable = AsRole<Pressable>(c, kPressableRole)) pressables.push_back(pressable);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) Arrange(*node.Child(i));
}

void Canvas::DrawOverlay(DrawContext& context) {
    if (!IsActiveAndEnabled()) return;
    UpdateLayout();
    const Clip screen{0, 0, static_cast<float>(context.ScreenWidth()), static_cast<float>(context.ScreenHeight())};
    DrawNode(context, Object(), 1, screen);
}

void Canvas::PrepareCopiesOf(SceneObject& object) {
    Canvas* canvas = Of(object);
    Engine* engine = canvas != nullptr ? EngineOf(*canvas) : nullptr;
    if (engine == nullptr || !canvas->IsActiveAndEnabled()) return;
    canvas->UpdateLayout();
    engine->Get<RenderSystem>().PrepareCopies([&](DrawContext& context) {
        const Clip screen{0, 0, static_cast<float>(context.ScreenWidth()), static_cast<float>(context.ScreenHeight())};
        // Drawing starts at the object itself with full alpha and the whole screen as clip, so
        // groups and masks on its parents have no effect here.
        canvas->DrawNode(context, object, 1, screen);
    });
}

void Canvas::DrawNode(DrawContext& context, SceneObject& node, float alpha, Clip clip) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    // Groups are multiplied in before any widget is drawn, so a group also covers widgets listed
    // ahead of it on its own object. alpha and clip are passed by value: changes reach the
    // children but not the siblings. Two nested groups of 0.5 leave 0.25.
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* group = AsRole<CanvasGroup>(node.ComponentAt(i), kGroupRole);
        if (Live(group)) alpha *= group->alpha;
    }
    if (!(alpha > 0)) return;

    const RectTransform* rect = RectOf(node);
    bool masked = false;
    if (rect != nullptr) {
        const UiRect area = rect->Rect();
        const ScreenQuad quad = ProjectRect(node, area);
        // A rotated rectangle is reduced to its upright bounding box, both for skipping widgets
        // off the screen and for the mask's clip.
        Clip box{quad.corners[0].x, quad.corners[0].y, quad.corners[0].x, quad.corners[0].y};
        for (const Vec2& corner : quad.corners) {
            box.minX = std::min(box.minX, corner.x);
            box.minY = std::min(box.minY, corner.y);
            box.maxX = std::max(box.maxX, corner.x);
            box.maxY = std::max(box.maxY, corner.y);
        }
        const Clip visible{std::max(box.minX, clip.minX), std::max(box.minY, clip.minY), std::min(box.maxX, clip.maxX),
                           std::min(box.maxY, clip.maxY)};
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (!Live(c)) continue;
            if (auto* widget = AsRole<Widget>(c, kWidgetRole)) {
                // Only the widget is skipped when it is out of view; without a mask the children
                // are still visited, since they may lie outside their parent.
                if (!area.IsEmpty() && !visible.IsEmpty()) widget->Draw(context, {this, quad, alpha});
            } else if (!masked && (RolesOf(*c) & kMaskRole) != 0) {
                masked = true;
            }
        }
        if (masked) {
            // Leaves before PushClip, so that each push is matched by the PopClip after the
            // children.
            if (area.IsEmpty() || visible.IsEmpty()) return;
            clip = visible;
            context.PushClip(clip.minX, clip.minY, clip.maxX - clip.minX, clip.maxY - clip.minY);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(context, *node.Child(i), alpha, clip);
    if (masked) context.PopClip();
}

bool Canvas::IsNested() const { return Of(Object()) != this; }

void Canvas::OnEnabled() {
    Engine* engine = EngineOf(*this);
    // A nested canvas is already drawn and hit-tested as part of the outer tree; registering it as
    // well would do both twice.
    if (engine == nullptr || IsNested()) return;
    engine->Get<RenderSystem>().AddOverlay(this);
    engine->Get<Input>(); // before the event system, so it reads this frame's pointer
    engine->Get<EventSystem>().AddCanvas(this);
    UpdateLayout();
}

void Canvas::OnDisabled() {
    Engine* engine = EngineOf(*this);
    if (engine == nullptr) return;
    // There is no nesting test here, so a canvas moved under another one while enabled is still
    // taken out.
    if (auto* render = engine->Find<RenderSystem>()) render->RemoveOverlay(this);
    if (auto* events = engine->Find<EventSystem>()) events->RemoveCanvas(this);
}

} // namespace engine::ui
