#include "engine/render/Painter.h"

#include "engine/render/AlphaSpans.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A quad as SDL draws it: an upright rectangle around a centre, turned
// clockwise by angle degrees, mirrored left to right first when mirrored.
struct Placement {
    SDL_FPoint centre{};
    float width = 0, height = 0;
    double angle = 0;
    bool mirrored = false;
};

Placement Place(const ScreenQuad& quad, int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {quad.corners[i].x, h - quad.corners[i].y};
    const float ex = p[3].x - p[0].x, ey = p[3].y - p[0].y;   // the sprite's right
    const float ux = p[1].x - p[0].x, uy = p[1].y - p[0].y;   // the sprite's up
    Placement out;
    out.centre = {(p[0].x + p[1].x + p[2].x + p[3].x) * 0.25f, (p[0].y + p[1].y + p[2].y + p[3].y) * 0.25f};
    out.width = std::sqrt(ex * ex + ey * ey);
    out.height = std::sqrt(ux * ux + uy * uy);
    // Upright, "up" points to -y in SDL's pixels, so the cross product is negative.
    out.mirrored = ex * uy - ey * ux > 0;
    out.angle = out.mirrored ? std::atan2(-ey, -ex) : std::atan2(ey, ex);
    // A turn too small to move a corner by half a pixel is drawn upright: a
    // turned blit costs about ten times a plain one in the software renderer.
    const double halfDiagonal = 0.5 * std::hypot(static_cast<double>(out.width), static_cast<double>(out.height));
    if (std::fabs(out.angle) * halfDiagonal < 0.5) out.angle = 0;
    out.angle *= 180.0 / 3.14159265358979323846;
    return out;
}


// What a copy draws from: the texture, the part of it the SDL picture holds and its size.
DrawCall PictureOf(const Texture& texture, PixelRect region, int width, int height, bool grey) {
    DrawCall call;
    call.texture = &texture;
    call.region = region;
    call.pictureWidth = width;
    call.pictureHeight = height;
    call.grey = grey;
    return call;
}

// A tinted or faded picture drawn pixel for pixel goes in pieces once its
// spans are known (AlphaSpans.h): the opaque ones copied with the tint, the
// soft ones blended with it, the clear ones not drawn. SDL places a copy at
// the whole pixel its position truncates to; each piece goes at that pixel
// plus its offset, the same pixel the whole copy gives it. False when the
// picture is drawn whole.
bool CopyInSpans(SDL_Renderer* renderer, SDL_Texture* texture, DrawCall call, const SDL_FRect& target,
                 const Recording& recording) {
    const bool modulated = call.r != 255 || call.g != 255 || call.b != 255 || call.a != 255;
    if (!modulated || !call.blended || call.filtered) return false;
    if (static_cast<int>(target.w) != call.source.width || static_cast<int>(target.h) != call.source.height) return false;
    // A position below zero truncates towards it: whole positions only there.
    if ((target.x < 0 && std::floor(target.x) != target.x) || (target.y < 0 && std::floor(target.y) != target.y)) {
        return false;
    }
    const AlphaSpans* spans = SpansFor(*call.texture, {call.region, call.pictureWidth, call.pictureHeight,
                                                        call.mirrored, call.source});
    if (spans == nullptr) return false;
    const int left = static_cast<int>(target.x), top = static_cast<int>(target.y);
    // Opaque pieces first and soft ones after (they never overlap), so the blend mode changes twice.
    for (const AlphaSpans::Kind kind : {AlphaSpans::Kind::Solid, AlphaSpans::Kind::Edge}) {
        // Faded, no pixel is opaque any more.
        const bool copied = kind == AlphaSpans::Kind::Solid && call.a == 255;
        SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const AlphaSpans::Span& span : spans->spans) {
            if (span.kind != kind) continue;
            DrawCall piece = call;
            piece.source = {call.source.x + span.x, call.source.y + span.y, span.width, span.height};
            piece.x = static_cast<float>(left + span.x);
            piece.y = static_cast<float>(top + span.y);
            piece.width = static_cast<float>(span.width);
            piece.height = static_cast<float>(span.height);
            piece.blended = !copied;
            recording.Note(piece);
            const SDL_Rect from{piece.source.x, piece.source.y, span.width, span.height};
            const SDL_FRect to{piece.x, piece.y, piece.width, piece.height};
            SDL_RenderCopyF(renderer, texture, &from, &to);
        }
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

void CopyWith(SDL_Renderer* renderer, SDL_Texture* texture, DrawCall call, const SDL_Rect& source,
              const SDL_FRect& target, const Placement& place, int flip, Color tint, float alpha,
              const Recording& recording) {
    call.r = ColorByte(tint.r);
    call.g = ColorByte(tint.g);
    call.b = ColorByte(tint.b);
    call.a = ColorByte(alpha);
    SDL_SetTextureColorMod(texture, call.r, call.g, call.b);
    SDL_SetTextureAlphaMod(texture, call.a);
    // Filtered only when it is stretched or turned: pixel for pixel, plain copies are sharp and faster.
    const bool resized = std::fabs(target.w - static_cast<float>(source.w)) > 0.5f ||
                         std::fabs(target.h - static_cast<float>(source.h)) > 0.5f;
    const SDL_ScaleMode wanted = resized || place.angle != 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &current);
    if (current != wanted) {
        // Accelerated renderers apply the mode to the texture at once, so the
        // draws already queued with the other mode go out first.
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(texture, wanted);
    }
    // An opaque picture drawn upright and unfaded replaces what lies under it:
    // a copy, where blending costs about twice as much. (Turned, its corners
    // would not be transparent.)
    const bool wholeTexture = call.region == PixelRect{0, 0, call.texture->Width(), call.texture->Height()} &&
                              call.pictureWidth == call.region.width && call.pictureHeight == call.region.height;
    call.source = {source.x, source.y, source.w, source.h};
    const PixelRect covered = wholeTexture ? call.source : call.region; // in the texture's own pixels
    call.blended = !(call.a == 255 && place.angle == 0 && call.texture->IsOpaque(covered));
    const SDL_BlendMode blend = call.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    SDL_BlendMode currentBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &currentBlend);
    if (currentBlend != blend) SDL_SetTextureBlendMode(texture, blend);
    call.filtered = wanted == SDL_ScaleModeLinear;
    call.x = target.x;
    call.y = target.y;
    call.width = target.w;
    call.height = target.h;
    call.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    call.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    if (place.angle == 0 && flip == SDL_FLIP_NONE) {
        if (CopyInSpans(renderer, texture, call, target, recording)) return;
        recording.Note(call);
        SDL_RenderCopyF(renderer, texture, &source, &target);
        return;
    }
    // Pieces of a sliced quad turn about the whole quad's centre.
    const SDL_FPoint pivot{place.centre.x - target.x, place.centre.y - target.y};
    call.angle = place.angle;
    call.pivotX = pivot.x;
    call.pivotY = pivot.y;
    recording.Note(call);
    SDL_RenderCopyExF(renderer, texture, &source, &target, place.angle, &pivot, static_cast<SDL_RendererFlip>(flip));
}

// SDL has no shaders, so a material between grey and colour is the grey copy
// drawn first and the colour copy over it at the colour amount's alpha. That is
// exact on opaque pixels; on soft edges the backdrop shows a little more.
// An upright quad drawn at a steady size other than its source's goes through
// a resized copy: the software renderer then copies pixels instead of
// stretching them every frame, and the copy is filtered rather than sampled.
// A mirrored quad goes through a mirrored copy the same way (at its own size
// too): the renderer's flipping path goes through a scratch picture at every draw.
// A region of one colour (the middle of a sliced panel) stretched or mirrored
// is that colour all over: a fill of the colour as the modulation makes it,
// blended as the copy would be, covers the same pixels as its resized copy
// with the same bytes, and needs neither the copy nor the renderer's stretch.
// False where the bytes would differ: soft pixels drawn unmodulated, which the
// software renderer blends with a rounding of its own.
bool FillUniform(SDL_Renderer* renderer, const std::uint8_t pixel[4], const SDL_FRect& at, Color tint, float alpha,
                 const Recording& recording, bool prepare) {
    DrawCall call;
    call.kind = DrawCall::Kind::Fill;
    const std::uint8_t mod[4] = {ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b), ColorByte(alpha)};
    const bool modulated = std::any_of(mod, mod + 4, [](std::uint8_t m) { return m != 255; });
    if (pixel[3] != 255 && pixel[3] != 0 && !modulated) return false;
    if (prepare) return true;
    // The renderer's modulation, as its copy would apply it.
    call.r = static_cast<std::uint8_t>(pixel[0] * mod[0] / 255);
    call.g = static_cast<std::uint8_t>(pixel[1] * mod[1] / 255);
    call.b = static_cast<std::uint8_t>(pixel[2] * mod[2] / 255);
    call.a = static_cast<std::uint8_t>(pixel[3] * mod[3] / 255);
    if (call.a == 0) return true; // nothing shows
    call.blended = call.a != 255;
    call.x = at.x;
    call.y = at.y;
    call.width = at.w;
    call.height = at.h;
    recording.Note(call);
    SDL_SetRenderDrawBlendMode(renderer, call.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, call.r, call.g, call.b, call.a);
    SDL_RenderFillRectF(renderer, &at);
    return true;
}

// Preparing, nothing is drawn: the copy the draw would take is asked for ahead.
bool CopyResized(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                 const Placement& place, int flip, Color tint, float alpha, bool grey, const Recording& recording,
                 bool prepare) {
    if (place.angle != 0) return false;
    const int width = static_cast<int>(std::lround(target.w)), height = static_cast<int>(std::lround(target.h));
    if (width == source.w && height == source.h && flip == SDL_FLIP_NONE) return false;
    const PixelRect region{source.x, source.y, source.w, source.h};
    const SDL_FRect at{target.x, target.y, static_cast<float>(width), static_cast<float>(height)};
    std::uint8_t pixel[4];
    if (UniformRegion(texture, renderer, region, grey, pixel) &&
        FillUniform(renderer, pixel, at, tint, alpha, recording, prepare)) {
        return true;
    }
    if (prepare) {
        // Small sprites (particles, most of them at passing sizes) cost little stretched.
        constexpr int kPreparedPixels = 128 * 128;
        if (width * height >= kPreparedPixels) PrepareResizedTexture(texture, renderer, region, width, height, grey, flip);
        return true;
    }
    SDL_Texture* resized = ResizedTextureFor(texture, renderer, region, width, height, grey, flip);
    if (resized == nullptr) return false;
    const SDL_Rect whole{0, 0, width, height};
    DrawCall picture = PictureOf(texture, region, width, height, grey);
    picture.mirrored = flip;
    CopyWith(renderer, resized, picture, whole, at, place, SDL_FLIP_NONE, tint, alpha, recording);
    return true;
}

void Blit(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
          const Placement& place, int flip, Color tint, float colorAmount, const Recording& recording, bool prepare) {
    const PixelRect whole{0, 0, texture.Width(), texture.Height()};
    if (prepare) {
        if (colorAmount < 1) CopyResized(renderer, texture, source, target, place, flip, tint, tint.a, true, {}, true);
        if (colorAmount > 0) {
            CopyResized(renderer, texture, source, target, place, flip, tint, tint.a * colorAmount, false, {}, true);
        }
        return;
    }
    if (colorAmount < 1) {
        if (!CopyResized(renderer, texture, source, target, place, flip, tint, tint.a, true, recording, false)) {
            if (SDL_Texture* grey = GreyTextureFor(texture, renderer)) {
                CopyWith(renderer, grey, PictureOf(texture, whole, whole.width, whole.height, true), source, target,
                         place, flip, tint, tint.a, recording);
            }
        }
    }
    if (colorAmount > 0) {
        if (!CopyResized(renderer, texture, source, target, place, flip, tint, tint.a * colorAmount, false,
                         recording, false)) {
            if (SDL_Texture* color = ColorTextureFor(texture, renderer)) {
                CopyWith(renderer, color, PictureOf(texture, whole, whole.width, whole.height, false), source, target,
                         place, flip, tint, tint.a * colorAmount, recording);
            }
        }
    }
}

} // namespace

Painter::Painter(SDL_Renderer* sdlRenderer, int screenWidth, int screenHeight, Mode paintMode)
    : renderer(sdlRenderer), width(screenWidth), height(screenHeight), mode(paintMode),
      copiesBefore(ResizedCopiesMade()) {
    if (mode == Mode::Draw) StartPaint();
}

PaintStats Painter::Stats() const {
    PaintStats now = stats;
    now.resizedCopies = static_cast<int>(ResizedCopiesMade() - copiesBefore);
    now.resizedBytes = ResizedBytesHeld();
    return now;
}

Painter::~Painter() {
    if (!clips.empty() && mode == Mode::Draw) SDL_RenderSetClipRect(renderer, nullptr);
}

void Painter::DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, const Material* material, bool flipX,
                         bool flipY) {
    Texture* texture = sprite.GetTexture().get();
    if (texture == nullptr || tint.a <= 0) return;
    if (!clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0)) return;
    const Placement place = Place(quad, height);
    if (place.width <= 0 || place.height <= 0) return;
    const PixelRect r = sprite.Rect();
    const SDL_Rect source{r.x, r.y, r.width, r.height};
    const SDL_FRect target{place.centre.x - place.width * 0.5f, place.centre.y - place.height * 0.5f, place.width,
                           place.height};
    int flip = SDL_FLIP_NONE;
    if (place.mirrored != flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    Blit(renderer, *texture, source, target, place, flip, tint, material != nullptr ? material->ColorAmount() : 1.0f,
         Recorder(), mode == Mode::Prepare);
    Count(place.centre.x, place.centre.y, place.width, place.height);
}

void Painter::Count(float centreX, float centreY, float boxWidth, float boxHeight) {
    const float left = std::max(0.0f, centreX - boxWidth * 0.5f), right = std::min<float>(width, centreX + boxWidth * 0.5f);
    const float top = std::max(0.0f, centreY - boxHeight * 0.5f), bottom = std::min<float>(height, centreY + boxHeight * 0.5f);
    ++stats.draws;
    if (right > left && bottom > top) stats.pixels += static_cast<double>(right - left) * (bottom - top);
}

void Painter::DrawSliced(const Sprite& sprite, const ScreenQuad& quad, Vec2 borderLowerLeft, Vec2 borderUpperRight,
                         float borderScale, Color tint, const Material* material) {
    Texture* texture = sprite.GetTexture().get();
    if (texture == nullptr || tint.a <= 0) return;
    if (!clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0)) return;
    const PixelRect r = sprite.Rect();
    // Borders in whole sprite pixels, never wider than the sprite.
    auto border = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
    const int left = border(borderLowerLeft.x, r.width), right = border(borderUpperRight.x, r.width - left);
    const int bottom = border(borderLowerLeft.y, r.height), top = border(borderUpperRight.y, r.height - bottom);
    if (left + right + top + bottom == 0) {
        DrawSprite(sprite, quad, tint, material);
        return;
    }
    const Placement place = Place(quad, height);
    if (place.width <= 0 || place.height <= 0) return;
    // A quad smaller than its borders shrinks them all alike: shrunk on one
    // axis only, round corners would turn into a lens.
    float scale = borderScale > 0 && std::isfinite(borderScale) ? borderScale : 1.0f;
    if (left + right > 0) scale = std::min(scale, place.width / static_cast<float>(left + right));
    if (top + bottom > 0) scale = std::min(scale, place.height / static_cast<float>(top + bottom));
    const int srcX[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const int srcY[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    float dstX[4] = {0, left * scale, place.width - right * scale, place.width};
    float dstY[4] = {0, top * scale, place.height - bottom * scale, place.height};
    const float originX = place.centre.x - place.width * 0.5f, originY = place.centre.y - place.height * 0.5f;
    if (place.angle == 0) {
        // Upright, the nine pieces meet on whole screen pixels: edges rounded one
        // by one would leave a hairline of what lies under between two pieces.
        for (float& x : dstX) x = std::round(originX + x) - originX;
        for (float& y : dstY) y = std::round(originY + y) - originY;
    }
    const float amount = material != nullptr ? material->ColorAmount() : 1.0f;
    const int flip = place.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect source{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            const float pieceWidth = dstX[col + 1] - dstX[col], pieceHeight = dstY[row + 1] - dstY[row];
            if (source.w <= 0 || source.h <= 0 || pieceWidth <= 0 || pieceHeight <= 0) continue;
            // Mirrored, the columns swap sides as well as their pixels.
            const float x = place.mirrored ? place.width - dstX[col + 1] : dstX[col];
            const SDL_FRect target{originX + x, originY + dstY[row], pieceWidth, pieceHeight};
            Blit(renderer, *texture, source, target, place, flip, tint, amount, Recorder(), mode == Mode::Prepare);
        }
    }
    Count(place.centre.x, place.centre.y, place.width, place.height);
}

void Painter::FillQuad(const ScreenQuad& quad, Color color) {
    if (color.a <= 0 || mode == Mode::Prepare) return;
    if (!clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0)) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Placement place = Place(quad, height);
    Count(place.centre.x, place.centre.y, place.width, place.height);
    DrawCall call;
    call.r = ColorByte(color.r);
    call.g = ColorByte(color.g);
    call.b = ColorByte(color.b);
    call.a = ColorByte(color.a);
    if (place.angle == 0) {
        SetDrawColor(renderer, color);
        const SDL_FRect rect{place.centre.x - place.width * 0.5f, place.centre.y - place.height * 0.5f, place.width,
                             place.height};
        call.kind = DrawCall::Kind::Fill;
        call.x = rect.x;
        call.y = rect.y;
        call.width = rect.w;
        call.height = rect.h;
        Recorder().Note(call);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    // A turned fill is the one thing a copy cannot draw.
    const SDL_Color c{ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {quad.corners[i].x, static_cast<float>(height) - quad.corners[i].y};
        vertices[i].color = c;
        vertices[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    call.kind = DrawCall::Kind::TurnedFill;
    for (int i = 0; i < 4; ++i) call.corners[i] = {vertices[i].position.x, vertices[i].position.y};
    Recorder().Note(call);
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void Painter::PushClip(float x, float y, float clipWidth, float clipHeight) {
    const int left = static_cast<int>(std::lround(x));
    const int right = static_cast<int>(std::lround(x + std::max(0.0f, clipWidth)));
    const int top = static_cast<int>(std::lround(static_cast<float>(height) - (y + std::max(0.0f, clipHeight))));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height) - y));
    ClipRect next{left, top, right - left, bottom - top};
    if (!clips.empty()) {
        const ClipRect& outer = clips.back();
        const int x0 = std::max(next.x, outer.x), y0 = std::max(next.y, outer.y);
        const int x1 = std::min(next.x + next.width, outer.x + outer.width);
        const int y1 = std::min(next.y + next.height, outer.y + outer.height);
        next = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips.push_back(next);
    ApplyClip();
}

void Painter::PopClip() {
    if (clips.empty()) return;
    clips.pop_back();
    ApplyClip();
}

Recording Painter::Recorder() const { return {record, clips.empty() ? nullptr : &clips.back()}; }

void Painter::ApplyClip() {
    if (mode == Mode::Prepare) return;
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const ClipRect& c = clips.back();
    const SDL_Rect rect{c.x, c.y, c.width, c.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

} // namespace engine
