#pragma once

// What the SDL-facing parts of the engine share: the window's renderer, its
// mouse events, and the uploaded copies of textures. Internal to engine/;
// includes no SDL header, so a public header may not include it either.

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// A resized copy being resampled off the frame.
struct ResizeJob;
// Where a picture drawn tinted or faded is clear, opaque or soft (AlphaSpans.h).
struct SpansEntry;

class Component;
class RenderSystem;
class Window;

// A colour channel from 0..1 as a byte, rounded.
inline std::uint8_t ColorByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
// The colour that fills and clears draw with.
void SetDrawColor(SDL_Renderer* renderer, Color color);

// The render system of the engine the component lives in; made on demand only when create is set.
RenderSystem* RenderSystemOf(const Component& component, bool create);

SDL_Window* SdlWindowOf(const Window& window);
SDL_Renderer* RendererOf(const Window& window);
// The window's off-screen target of this size, made (or remade) on demand; owned by the window.
SDL_Texture* CaptureTargetOf(Window& window, int width, int height);

// A mouse event seen by Window::PumpEvents, in pixels of the renderer's output
// (origin top-left), which are the window's own unless the screen has more.
struct PointerEvent {
    enum Kind { Down, Up, Move } kind = Move;
    Vec2 outputPixel;
    uint64_t seenFrame = 0; // the first frame whose input found it queued; 0 until then
};
// Oldest first; the input takes them from the front.
std::deque<PointerEvent>& PointerEventsOf(Window& window);
// True, once each, for every press of the back key the window saw.
bool TakeBackPress(Window& window);

// The uploaded copies of a texture for one renderer. A renderer being
// destroyed releases the copies made for it first (ReleaseTexturesOf), so a
// texture that outlives its window never frees into a dead renderer.
struct Texture::GpuState {
    GpuState();
    ~GpuState();
    GpuState(const GpuState&) = delete;
    GpuState& operator=(const GpuState&) = delete;
    // Frees the copies; pixels only the renderer held come back to the texture first.
    void Release();

    Texture* owner = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool readable = false; // its textures are in memory and can be read back (the software renderer)
    SDL_Texture* color = nullptr;
    SDL_Texture* grey = nullptr;
    uint64_t colorVersion = 0;
    uint64_t greyVersion = 0;

    // Copies of a rectangle resized to a size it keeps being drawn at, so the
    // software renderer blits them 1:1 instead of stretching every frame.
    struct Resized {
        PixelRect source;
        int width = 0, height = 0;
        bool grey = false;
        int mirror = 0;           // drawn mirrored: SDL's flip flags
        uint64_t version = 0;
        uint64_t lastPaint = 0;   // the last paint that asked for it (the least recent copy goes first)
        int steadyPaints = 0;     // paints in a row that asked for it, the texture's pixels unchanged
        uint64_t seenVersion = 0; // the texture's pixels when last asked
        SDL_Texture* texture = nullptr;
        std::shared_ptr<ResizeJob> job; // the copy on its way, if one is
        // Asked for ahead of its first draw (PrepareResizedTexture): used by the
        // first paint that asks once it is done, however few paints asked
        // before, unless the pixels change first (a canvas being painted).
        bool prepared = false;
        uint64_t preparedVersion = 0;
    };
    std::vector<Resized> resized;
    std::vector<std::shared_ptr<SpansEntry>> spanned;

    // Regions found to be of one colour, which a stretch turns into a fill.
    struct Uniformity {
        PixelRect source;
        uint64_t version = 0;     // the texture's pixels it was found on
        bool uniform = false;
        std::uint8_t pixel[4]{};  // the colour, when uniform
    };
    std::vector<Uniformity> uniformity;
};

// The texture's pixels as drawn by this renderer, uploaded when they changed; nullptr if upload fails.
SDL_Texture* ColorTextureFor(Texture& texture, SDL_Renderer* renderer);
// Makes `drawn` (a texture of this renderer holding the texture's pixels, such as
// the target a capture was drawn into) the texture's uploaded copy, owned by it
// from now, so it is not uploaded a second time.
void AdoptColorTexture(Texture& texture, SDL_Renderer* renderer, SDL_Texture* drawn);
// The texture in grey (luminance, alpha kept), for materials between grey and colour.
SDL_Texture* GreyTextureFor(Texture& texture, SDL_Renderer* renderer);
// The source rectangle resized to width x height (filtered, not stretched by
// the renderer), once it has been asked for at that size, over the same
// pixels, in kSteadyPaints paints in a row, and resampled off the frame;
// nullptr before, while the renderer stretches the sprite. A sprite whose size
// or pixels keep changing (a pulse, a canvas being painted) is stretched by the
// renderer instead of resampled again every few frames.
constexpr int kSteadyPaints = 12;
// A copy can be mirrored too (mirror: SDL's flip flags), so a mirrored sprite
// is drawn as a plain copy rather than through the renderer's flipping path.
SDL_Texture* ResizedTextureFor(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, int width, int height,
                               bool grey, int mirror = 0);
// Starts the copy ResizedTextureFor would make, before the sprite is drawn at
// that size (a page being opened): the first paint that asks for it after it
// is done draws from it. A copy prepared and never drawn is forgotten after
// kPreparedPaints paints.
void PrepareResizedTexture(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, int width, int height,
                           bool grey, int mirror = 0);
constexpr int kPreparedPaints = 300;
// True, with its colour in pixel (RGBA bytes, in grey when asked), when every
// pixel of the rectangle is the same: stretched to any size it is that colour
// everywhere, so it is drawn as a fill instead of a resampled copy. Found once
// for the texture's current pixels.
bool UniformRegion(Texture& texture, SDL_Renderer* renderer, const PixelRect& source, bool grey, std::uint8_t pixel[4]);
void ReleaseTexturesOf(SDL_Renderer* renderer);
// A new picture is being painted (a frame or a capture): the clock that tells
// steady sizes from passing ones.
void StartPaint();
// How many resized copies have been made so far.
uint64_t ResizedCopiesMade();
// The bytes the resized copies hold, those on their way included.
size_t ResizedBytesHeld();
// Waits (at most maxSeconds) for the copies being resampled off the frame;
// each is uploaded by the first paint that asks for it afterwards.
void WaitForResizes(double maxSeconds);

} // namespace engine
