/*
 * Turns each drawing call into an entry in one list, so a test can check order, place and colour
 * without a window. Sprites, slices, fills and clip changes share that list, which keeps their
 * order relative to each other. The screen size is fixed at 1280 x 720.
 */
#pragma once

#include "engine/render/DrawContext.h"

#include <string>
#include <vector>

namespace salon_test {

// A draw context that keeps what it is asked to draw, for tests of what the
// canvas draws, in which order and where.
class RecordingContext final : public engine::DrawContext {
public:
    struct Op {
        std::string kind; // "sprite", "sliced", "fill", "clip", "pop"
        engine::ScreenQuad quad;
        engine::Color color;
        // Points at the caller's sprite, so it may be followed only while that sprite lives; null
        // for fills and clips.
        const engine::Sprite* sprite = nullptr;
        const engine::Material* material = nullptr;
        engine::Vec2 border;
        float borderScale = 0;
    };
    std::vector<Op> ops;

    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 720; }
    void DrawSprite(const engine::Sprite& sprite, const engine::ScreenQuad& quad, engine::Color tint,
                    const engine::Material* material, bool, bool) override {
        ops.push_back({"sprite", quad, tint, &sprite, material, {}});
    }
    void DrawSliced(const engine::Sprite& sprite, const engine::ScreenQuad& quad, engine::Vec2 borderLowerLeft,
                    engine::Vec2, float borderScale, engine::Color tint, const engine::Material* material) override {
        // Just the lower-left border is kept; the upper-right one is dropped.
        ops.push_back({"sliced", quad, tint, &sprite, material, borderLowerLeft, borderScale});
    }
    void FillQuad(const engine::ScreenQuad& quad, engine::Color color) override {
        ops.push_back({"fill", quad, color, nullptr, nullptr, {}});
    }
    void PushClip(float x, float y, float width, float height) override {
        // The corners run from (x, y) by way of (x, y + height) round to (x + width, y).
        ops.push_back({"clip", {{{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}}}, {}, nullptr, nullptr, {}});
    }
    void PopClip() override { ops.push_back({"pop", {}, {}, nullptr, nullptr, {}}); }
};

} // namespace salon_test
