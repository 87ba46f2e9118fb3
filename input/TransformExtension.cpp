/*
 * Changes a single coordinate of a position or scale by reading the current value, replacing one
 * component and writing the whole vector back.
 */
#include "input/TransformExtension.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// These return a changed copy: WithX of (1, 2, 3) and 9 is (9, 2, 3).
Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }

} // namespace

// Each call is a full read and write, so setting two coordinates this way writes the position
// twice, and the second call reads what the first one stored.
void TransformExtension::SetPosX(engine::SceneObject& t, float x) { t.SetPosition(WithX(t.Position(), x)); }
void TransformExtension::SetPosY(engine::SceneObject& t, float y) { t.SetPosition(WithY(t.Position(), y)); }
void TransformExtension::SetPosZ(engine::SceneObject& t, float z) { t.SetPosition(WithZ(t.Position(), z)); }

void TransformExtension::SetLocalPosX(engine::SceneObject& t, float x) { t.SetLocalPosition(WithX(t.LocalPosition(), x)); }
void TransformExtension::SetLocalPosY(engine::SceneObject& t, float y) { t.SetLocalPosition(WithY(t.LocalPosition(), y)); }
void TransformExtension::SetLocalPosZ(engine::SceneObject& t, float z) { t.SetLocalPosition(WithZ(t.LocalPosition(), z)); }

// Anchored positions have two components, so the pair is built here without the Vec3 helpers.
void TransformExtension::SetAnchoredPosX(engine::ui::RectTransform& t, float x) {
    t.SetAnchoredPosition({x, t.GetAnchoredPosition().y});
}
void TransformExtension::SetAnchoredPosY(engine::ui::RectTransform& t, float y) {
    t.SetAnchoredPosition({t.GetAnchoredPosition().x, y});
}

void TransformExtension::SetLocalScaleX(engine::SceneObject& t, float x) { t.SetLocalScale(WithX(t.LocalScale(), x)); }
void TransformExtension::SetLocalScaleY(engine::SceneObject& t, float y) { t.SetLocalScale(WithY(t.LocalScale(), y)); }
void TransformExtension::SetLocalScaleZ(engine::SceneObject& t, float z) { t.SetLocalScale(WithZ(t.LocalScale(), z)); }
