#pragma once

// Small pictures drawn in code for the headless demos, with soft edges.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace salon_test {

// Coverage of a pixel by a shape given its signed distance (negative inside).
inline float Coverage(float distance) { return engine::Clamp01(0.5f - distance); }

inline float CircleDistance(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

inline float RoundedSquareDistance(float x, float y, float size, float corner) {
    const float half = size * 0.5f;
    const float qx = std::fabs(x - half) - (half - corner), qy = std::fabs(y - half) - (half - corner);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

// A texture whose pixels are given by a function of the pixel centre.
inline std::shared_ptr<engine::Texture> Paint(const std::string& name, int width, int height,
                                              const std::function<engine::Color(float x, float y)>& shade) {
    auto texture = engine::Texture::Create(name, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    texture->Apply();
    return texture;
}

// A new root object showing the texture at a world point.
inline engine::SpriteRenderer& PlaceSprite(engine::Engine& engine, const std::string& name,
                                           std::shared_ptr<engine::Texture> texture, engine::Vec3 at, int order) {
    auto& object = engine.CreateObject(name);
    object.SetPosition(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Sprite::FromTexture(std::move(texture));
    renderer.sortingOrder = order;
    return renderer;
}

} // namespace salon_test
