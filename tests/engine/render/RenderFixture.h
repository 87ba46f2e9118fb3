/*
 * Gives render tests a headless window, a camera and helpers for comparing pixels. SetUp opens the
 * window, attaches it to the engine's render system and creates the camera; a test then adds
 * sprites and reads a captured texture through At, which yields bytes to compare exactly or with
 * Near. The render system is handed a plain pointer to the window, so TearDown destroys the engine
 * before the window.
 */
#pragma once

#include "EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace salon_test {

// Width and height must be above zero: Texture::Create returns null for a zero size, and the
// result is used at once.
inline std::shared_ptr<engine::Texture> SolidTexture(engine::Color color, int width = 100, int height = 100) {
    auto texture = engine::Texture::Create("solid", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
}

// Channels as bytes, so a failure prints something readable.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
inline Rgba Bytes(engine::Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
// Must stay in the namespace of Rgba, where GoogleTest finds it by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline bool Near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// A headless window attached to the render system, and a main camera at the
// origin that shows 100 screen pixels per world unit on a 1280x720 screen.
class RenderTest : public EngineTest {
protected:
    void SetUp() override { OpenWindow(1280, 720); }

    void OpenWindow(int width, int height) {
        window = std::make_unique<engine::Window>();
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        // On failure this returns from OpenWindow alone, before a window is attached or a camera
        // made.
        ASSERT_TRUE(window->Open(settings));
        Render().Attach(window.get());
        if (camera == nullptr) {
            camera = &SceneNow().CreateObject("camera").AddComponent<engine::Camera>();
            // Half the visible height in world units: 720 / 200 = 3.6, so 7.2 units span 720
            // pixels. A later call with another height keeps this camera and its size, which
            // changes the pixels per unit.
            camera->orthographicSize = static_cast<float>(Render().ScreenHeight()) / 200.0f;
            camera->backgroundColor = kBlue;
        }
    }

    void TearDown() override {
        engine.reset();
        window.reset();
    }

    engine::RenderSystem& Render() { return engine->Get<engine::RenderSystem>(); }

    // A sprite of a 100x100 texture (one world unit) centred at the point.
    engine::SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<engine::Texture> texture,
                                      engine::Vec3 at, int order = 0) {
        auto& object = SceneNow().CreateObject(name);
        object.SetPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        if (texture != nullptr) renderer.sprite = engine::Sprite::FromTexture(std::move(texture));
        renderer.sortingOrder = order;
        return renderer;
    }

    // The capture's pixel at a screen point (origin bottom-left).
    static Rgba At(const engine::Texture& capture, int screenX, int screenY) {
        // Texture rows count from the top: with a height of 720, screen row 0 is texture row 719.
        return Bytes(capture.GetPixel(screenX, capture.Height() - 1 - screenY));
    }

    static constexpr engine::Color kBlue = engine::Color::FromBytes(0, 0, 255);
    static constexpr engine::Color kRed = engine::Color::FromBytes(255, 0, 0);
    static constexpr engine::Color kGreen = engine::Color::FromBytes(0, 255, 0);

    std::unique_ptr<engine::Window> window;
    engine::Camera* camera = nullptr;
};

} // namespace salon_test
