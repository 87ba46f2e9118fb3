// Shows the local network's adverts over a pastel stand-in for a game,
// headless, and writes what the screen shows as PNGs: the banner alone, an
// interstitial counting down over it, and a rewarded video part way through
// with its close button up.
// Usage: ad_page_demo [OUT_FOLDER]

#include "HeadlessWindow.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

// The alpha of a pixel is the radius less the distance from the disc's middle to that pixel's
// middle, clamped to 0..1, which leaves a soft rim about one pixel wide. With size 320 the radius
// is 160: the pixel at (0, 160) lies about 159.5 away and gets alpha 0.5, while the corner pixel
// lies about 226 away and gets 0.
std::shared_ptr<Sprite> Disc(Color color, int size) {
    auto texture = Texture::Create("disc", size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color c = color;
            c.a = Clamp01(r - std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r));
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return Sprite::FromTexture(texture, 100);
}

void AddGame(Scene& scene) {
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 3.6f;
    camera.backgroundColor = Color::FromBytes(255, 236, 244);
    const struct {
        Vec3 at;
        Color color;
        int size;
    } shapes[] = {
        {{-4.2f, 1.0f, 0}, Color::FromBytes(255, 190, 170), 320},
        {{3.9f, 1.6f, 0}, Color::FromBytes(190, 226, 250), 280},
        {{-1.0f, -1.9f, 0}, Color::FromBytes(210, 190, 240), 300},
        {{4.6f, -2.2f, 0}, Color::FromBytes(255, 228, 150), 240},
    };
    for (const auto& s : shapes) {
        auto& object = scene.CreateObject("shape");
        object.SetPosition(s.at);
        object.AddComponent<SpriteRenderer>().sprite = Disc(s.color, s.size);
    }
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& title = canvas.CreateChild("title");
    auto& rect = ui::RectTransform::On(title);
    rect.SetSizeDelta({900, 80});
    rect.SetAnchoredPosition({0, 280});
    auto& text = title.AddComponent<ui::Text>();
    text.text = "The game";
    text.fontSize = 56;
    text.color = Color::FromBytes(150, 90, 130);
}

// Moves the manual clock and the engine by the same 1/60 s step, the clock first so that a frame
// sees its own time. Adding 0.5 rounds to the nearest frame, so a product that lands just under a
// whole number loses none: 1.1 s gives 66 frames and 4.2 s gives 252.
void Run(Engine& engine, ManualClock& clock, double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
}

// Returns false both when there is no capture and when the PNG can't be written. The null test has
// to come first because the save dereferences the capture.
bool Shoot(Engine& engine, const std::filesystem::path& path) {
    const auto shot = engine.Get<RenderSystem>().CaptureScreen();
    if (!shot || !SaveTexturePng(*shot, path)) return false;
    Log::Info("ad_page_demo: wrote " + path.string());
    return true;
}

} // namespace

// Exits with 1 as soon as a step fails, so a script can use the demo as a check as well as a
// source of pictures.
int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    // Declared before the engine that is built on it, so it is destroyed after the engine.
    ManualClock clock;
    Engine engine(clock);
    Window window;
    if (!salon_test::OpenHeadless(window, "ad page demo")) return 1;
    engine.Get<RenderSystem>().Attach(&window);
    engine.Get<RenderSystem>().SetDrawEveryFrame(false); // only the shots are drawn
    AddGame(engine.ActiveScene());

    AdNetwork& network = engine.Get<AdNetwork>();
    network.Initialize("demo");
    AdRequest request;
    request.childDirected = true;
    auto banner = network.CreateBanner("banner", BannerPosition::Bottom);
    auto interstitial = network.CreateInterstitial("interstitial");
    auto video = network.SharedRewardedVideo();
    banner->Load(request);
    interstitial->Load(request);
    video->Load(request, "video");
    // Loading is given 66 frames before its outcome is checked. The banner has no Show call here:
    // it must be visible from loading alone, while the other two need only be loaded.
    Run(engine, clock, 1.1);
    if (!banner->IsVisible() || !interstitial->IsLoaded() || !video->IsLoaded()) return 1;
    if (!Shoot(engine, folder / "ad_banner.png")) return 1;

    interstitial->Show();
    Run(engine, clock, 1.2);
    if (!Shoot(engine, folder / "ad_interstitial.png")) return 1;
    // With the 1.2 s before the shot this makes 3.2 s, by which time the close button has to
    // exist.
    Run(engine, clock, 2);
    if (engine.FindObject(AdObjects::kCloseButton) == nullptr) return 1;
    // Invokes the click handler directly, with no pointer input. The 0.1 s after it gives the page
    // six frames to go away before the video is shown.
    engine.FindObject(AdObjects::kCloseButton)->GetComponent<ui::Button>()->onClick.Invoke();
    Run(engine, clock, 0.1);

    video->Show();
    Run(engine, clock, 4.2);
    // The same object name served the interstitial, so this lookup speaks for the video only once
    // that earlier page is gone.
    if (engine.FindObject(AdObjects::kCloseButton) == nullptr) return 1;
    return Shoot(engine, folder / "ad_video.png") ? 0 : 1;
}
