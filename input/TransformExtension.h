#pragma once

namespace engine {
class SceneObject;
namespace ui {
class RectTransform;
}
} // namespace engine

// Setters of one coordinate of an object's placement; the other two stay as they are.
class TransformExtension {
public:
    // World position.
    static void SetPosX(engine::SceneObject& t, float x);
    static void SetPosY(engine::SceneObject& t, float y);
    static void SetPosZ(engine::SceneObject& t, float z);
    // Local position.
    static void SetLocalPosX(engine::SceneObject& t, float x);
    static void SetLocalPosY(engine::SceneObject& t, float y);
    static void SetLocalPosZ(engine::SceneObject& t, float z);
    // Anchored position of a panel rectangle.
    static void SetAnchoredPosX(engine::ui::RectTransform& t, float x);
    static void SetAnchoredPosY(engine::ui::RectTransform& t, float y);
    // Local scale.
    static void SetLocalScaleX(engine::SceneObject& t, float x);
    static void SetLocalScaleY(engine::SceneObject& t, float y);
    static void SetLocalScaleZ(engine::SceneObject& t, float z);
};
