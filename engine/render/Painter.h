#pragma once

#include "engine/render/DrawContext.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct Recording;

// The DrawContext of one draw into the renderer's current target and
// viewport; screen points are turned into SDL's top-left pixels here.
class Painter final : public DrawContext {
public:
    // Preparing, a painter draws nothing: it asks for the resized copies its
    // draws would take, so they are on their way before the first frame that
    // draws them.
    enum class Mode { Draw, Prepare };
    Painter(SDL_Renderer* renderer, int screenWidth, int screenHeight, Mode mode = Mode::Draw);
    ~Painter() override;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, const Material* material = nullptr,
                    bool flipX = false, bool flipY = false) override;
    void DrawSliced(const Sprite& sprite, const ScreenQuad& quad, Vec2 borderLowerLeft, Vec2 borderUpperRight,
                    float borderScale, Color tint, const Material* material = nullptr) override;
    void FillQuad(const ScreenQuad& quad, Color color) override;
    void PushClip(float x, float y, float clipWidth, float clipHeight) override;
    void PopClip() override;

    PaintStats Stats() const;
    // Each copy and fill from now on is also written down here (nullptr: not).
    void RecordInto(std::vector<DrawCall>* calls) { record = calls; }

    struct ClipRect {
        int x = 0, y = 0, width = 0, height = 0;
    };

private:
    void ApplyClip();
    // Where this draw's calls are written down, with the clip in force.
    Recording Recorder() const;
    // Counts a draw over this placement's box, the part on the screen only.
    void Count(float centreX, float centreY, float boxWidth, float boxHeight);

    SDL_Renderer* renderer;
    int width;
    int height;
    Mode mode;
    std::vector<ClipRect> clips; // in SDL's pixels of the viewport
    PaintStats stats;
    uint64_t copiesBefore;
    std::vector<DrawCall>* record = nullptr;
};

// Where a draw's calls are written down, with the clip they are drawn under;
// calls is nullptr when nothing records.
struct Recording {
    std::vector<DrawCall>* calls = nullptr;
    const Painter::ClipRect* clip = nullptr;

    void Note(DrawCall call) const {
        if (calls == nullptr) return;
        if (clip != nullptr) {
            call.clipped = true;
            call.clip = {clip->x, clip->y, clip->width, clip->height};
        }
        calls->push_back(call);
    }
};

} // namespace engine
