#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaSpans.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// The screen's size when no window is attached, so that conversions still
// work in tests and tools that draw nothing.
constexpr int kReferenceWidth = 1280;
constexpr int kReferenceHeight = 720;

// Pixels counted from the window's top left, unlike screen points, which count from the bottom.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

} // namespace

// A component outside a scene falls back to the current engine. Callers must expect null, both
// when there is no engine and when create is false and the system is not there yet.
RenderSystem* RenderSystemOf(const Component& component, bool create) {
    Scene* scene = component.Object().GetScene();
    Engine* engine = scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
    if (engine == nullptr) return nullptr;
    return create ? &engine->Get<RenderSystem>() : engine->Find<RenderSystem>();
}

struct RenderSystem::Impl {
    explicit Impl(Engine& owner) : engine(owner), clock(owner.GetClock()) {}
    Engine& engine;
    const Clock& clock;
    const Scene* preparedScene = nullptr; // the scene whose copies were asked for at its first frame
    Window* window = nullptr;
    // The shapes the game's screen may take: the whole window within them,
    // bars beside or above it outside them.
    float minAspect = 4.0f / 3.0f;
    float maxAspect = 12.0f / 5.0f;
    Color barColor = Color::FromBytes(246, 226, 238);
    bool drawEveryFrame = true;
    PaintStats lastFrame;
    double lastPresent = 0;
    bool recordCalls = false;
    std::vector<DrawCall> lastCalls;
    std::vector<ScreenOverlay*> overlays;
    std::vector<SpriteRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<WorldDrawer*> drawers;
    std::vector<WorldDrawer*> drawerOrder; // reused each draw
    struct Placed;
    std::vector<Placed> placed; // reused each draw
    std::unordered_set<const SpriteRenderer*> reportedEmpty;
    std::vector<ScreenOverlay*> overlayOrder; // reused each draw

    // Looked up on each call, so a window that has been closed since it was attached gives null.
    SDL_Renderer* Renderer() const {
        return window != nullptr && window->IsOpen() ? RendererOf(*window) : nullptr;
    }

    // The whole window when its shape is within the aspect range; otherwise the
    // largest rectangle of the nearest allowed shape, centred.
    Box ScreenBox() const {
        SDL_Renderer* renderer = Renderer();
        int w = kReferenceWidth, h = kReferenceHeight;
        if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
            w = kReferenceWidth;
            h = kReferenceHeight;
        }
        Box box{0, 0, w, h};
        if (static_cast<float>(w) > static_cast<float>(h) * maxAspect) {
            box.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * maxAspect)));
        } else if (static_cast<float>(w) < static_cast<float>(h) * minAspect) {
            box.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / minAspect)));
        }
        box.x = (w - box.width) / 2;
        box.y = (h - box.height) / 2;
        return box;
    }

    void SortRenderers() {
        // The creation index settles ties. std::sort is not stable, so without it sprites of equal
        // order could swap places and flicker.
        auto before = [](const SpriteRenderer* a, const SpriteRenderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->CreationIndex() < b->CreationIndex();
        };
        // Orders rarely change between frames, so this is usually one pass.
        if (!std::is_sorted(renderers.begin(), renderers.end(), before)) {
            std::sort(renderers.begin(), renderers.end(), before);
        }
    }

    // A renderer's quad on the screen, whether any of it shows, and whether it
    // hides the whole screen: upright, unfaded, in full colour and opaque, it
    // is copied over everything under it. A pixel of slack on each side,
    // where the copy's edge truncates to a whole pixel.
    struct Placed {
        ScreenQuad quad;
        bool shown = false;
        bool coversScreen = false;
    };
    static Placed Place(const SpriteRenderer& renderer, float pixelsPerUnit, float offsetX, float offsetY, float right,
                        float top) {
        Placed at;
        const Sprite* sprite = renderer.sprite.get();
        if (sprite == nullptr || sprite->GetTexture() == nullptr || renderer.color.a <= 0) return at;
        const Affine& toWorld = renderer.Object().LocalToWorld();
        const std::array<Vec3, 4> local = sprite->LocalCorners();
        float minX = right, maxX = 0, minY = top, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec3 w = toWorld.TransformPoint(local[i]);
            const Vec2 s{w.x * pixelsPerUnit + offsetX, w.y * pixelsPerUnit + offsetY};
            at.quad.corners[i] = s;
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        at.shown = !(maxX <= 0 || maxY <= 0 || minX >= right || minY >= top);
        if (!at.shown || minX > -1 || minY > -1 || maxX < right + 1 || maxY < top + 1) return at;
        const Vec2* c = at.quad.corners;
        const bool upright = (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y) ||
                             (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x);
        const bool fullColour = renderer.material == nullptr || renderer.material->ColorAmount() >= 1;
        at.coversScreen = upright && fullColour && renderer.color.a >= 1 && sprite->GetTexture()->IsOpaque(sprite->Rect());
        return at;
    }

    void DrawWorld(const Camera& camera, Painter& painter, int width, int height) {
        const float halfHeight = camera.HalfHeightFor(static_cast<float>(width), static_cast<float>(height));
        if (!(halfHeight > 0)) return;
        SortRenderers();
        const float pixelsPerUnit = static_cast<float>(height) / (2 * halfHeight);
        const Vec3 eye = camera.Object().Position();
        const float offsetX = static_cast<float>(width) * 0.5f - eye.x * pixelsPerUnit;
        const float offsetY = static_cast<float>(height) * 0.5f - eye.y * pixelsPerUnit;
        const float right = static_cast<float>(width), top = static_cast<float>(height);
        drawerOrder = drawers;
        std::stable_sort(drawerOrder.begin(), drawerOrder.end(), [](WorldDrawer* a, WorldDrawer* b) {
            return a->WorldSortingOrder() < b->WorldSortingOrder();
        });
        const WorldView view{pixelsPerUnit, {offsetX, offsetY}};
        // Placed first, so that what an opaque sprite over the whole screen hides is never drawn.
        placed.clear();
        size_t firstShown = 0;
        for (SpriteRenderer* renderer : renderers) {
            Placed at = Place(*renderer, pixelsPerUnit, offsetX, offsetY, right, top);
            if (at.coversScreen) firstShown = placed.size();
            placed.push_back(at);
        }
        size_t nextDrawer = 0;
        // Drawers below the hiding sprite are hidden with what it covers.
        if (firstShown > 0) {
            while (nextDrawer < drawerOrder.size() &&
                   drawerOrder[nextDrawer]->WorldSortingOrder() < renderers[firstShown]->sortingOrder) {
                ++nextDrawer;
            }
        }
        for (size_t i = firstShown; i < renderers.size(); ++i) {
            SpriteRenderer* renderer = renderers[i];
            while (nextDrawer < drawerOrder.size() && drawerOrder[nextDrawer]->WorldSortingOrder() < renderer->sortingOrder) {
                drawerOrder[nextDrawer++]->DrawWorld(painter, view);
            }
            const Sprite* sprite = renderer->sprite.get();
            if (sprite == nullptr || sprite->GetTexture() == nullptr) {
                // A slot waiting for its sprite (a dress not yet chosen, a canvas not yet painted) is no
                // fault: a name the content lacks was reported where it was looked up, and a sprite is
                // never made without its texture.
                if (reportedEmpty.insert(renderer).second) {
                    Log::Debug("SpriteRenderer on \"" + renderer->Object().Path() + "\" has no sprite yet; it draws nothing");
                }
                continue;
            }
            const Placed& at = placed[i];
            if (!at.shown) continue;
            painter.DrawSprite(*sprite, at.quad, renderer->color, renderer->material.get(), renderer->flipX,
                               renderer->flipY);
        }
        while (nextDrawer < drawerOrder.size()) drawerOrder[nextDrawer++]->DrawWorld(painter, view);
    }

    // Draws one view into the current target's viewport of width x height pixels.
    PaintStats DrawView(SDL_Renderer* renderer, const Camera* camera, int width, int height, bool fillBackground,
                        bool withOverlays = true, std::vector<DrawCall>* record = nullptr,
                        Painter::Mode mode = Painter::Mode::Draw) {
        if (fillBackground && mode == Painter::Mode::Draw) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SetDrawColor(renderer, camera != nullptr ? camera->backgroundColor : barColor);
            SDL_RenderFillRect(renderer, nullptr);
        }
        Painter painter(renderer, width, height, mode);
        painter.RecordInto(record);
        if (camera != nullptr) DrawWorld(*camera, painter, width, height);
        if (!withOverlays) return painter.Stats();
        overlayOrder = overlays;
        std::stable_sort(overlayOrder.begin(), overlayOrder.end(), [](ScreenOverlay* a, ScreenOverlay* b) {
            return a->OverlayOrder() < b->OverlayOrder();
        });
        for (ScreenOverlay* overlay : overlayOrder) overlay->DrawOverlay(painter);
        return painter.Stats();
    }

    void DrawToWindow() {
        SDL_Renderer* renderer = Renderer();
        if (renderer == nullptr) return;
        const Camera* camera = MainCameraOf();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
        const Box box = ScreenBox();
        const bool bars = box.width != windowWidth || box.height != windowHeight;
        SetDrawColor(renderer, bars || camera == nullptr ? barColor : camera->backgroundColor);
        SDL_RenderClear(renderer);
        const SDL_Rect viewport{box.x, box.y, box.width, box.height};
        if (bars) SDL_RenderSetViewport(renderer, &viewport);
        if (Scene* scene = &engine.ActiveScene(); scene != preparedScene) {
            // A scene's first frame asks for every copy it will draw from at
            // once, rather than stretching each sprite until it has kept its size a while.
            preparedScene = scene;
            DrawView(renderer, camera, box.width, box.height, false, true, nullptr, Painter::Mode::Prepare);
        }
        lastCalls.clear();
        lastFrame = DrawView(renderer, camera, box.width, box.height, bars && camera != nullptr, true,
                             recordCalls ? &lastCalls : nullptr);
        if (bars) SDL_RenderSetViewport(renderer, nullptr);
        // The queued draws are done here, so the present's time is the hand-over alone.
        SDL_RenderFlush(renderer);
        const double presentStart = clock.RealSeconds();
        SDL_RenderPresent(renderer);
        lastPresent = clock.RealSeconds() - presentStart;
    }

    // If several cameras qualify, the one added first wins.
    Camera* MainCameraOf() const {
        for (Camera* camera : cameras) {
            if (camera->isMain && camera->IsActiveAndEnabled()) return camera;
        }
        return nullptr;
    }

    // Draws the view into an off-screen target of the screen's size.
    void DrawInto(SDL_Renderer* renderer, SDL_Texture* target, const Camera* camera, const Box& box, bool withOverlays) {
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        DrawView(renderer, camera, box.width, box.height, true, withOverlays);
    }

    std::shared_ptr<Texture> Capture(const Camera* camera, ScreenRect rect, bool withOverlays = true) {
        SDL_Renderer* renderer = Renderer();
        if (renderer == nullptr) {
            Log::Warning("Capture: no window with a renderer is attached");
            return nullptr;
        }
        if (!(rect.width >= 1 && rect.height >= 1) || !std::isfinite(rect.x) || !std::isfinite(rect.y)) {
            Log::Warning("Capture: the rectangle is empty");
            return nullptr;
        }
        const Box box = ScreenBox();
        const int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
        const int w = static_cast<int>(std::lround(rect.width)), h = static_cast<int>(std::lround(rect.height));
        const Color fill = camera != nullptr ? camera->backgroundColor : barColor;
        if (x == 0 && y == 0 && w == box.width && h == box.height && fill.a >= 1) {
            return CaptureWhole(renderer, camera, box, withOverlays);
        }
        SDL_Texture* target = CaptureTargetOf(*window, box.width, box.height);
        if (target == nullptr) return nullptr;
        DrawInto(renderer, target, camera, box, withOverlays);

        Image image;
        image.width = w;
        image.height = h;
        image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        // The rectangle counts from the bottom; SDL's rows from the top. Parts
        // outside the screen stay clear.
        const int top = box.height - (y + h);
        const int x0 = std::max(x, 0), y0 = std::max(top, 0);
        const int x1 = std::min(x + w, box.width), y1 = std::min(top + h, box.height);
        bool ok = true;
        if (x1 > x0 && y1 > y0) {
            const SDL_Rect read{x0, y0, x1 - x0, y1 - y0};
            uint8_t* into = image.pixels.data() +
                            (static_cast<size_t>(y0 - top) * static_cast<size_t>(w) + static_cast<size_t>(x0 - x)) * 4;
            ok = ReadPixels(renderer, read, into, w * 4);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        if (!ok) return nullptr;
        return Texture::FromImage("Capture", std::move(image));
    }

    // Read in the target's own byte order, which SDL copies as it is, and turned
    // into RGBA here: SDL's own conversion of a screen took several milliseconds.
    static bool ReadPixels(SDL_Renderer* renderer, const SDL_Rect& rect, uint8_t* into, int pitch) {
        if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_BGRA32, into, pitch) != 0) {
            Log::Error(std::string("Capture: reading the pixels failed: ") + SDL_GetError());
            return false;
        }
        for (int y = 0; y < rect.h; ++y) {
            uint8_t* p = into + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < rect.w; ++x, p += 4) std::swap(p[0], p[2]);
        }
        return true;
    }

    // The read-back of a whole-screen capture, a band of rows at a time.
    struct ReadBack {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* target = nullptr;
        Image rows; // the rows read so far, top first
        int done = 0;
        std::weak_ptr<Texture> photo;

        // Reads up to `count` more rows; false (logged once) when the target has gone with its window.
        bool Read(const Texture& self, int count) {
            const Texture::GpuState* gpu = self.Gpu();
            if (gpu == nullptr || gpu->renderer != renderer || gpu->color != target) {
                if (done < rows.height) Log::Error("Capture: the window went before the photo's pixels were read; the photo is blank");
                done = rows.height;
                return false;
            }
            const int band = std::min(count, rows.height - done);
            if (band <= 0) return true;
            if (rows.pixels.empty()) rows.pixels.resize(static_cast<size_t>(rows.width) * rows.height * 4);
            SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, target);
            const size_t pitch = static_cast<size_t>(rows.width) * 4;
            ReadPixels(renderer, {0, done, rows.width, band}, rows.pixels.data() + static_cast<size_t>(done) * pitch,
                       static_cast<int>(pitch));
            SDL_SetRenderTarget(renderer, drawingInto);
            done += band;
            return true;
        }
    };
    // A window's renderer reads a whole screen back in tens of milliseconds
    // (Mesa's software rasterizer), so a frame reads this many rows of it.
    static constexpr int kRowsAFrame = 90;

    // A capture of the whole screen keeps the target it was drawn into as its
    // drawn copy, so it is not uploaded again, and its pixels are read back over
    // the next frames, a band of rows at each frame's start (all at once when
    // they are asked for first): in a window the whole read took one frame
    // 6-33 ms, where an upload took 2-9 ms more in the next.
    std::shared_ptr<Texture> CaptureWhole(SDL_Renderer* renderer, const Camera* camera, const Box& box, bool withOverlays) {
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
        if (target == nullptr) {
            Log::Error(std::string("Capture: no off-screen target could be made: ") + SDL_GetError());
            return nullptr;
        }
        DrawInto(renderer, target, camera, box, withOverlays);
        SDL_SetRenderTarget(renderer, nullptr);
        auto back = std::make_shared<ReadBack>();
        back->renderer = renderer;
        back->target = target;
        back->rows = {box.width, box.height, {}}; // made by the first band
        auto read = [back](const Texture& self, Image& image) {
            back->Read(self, back->rows.height);
            image = std::move(back->rows);
        };
        std::shared_ptr<Texture> photo = Texture::Later("Capture", box.width, box.height, true, read);
        if (photo == nullptr) {
            SDL_DestroyTexture(target);
            return nullptr;
        }
        AdoptColorTexture(*photo, renderer, target);
        back->photo = photo;
        std::erase_if(readBacks, [](const std::shared_ptr<ReadBack>& waiting) { return waiting->photo.expired(); });
        readBacks.push_back(back);
        return photo;
    }

    // Reads the next band of each capture still waiting for its pixels, or all of them.
    void ReadCaptures(bool all) {
        for (const std::shared_ptr<ReadBack>& back : readBacks) {
            const std::shared_ptr<Texture> photo = back->photo.lock();
            if (photo == nullptr || photo->IsSettled()) continue;
            if (all || !back->Read(*photo, kRowsAFrame) || back->done >= back->rows.height) photo->Settle();
        }
        std::erase_if(readBacks, [](const std::shared_ptr<ReadBack>& back) {
            const std::shared_ptr<Texture> photo = back->photo.lock();
            return photo == nullptr || photo->IsSettled();
        });
    }
    // Held by the photos' readers too; only the main thread touches them.
    std::vector<std::shared_ptr<ReadBack>> readBacks;
};

RenderSystem::RenderSystem(Engine& owner) : impl(std::make_unique<Impl>(owner)) {}

RenderSystem::~RenderSystem() { impl->ReadCaptures(true); }

void RenderSystem::Attach(Window* window) {
    impl->ReadCaptures(true); // while their renderer is there
    impl->window = window;
}
Window* RenderSystem::AttachedWindow() const { return impl->window; }

int RenderSystem::ScreenWidth() const { return impl->ScreenBox().width; }
int RenderSystem::ScreenHeight() const { return impl->ScreenBox().height; }

// Takes pixels of the renderer's output. In a 1280x1024 window with a 720 high box at y = 152,
// window y 152 becomes 720 and 872 becomes 0. Points over the bars are not clamped and fall
// outside the screen's range.
Vec2 RenderSystem::WindowToScreen(Vec2 windowPixel) const {
    const Box box = impl->ScreenBox();
    return {windowPixel.x - static_cast<float>(box.x), static_cast<float>(box.height) - (windowPixel.y - static_cast<float>(box.y))};
}

void RenderSystem::SetAspectRange(float narrowest, float widest) {
    if (!(narrowest > 0) || !std::isfinite(narrowest) || !std::isfinite(widest) || !(widest >= narrowest)) {
        Log::Warning("RenderSystem::SetAspectRange: the aspects must be positive numbers, the narrowest first");
        return;
    }
    impl->minAspect = narrowest;
    impl->maxAspect = widest;
}

void RenderSystem::SetBarColor(Color color) { impl->barColor = color; }

void RenderSystem::SetDrawEveryFrame(bool value) { impl->drawEveryFrame = value; }

void RenderSystem::WaitForWork(double maxSeconds) {
    WaitForResizes(maxSeconds);
    WaitForSpans(maxSeconds);
}

// Goes through the same ColorTextureFor that Painter draws with, ahead of the first draw.
bool RenderSystem::Prepare(Texture& texture) {
    SDL_Renderer* renderer = impl->Renderer();
    if (renderer == nullptr || !impl->drawEveryFrame) return false;
    return ColorTextureFor(texture, renderer) != nullptr;
}

void RenderSystem::PrepareCopies(const std::function<void(DrawContext&)>& draw) {
    SDL_Renderer* renderer = impl->Renderer();
    if (renderer == nullptr) return;
    const Box box = impl->ScreenBox();
    Painter painter(renderer, box.width, box.height, Painter::Mode::Prepare);
    draw(painter);
}

// Creates nothing. A texture changed since, or made for another renderer, counts as not prepared.
bool RenderSystem::IsPrepared(const Texture& texture) const {
    const Texture::GpuState* gpu = texture.Gpu();
    SDL_Renderer* renderer = impl->Renderer();
    return gpu != nullptr && renderer != nullptr && gpu->renderer == renderer && gpu->color != nullptr &&
           gpu->colorVersion == texture.Version();
}

PaintStats RenderSystem::LastFrameStats() const { return impl->lastFrame; }
double RenderSystem::LastPresentSeconds() const { return impl->lastPresent; }
void RenderSystem::SetRecordCalls(bool on) { impl->recordCalls = on; }
const std::vector<DrawCall>& RenderSystem::LastFrameCalls() const { return impl->lastCalls; }

void RenderSystem::AddOverlay(ScreenOverlay* overlay) {
    if (overlay == nullptr) return;
    // A second entry would draw the overlay twice a frame.
    if (std::find(impl->overlays.begin(), impl->overlays.end(), overlay) == impl->overlays.end()) {
        impl->overlays.push_back(overlay);
    }
}

void RenderSystem::RemoveOverlay(ScreenOverlay* overlay) {
    impl->overlays.erase(std::remove(impl->overlays.begin(), impl->overlays.end(), overlay), impl->overlays.end());
}

std::shared_ptr<Texture> RenderSystem::CaptureScreen() {
    const Box box = impl->ScreenBox();
    return impl->Capture(impl->MainCameraOf(),
                         {0, 0, static_cast<float>(box.width), static_cast<float>(box.height)});
}

// The camera need not be the main one, nor enabled.
std::shared_ptr<Texture> RenderSystem::CaptureCamera(Camera& camera, ScreenRect rect, bool withOverlays) {
    return impl->Capture(&camera, rect, withOverlays);
}

// Duplicates are not looked for, so a renderer must be added once. The place in the list does not
// matter, as SortRenderers orders it before drawing.
void RenderSystem::AddRenderer(SpriteRenderer* renderer) {
    if (renderer != nullptr) impl->renderers.push_back(renderer);
}

void RenderSystem::RemoveRenderer(SpriteRenderer* renderer) {
    auto& list = impl->renderers;
    list.erase(std::remove(list.begin(), list.end(), renderer), list.end());
    // Forgotten so that a later renderer at the same address gets its own warning.
    impl->reportedEmpty.erase(renderer);
}

void RenderSystem::AddWorldDrawer(WorldDrawer* drawer) {
    auto& list = impl->drawers;
    if (drawer != nullptr && std::find(list.begin(), list.end(), drawer) == list.end()) list.push_back(drawer);
}

void RenderSystem::RemoveWorldDrawer(WorldDrawer* drawer) {
    auto& list = impl->drawers;
    list.erase(std::remove(list.begin(), list.end(), drawer), list.end());
}

void RenderSystem::AddCamera(Camera* camera) {
    if (camera != nullptr && std::find(impl->cameras.begin(), impl->cameras.end(), camera) == impl->cameras.end()) {
        impl->cameras.push_back(camera);
    }
}

void RenderSystem::RemoveCamera(Camera* camera) {
    impl->cameras.erase(std::remove(impl->cameras.begin(), impl->cameras.end(), camera), impl->cameras.end());
}

Camera* RenderSystem::MainCamera() const { return impl->MainCameraOf(); }

void RenderSystem::OnPhase(FramePhase phase) {
    // After the last frame's present, which drew them in a window.
    if (phase == FramePhase::Input) impl->ReadCaptures(false);
    if (phase == FramePhase::Input && impl->window != nullptr && impl->window->TakeFocusGained()) focusGained.Invoke();
    if (phase != FramePhase::Render) return;
    impl->lastPresent = 0;
    if (impl->drawEveryFrame) impl->DrawToWindow();
}

} // namespace engine
