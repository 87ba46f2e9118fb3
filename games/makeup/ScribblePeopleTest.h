#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/interaction/BrushPainter.h"

// Drives the painter of one side of a painting area: while enabled, the held
// finger paints under itself and letting go ends the line. It is enabled only
// while the area's tool is carried.
class ScribblePeopleTest : public engine::Component {
public:
    engine::Ref<engine::BrushPainter> eyeshadow; // the painter driven (named so on every area)
    engine::Vec3 drawOffset;                      // added to the finger's screen point
    bool m_isEraser = false;

    // Makes the painter's canvas for its source, then waits disabled for the next stroke.
    void Init();

protected:
    void OnFrame() override;
};
