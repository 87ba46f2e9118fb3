#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Draws each frame: the main camera's world (sprite renderers by sorting
// order), then the screen overlays (the canvas), then presents. The game's
// screen is the whole window for every shape from 4:3 to 12:5 (the widest
// "21:9" screens, 2560x1080 among them); a window narrower or wider than
// that gets bars beside or above the screen.
class RenderSystem final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Render; }
    explicit RenderSystem(Engine& owner);
    ~RenderSystem() override;
    static RenderSystem& Get() { return Engine::Current().Get<RenderSystem>(); }

    // Draws into this window from now on (nullptr detaches; the window must
    // outlive its attachment); without one nothing is drawn.
    void Attach(Window* window);
    Window* AttachedWindow() const;

    // The game's screen in pixels (the window, less any bars; 1280x720 without a window).
    int ScreenWidth() const;
    int ScreenHeight() const;
    // A pixel of what the renderer draws into the window (origin top-left) as a
    // screen point (origin bottom-left). The screen is fitted to the renderer's
    // output size, asked afresh each time, so it follows every resize.
    Vec2 WindowToScreen(Vec2 windowPixel) const;
    // The narrowest and widest shapes (width over height) the screen takes
    // (4:3 and 12:5 until set); equal values keep one fixed shape.
    void SetAspectRange(float narrowest, float widest);
    // The colour of the bars beside or above the screen.
    void SetBarColor(Color color);

    // false: frames are drawn only when a capture or screenshot asks (--fast).
    void SetDrawEveryFrame(bool value);

    // Uploads the texture's pixels now when the renderer's copy is missing or
    // older, so the first frame that draws it has nothing to upload: a loading
    // screen spreads the next scene's sheets over its own frames. Only while
    // every frame is drawn into a window (with --fast nothing is drawn that
    // it could spare); false otherwise, and when the upload fails.
    bool Prepare(Texture& texture);
    // True when the renderer has the texture's current pixels.
    bool IsPrepared(const Texture& texture) const;
    // Runs draw with a context that draws nothing but asks for the resized
    // copies its sprites would be drawn from, so something about to be shown
    // at a known size (a page laid out as it opens) has them resampled before
    // its first frame rather than stretched until they are. Nothing without a window.
    void PrepareCopies(const std::function<void(DrawContext&)>& draw);

    // What the last frame drawn into the window put on the screen (captures not counted).
    PaintStats LastFrameStats() const;
    // Real seconds the last frame's present took, on the engine's clock. The
    // drawing is flushed before it, so the present is only the hand-over to
    // the screen (in a window, the driver's swap).
    double LastPresentSeconds() const;
    // While on, each frame drawn into the window writes down its copies and
    // fills (LastFrameCalls), for a bench to replay and a test to compare.
    void SetRecordCalls(bool on);
    const std::vector<DrawCall>& LastFrameCalls() const;

    void AddOverlay(ScreenOverlay* overlay);
    void RemoveOverlay(ScreenOverlay* overlay);

    // What the screen shows now, as a texture (draws a fresh frame).
    std::shared_ptr<Texture> CaptureScreen();
    // Renders one camera's view into an off-screen target and copies a rectangle
    // out; without overlays it is the world alone, without the canvas over it.
    std::shared_ptr<Texture> CaptureCamera(Camera& camera, ScreenRect rect, bool withOverlays = true);

    // Registration by the components themselves.
    void AddRenderer(SpriteRenderer* renderer);
    void RemoveRenderer(SpriteRenderer* renderer);
    void AddWorldDrawer(WorldDrawer* drawer);
    void RemoveWorldDrawer(WorldDrawer* drawer);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    Camera* MainCamera() const;

    // Raised at the start of a frame after the attached window came back to
    // the front (it gained the focus, or the app returned to the foreground).
    // Tests raise it directly to stand for a return to the game.
    Event<> focusGained;

    void OnPhase(FramePhase phase) override;
    // Waits for the resized copies being resampled off the frame.
    void WaitForWork(double maxSeconds) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace engine
