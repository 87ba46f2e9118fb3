#include "input/ColorPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void ColorPanel::OnCreated() {
    auto& area = Object().AddComponent<TriggerArea>();
    area.shape = AreaShape::Circle;
    if (const auto* renderer = GetComponent<SpriteRenderer>(); renderer != nullptr && renderer->sprite) {
        wheel = renderer->sprite;
        tex = wheel->GetTexture();
        const Vec2 size = wheel->WorldSize();
        area.radius = std::max(size.x, size.y) * 0.5f; // the circle around the sprite, as a fitted collider
    }
    radius = area.radius * Object().LossyScale().x;
}

void ColorPanel::OnFrame() {
    const Input& input = Input::Get();
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const Vec2 screen = input.PointerPosition();
    const Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    if (input.PointerWentDown()) {
        for (const TriggerArea* area : Physics2D::OverlapPointAll(world)) {
            if (&area->Object() != &Object()) continue;
            isOnIt = true;
            MoveTip(world);
            ReadyToGet();
            break;
        }
    } else if (input.PointerHeld() && isOnIt) {
        if ((world - Object().Position().XY()).Length() < radius) {
            MoveTip(world);
            ReadyToGet();
        }
    }
    if (input.PointerWentUp()) isOnIt = false;
}

void ColorPanel::MoveTip(Vec2 world) {
    if (SceneObject* marker = tip.Get()) marker->SetPosition({world.x, world.y, 0});
}

void ColorPanel::ReadyToGet() {
    const SceneObject* marker = tip.Get();
    if (marker == nullptr || !wheel || !tex) return;
    // The marker in the wheel's own units, so scaling or moving the wheel (or
    // where the marker sits in the tree) does not shift the pixel read, and a
    // wheel cut from an atlas is read inside its own rectangle.
    const Vec3 local = Object().InverseTransformPoint(marker->Position());
    const PixelRect rect = wheel->Rect();
    const float perUnit = wheel->PixelsPerUnit();
    const int column = static_cast<int>(local.x * perUnit) + static_cast<int>(wheel->Pivot().x * rect.width);
    const int rowFromBottom = static_cast<int>(local.y * perUnit) + static_cast<int>(wheel->Pivot().y * rect.height);
    const int x = rect.x + std::clamp(column, 0, rect.width - 1);
    const int y = rect.y + rect.height - 1 - std::clamp(rowFromBottom, 0, rect.height - 1);
    GetColor.Invoke(tex->GetPixel(x, y));
}
