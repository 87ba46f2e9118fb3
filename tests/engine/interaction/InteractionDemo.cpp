// Plays a small scene headless and writes it as a PNG: a tool dragged by a
// scripted finger over two targets (each turns mint when the tool's trigger
// area enters it) with a sparkle trail, a particle burst, and a brush stroke
// that paints a striped texture in.
// Usage: interaction_demo [OUT.png]

#include "HeadlessWindow.h"
#include "DemoArt.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

using salon_test::Coverage;
using salon_test::Paint;

// A white disc with a soft rim, tinted by its renderer.
std::shared_ptr<Texture> Pad() {
    return Paint("pad", 130, 130, [](float x, float y) {
        const float d = std::hypot(x - 65, y - 65);
        Color c = Lerp(Color::White(), Color::FromBytes(235, 235, 235), Clamp01((d - 40) / 20));
        c.a = Coverage(d - 62);
        return c;
    });
}

// A round brush head on a handle, pointing down-left.
std::shared_ptr<Texture> Brush() {
    return Paint("brush", 120, 120, [](float x, float y) {
        const float head = std::hypot(x - 38, y - 82) - 26;
        // Distance to the handle's segment from (50, 70) to (104, 16).
        const float t = Clamp01(((x - 50) * 54 + (y - 70) * -54) / (54.0f * 54 * 2));
        const float handle = std::hypot(x - (50 + 54 * t), y - (70 - 54 * t)) - 9;
        Color c = Color::Clear();
        if (handle < 1) c = Color::FromBytes(180, 120, 220), c.a = Coverage(handle);
        if (head < 1) {
            const Color tip = Lerp(Color::FromBytes(255, 120, 170), Color::FromBytes(255, 200, 220),
                                   Clamp01((82 - y) / 40 + 0.3f));
            c = Lerp(c, tip, Coverage(head));
            c.a = std::max(c.a, Coverage(head));
        }
        return c;
    });
}

std::shared_ptr<Texture> Dot() {
    return Paint("dot", 32, 32, [](float x, float y) {
        const float d = std::hypot(x - 16, y - 16);
        return Color(1, 1, 1, Clamp01(1 - d / 15) * Clamp01(1 - d / 15));
    });
}

// Pastel stripes with a highlight: what the brush paints in.
std::shared_ptr<Texture> Stripes() {
    return Paint("stripes", 460, 200, [](float x, float y) {
        const Color bands[3] = {Color::FromBytes(255, 130, 170), Color::FromBytes(255, 190, 120),
                                Color::FromBytes(160, 140, 255)};
        const int band = static_cast<int>((x + y) / 40) % 3;
        Color c = Lerp(bands[band], Color::White(), Clamp01(1 - std::fabs(y - 60) / 30) * 0.35f);
        c.a = 1;
        return c;
    });
}

std::shared_ptr<Texture> Frame() {
    return Paint("frame", 470, 210, [](float x, float y) {
        const float qx = std::fabs(x - 235) - 215, qy = std::fabs(y - 105) - 85;
        const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 20;
        Color c = Color::FromBytes(255, 255, 255, 170);
        if (d > -4) c = Color::FromBytes(230, 200, 220);
        c.a *= Coverage(d);
        return c;
    });
}

SpriteRenderer& Place(Engine& engine, const std::string& name, std::shared_ptr<Texture> texture, Vec3 at, int order) {
    return salon_test::PlaceSprite(engine, name, std::move(texture), at, order);
}

// Turns its pad mint the first time a tool enters it.
class Target : public Component, public TriggerListener {
public:
    int entered = 0;
    void OnTriggerEnter(TriggerArea&) override {
        ++entered;
        GetComponent<SpriteRenderer>()->color = Color::FromBytes(150, 230, 190);
    }
};

void Caption(SceneObject& canvas, const std::string& text, Vec2 at, int size) {
    auto& object = canvas.CreateChild(text);
    auto& rect = ui::RectTransform::On(object);
    rect.SetSizeDelta({600, 60});
    rect.SetAnchoredPosition(at);
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = Color::FromBytes(120, 70, 140);
}

Vec2 ScreenOf(Vec2 world) { return {640 + world.x * 100, 360 + world.y * 100}; }

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "interaction_demo.png";
    Window window;
    if (!salon_test::OpenHeadless(window, "interaction demo")) return 1;
    ManualClock clock;
    Engine engine(clock);
    Random::Seed(4);
    RenderSystem& render = engine.Get<RenderSystem>();
    render.Attach(&window);
    auto& camera = engine.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = 3.6f;
    ScriptedInput& finger = engine.Get<Input>().Script();

    // Two targets on the left, crossed by a brush that carries a sparkle trail.
    auto pad = Pad();
    Target* targets[2];
    for (int i = 0; i < 2; ++i) {
        auto& renderer = Place(engine, i == 0 ? "cheek1" : "cheek2", pad, {-4.6f + 2.4f * static_cast<float>(i), 0.6f, 0}, 0);
        renderer.color = Color::FromBytes(255, 200, 215);
        auto& area = renderer.Object().AddComponent<TriggerArea>();
        area.shape = AreaShape::Circle;
        area.radius = 0.6f;
        targets[i] = &renderer.Object().AddComponent<Target>();
    }
    auto& tool = Place(engine, "blush", Brush(), {-5.4f, -1.6f, 0}, 10);
    tool.Object().AddComponent<TriggerArea>().size = {0.4f, 0.4f};
    auto& drag = tool.Object().AddComponent<SpriteDrag>();
    auto dot = Sprite::FromTexture(Dot());
    auto& trail = tool.Object().AddComponent<ParticleEffect>();
    trail.sprite = dot;
    trail.emissionRate = 50;
    trail.lifetime = 1.2f;
    trail.startSpeed = 0.3f;
    trail.speedVariation = 0.8f;
    trail.startSize = 0.24f;
    trail.startColor = Color::FromBytes(255, 190, 40);
    trail.sortingOrder = 5;
    trail.playOnEnable = false;
    drag.onBeginDrag.Add([&trail](SpriteDrag*) { trail.Play(); });
    drag.onEndDrag.Add([&trail](SpriteDrag*) { trail.Stop(); });

    // A burst in the middle.
    auto& burstObject = engine.CreateObject("celebration");
    burstObject.SetPosition({1.2f, 1.3f, 0});
    auto& burst = burstObject.AddComponent<ParticleEffect>();
    burst.sprite = dot;
    burst.playOnEnable = false;
    burst.loop = false;
    burst.emissionRate = 0;
    burst.bursts = {{0, 70}};
    burst.lifetime = 1.6f;
    burst.startSpeed = 2.8f;
    burst.speedVariation = 0.7f;
    burst.gravity = {0, -2.5f};
    burst.startSize = 0.22f;
    burst.startColor = Color::FromBytes(255, 120, 180);
    burst.sortingOrder = 20;

    // A painting area on the right: the frame shows where it is, the stroke paints the stripes in.
    Place(engine, "frame", Frame(), {3.6f, -1.7f, 0}, 0);
    auto& canvasObject = engine.CreateObject("canvas");
    canvasObject.SetPosition({3.6f, -1.7f, 0});
    auto& painter = canvasObject.AddComponent<BrushPainter>();
    painter.sourceTexture = Stripes();
    painter.brushSize = 46;
    painter.Init();

    auto& ui = engine.CreateObject("Canvas");
    ui.AddComponent<ui::Canvas>();
    Caption(ui, "a tool dragged over two targets", {-370, -315}, 24);
    Caption(ui, "a particle burst", {120, 320}, 24);
    Caption(ui, "a painted stroke", {360, -315}, 24);

    // Press on the brush, carry it right across both targets and let go.
    finger.Press(ScreenOf({-5.4f, -1.6f})).MoveTo(ScreenOf({-4.3f, 0.4f}), 30).MoveTo(ScreenOf({-2.0f, 0.6f}), 30)
        .MoveTo(ScreenOf({-0.9f, -1.4f}), 25).Release();
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 60) burst.Play();
        if (frame >= 20 && frame < 80) {
            // One wave along the canvas, a point a frame, as a finger would give them.
            const float t = static_cast<float>(frame - 20) / 59;
            painter.DrawAt(ScreenOf({3.6f - 2.0f + 4.0f * t, -1.7f + 0.55f * std::sin(t * 2 * kPi)}));
        }
        if (frame == 80) painter.EndLine();
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    if (targets[0]->entered != 1 || targets[1]->entered != 1) {
        Log::Error("interaction_demo: the tool did not enter each target once");
        return 1;
    }
    auto screen = render.CaptureScreen();
    if (screen == nullptr || !SaveTexturePng(*screen, out)) return 1;
    Log::Info("interaction_demo: wrote " + out);
    return 0;
}
