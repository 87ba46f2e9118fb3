/*
 * Paints by copying source pixels into a canvas of the same size, guided by a coverage value per
 * pixel that only rises until the canvas is cleared. A draw call turns its point into a canvas
 * pixel, fills the way from the stroke's last point with brush prints, and applies the canvas once
 * if a print changed it. Init must have made the canvas first; until then draws log one warning
 * and return. Prints read the source remembered by Init, so a new sourceTexture takes effect only
 * at the next Init.
 */
#include "engine/interaction/BrushPainter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BrushPainter::OnCreated() {
    // The canvas shows as soon as a template's source is there.
    if (sourceTexture != nullptr && canvas == nullptr) Init();
}

void BrushPainter::Init() {
    // A missing or empty source leaves an earlier canvas and its paint as they were.
    if (sourceTexture == nullptr || sourceTexture->Width() <= 0 || sourceTexture->Height() <= 0) {
        if (!reportedNoSource) {
            Log::Warning("BrushPainter on \"" + Object().Path() + "\" has no source texture; it paints nothing");
            reportedNoSource = true;
        }
        return;
    }
    reportedNoSource = false;
    const int width = sourceTexture->Width(), height = sourceTexture->Height();
    // A canvas of the right size is reused, so holders of Canvas() keep the same texture; its
    // paint is cleared either way.
    if (canvas == nullptr || canvas->Width() != width || canvas->Height() != height) {
        canvas = Texture::Create(sourceTexture->Name() + " (painted)", width, height);
        if (canvas == nullptr) return;
    }
    paintedSource = sourceTexture;
    // One value per pixel, row by row: pixel (x, y) is at y * width + x, the order CoverageAt and
    // Stamp rely on.
    coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    auto& pixels = canvas->MutablePixels().pixels;
    std::fill(pixels.begin(), pixels.end(), 0);
    canvas->Apply();
    inStroke = false;

    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer == nullptr) renderer = &Object().AddComponent<SpriteRenderer>();
    // DrawAt must use the same scale, with the same fallback of 100, for prints to land under the
    // finger.
    renderer->sprite = Sprite::FromTexture(canvas, pixelsPerUnit > 0 ? pixelsPerUnit : 100);
}

void BrushPainter::Reset() {
    inStroke = false;
    if (canvas == nullptr) return;
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    auto& pixels = canvas->MutablePixels().pixels;
    std::fill(pixels.begin(), pixels.end(), 0);
    canvas->Apply();
}

float BrushPainter::CoverageAt(int x, int y) const {
    if (canvas == nullptr || x < 0 || y < 0 || x >= canvas->Width() || y >= canvas->Height()) return 0;
    return coverage[static_cast<size_t>(y) * static_cast<size_t>(canvas->Width()) + static_cast<size_t>(x)];
}

bool BrushPainter::ReadyToPaint() {
    if (canvas != nullptr && paintedSource != nullptr) return true;
    if (!reportedNoSource) {
        Log::Warning("BrushPainter on \"" + Object().Path() + "\" has no source texture; it paints nothing");
        reportedNoSource = true;
    }
    return false;
}

void BrushPainter::DrawAt(Vec2 screenPoint) {
    if (!ReadyToPaint()) return;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        if (!reportedNoCamera) {
            Log::Warning("BrushPainter on \"" + Object().Path() + "\": there is no main camera to paint through");
            reportedNoCamera = true;
        }
        return;
    }
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Put the point at the object's own depth before going to local space, so the camera's depth
    // cannot shift the result on a rotated object.
    world.z = Object().Position().z;
    const Vec3 local = Object().InverseTransformPoint(world);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // Local space has its origin at the canvas centre with y up, while canvas rows count down from
    // the top. On a 200 by 100 canvas at 100 pixels per unit, local (0.5, 0.25) becomes pixel
    // (150, 25).
    DrawAtPixel({local.x * ppu + static_cast<float>(canvas->Width()) * 0.5f,
                 static_cast<float>(canvas->Height()) * 0.5f - local.y * ppu});
}

void BrushPainter::DrawAtPixel(Vec2 canvasPixel) {
    if (!ReadyToPaint()) return;
    // A NaN or infinite point would also be kept as lastPoint and spoil the next joined draw.
    if (!std::isfinite(canvasPixel.x) || !std::isfinite(canvasPixel.y)) return;
    if (inStroke) {
        // Prints a quarter of the radius apart, so a fast finger leaves a line, not dots.
        const float spacing = std::max(1.0f, brushSize * 0.125f);
        const Vec2 d = canvasPixel - lastPoint;
        // A brush of 48 gives a spacing of 6, so a move of 20 pixels takes 4 prints, 5 apart. The
        // cap bounds the work of one call; beyond it the prints spread wider. The loop starts at 1
        // because lastPoint already has its print.
        const int steps = std::min(4096, static_cast<int>(std::ceil(d.Length() / spacing)));
        for (int i = 1; i <= steps; ++i) Stamp(lastPoint + d * (static_cast<float>(i) / static_cast<float>(steps)));
        // A finger that has not moved still prints, which shows if the brush has grown or hardened
        // since.
        if (steps == 0) Stamp(canvasPixel);
    } else {
        Stamp(canvasPixel);
    }
    lastPoint = canvasPixel;
    inStroke = true;
    // Applied once for the whole joined line, not once per print.
    if (changed) {
        canvas->Apply();
        changed = false;
    }
}

void BrushPainter::Stamp(Vec2 center) {
    const float radius = std::max(0.5f, brushSize * 0.5f);
    const float inner = radius * Clamp01(hardness);
    const int width = canvas->Width(), height = canvas->Height();
    const int x0 = std::max(0, static_cast<int>(std::floor(center.x - radius)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(center.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(center.y - radius)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(center.y + radius)));
    // A print wholly off the canvas leaves an empty range after clipping.
    if (x0 > x1 || y0 > y1) return;
    const std::vector<uint8_t>& source = paintedSource->Pixels().pixels;
    std::vector<uint8_t>& out = canvas->MutablePixels().pixels;
    const float radiusSquared = radius * radius, innerSquared = inner * inner;
    for (int y = y0; y <= y1; ++y) {
        // The added half measures from the pixel's centre, not its corner.
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = x0; x <= x1; ++x) {
            const size_t at = row + static_cast<size_t>(x);
            // Joined prints overlap a lot: most pixels are already fully painted.
            if (coverage[at] >= 1) continue;
            const float dx = static_cast<float>(x) + 0.5f - center.x;
            const float d2 = dx * dx + dy * dy;
            // This also guards the division below: at hardness 1 inner equals radius, so no pixel
            // that gets past here reaches it.
            if (d2 >= radiusSquared) continue;
            float amount = 1;
            if (d2 > innerSquared) {
                const float t = (std::sqrt(d2) - inner) / (radius - inner);
                // Smooth fall from 1 at the inner radius to 0 at the rim. With radius 24 and inner
                // 12, a pixel 18 away has t = 0.5 and amount 0.5.
                amount = 1 - t * t * (3 - 2 * t);
            }
            // The strongest print wins instead of adding up, so overlapping prints do not harden
            // the soft edge.
            if (amount <= coverage[at]) continue;
            coverage[at] = amount;
            const size_t byte = at * 4;
            out[byte] = source[byte];
            out[byte + 1] = source[byte + 1];
            out[byte + 2] = source[byte + 2];
            // Colour is copied whole and only alpha is scaled: source alpha 200 at amount 0.5
            // gives 100.
            out[byte + 3] = static_cast<uint8_t>(std::lround(amount * static_cast<float>(source[byte + 3])));
            changed = true;
        }
    }
}

} // namespace engine
