#pragma once

#include "EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace salon_test {

// A main camera at the origin showing 100 screen pixels per world unit on the
// 1280x720 screen (so the screen point (640, 360) is the world origin), and a
// scripted pointer.
class InteractionTest : public EngineTest {
protected:
    engine::Camera& camera = MakeCamera();
    engine::ScriptedInput& script = engine->Get<engine::Input>().Script();

    engine::Camera& MakeCamera() {
        auto& c = SceneNow().CreateObject("camera").AddComponent<engine::Camera>();
        c.orthographicSize = 3.6f;
        return c;
    }
    static engine::Vec2 ScreenOf(engine::Vec2 world) { return {640 + world.x * 100, 360 + world.y * 100}; }
};

} // namespace salon_test
