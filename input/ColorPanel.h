#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class SceneObject;
class Sprite;
class Texture;
} // namespace engine

// A colour wheel on a round sprite: pressing it, and dragging within its
// radius, moves the marker `tip` under the finger and raises GetColor with the
// wheel's pixel under the marker.
class ColorPanel : public engine::Component {
public:
    engine::Event<engine::Color> GetColor;
    engine::Ref<engine::SceneObject> tip;
    bool isOnIt = false;
    float radius = 0;                     // world units, from the circle area made at creation
    std::shared_ptr<engine::Texture> tex; // the wheel's texture

    // Reads the wheel's pixel under the marker and raises GetColor with it.
    void ReadyToGet();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void MoveTip(engine::Vec2 world);
    std::shared_ptr<engine::Sprite> wheel;
};
