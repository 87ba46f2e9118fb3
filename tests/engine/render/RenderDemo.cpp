// Draws a small scene headless and writes it as a PNG: sprites at several
// sorting orders, a tinted and a greyed sprite, and texts in three scripts.
// Usage: render_demo [OUT.png]

#include "HeadlessWindow.h"
#include "DemoArt.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using salon_test::CircleDistance;
using salon_test::Coverage;
using salon_test::RoundedSquareDistance;

std::shared_ptr<Texture> Paint(const std::string& name, int size, const std::function<Color(float x, float y)>& shade) {
    return salon_test::Paint(name, size, size, shade);
}

// A ball with a soft highlight, so that overlaps read as layers.
std::shared_ptr<Texture> Ball(Color color) {
    const int size = 160;
    return Paint("ball", size, [&](float x, float y) {
        const float c = Coverage(CircleDistance(x, y, 80, 80, 76));
        const float shine = Clamp01(1 - std::hypot(x - 56, y - 52) / 40) * 0.45f;
        Color out = Lerp(color, Color::White(), shine);
        out.a = c;
        return out;
    });
}

std::shared_ptr<Texture> Tile(Color color) {
    return Paint("tile", 140, [&](float x, float y) {
        const float edge = RoundedSquareDistance(x, y, 136, 30);
        // A soft rim keeps a white tile visible on a light background.
        const Color rim = Color::FromBytes(225, 205, 215);
        Color out = Lerp(rim, color, Clamp01((-edge - 2) / 6));
        out.a = Coverage(edge + 2);
        return out;
    });
}

// Five petals around a yellow heart: many colours, so grey is easy to see.
std::shared_ptr<Texture> Flower() {
    const Color petals[5] = {Color::FromBytes(255, 140, 180), Color::FromBytes(255, 190, 110),
                             Color::FromBytes(150, 220, 255), Color::FromBytes(180, 160, 255),
                             Color::FromBytes(140, 230, 170)};
    return Paint("flower", 180, [&](float x, float y) {
        Color out = Color::Clear();
        for (int i = 0; i < 5; ++i) {
            const float angle = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
            const float c = Coverage(CircleDistance(x, y, 90 + 50 * std::cos(angle), 90 + 50 * std::sin(angle), 38));
            if (c > 0) out = {petals[i].r, petals[i].g, petals[i].b, std::max(out.a, c)};
        }
        const float heart = Coverage(CircleDistance(x, y, 90, 90, 30));
        if (heart > 0) out = Lerp(out, Color::FromBytes(255, 225, 90), heart), out.a = std::max(out.a, heart);
        return out;
    });
}

SpriteRenderer& Place(Engine& engine, const std::string& name, std::shared_ptr<Texture> texture, Vec3 at, int order) {
    return salon_test::PlaceSprite(engine, name, std::move(texture), at, order);
}

// Texts drawn over the world in screen space, as the canvas will.
class Captions final : public ScreenOverlay {
public:
    struct Line {
        std::shared_ptr<Sprite> sprite;
        Vec2 centre;
        Color color;
    };
    void Add(const std::string& text, const std::string& fontPattern, int size, Vec2 centre, Color color) {
        auto font = Font::FindCovering(fontPattern, text);
        if (auto texture = font->RenderText(text, size, TextAlign::Center)) {
            lines.push_back({Sprite::FromTexture(texture), centre, color});
        }
    }
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawContext& context) override {
        for (const Line& line : lines) {
            const Vec2 half = line.sprite->PixelSize() * 0.5f;
            const Vec2 c = line.centre;
            // A soft shadow first, then the text.
            for (Vec2 offset : {Vec2(2, -3), Vec2(0, 0)}) {
                const Vec2 o = c + offset;
                const ScreenQuad quad{{{o.x - half.x, o.y - half.y}, {o.x - half.x, o.y + half.y},
                                       {o.x + half.x, o.y + half.y}, {o.x + half.x, o.y - half.y}}};
                context.DrawSprite(*line.sprite, quad, offset.x != 0 ? Color(1, 1, 1, 0.8f) : line.color);
            }
        }
    }

private:
    std::vector<Line> lines;
};

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "render_demo.png";
    Window window;
    if (!salon_test::OpenHeadless(window, "render demo")) return 1;
    ManualClock clock;
    Engine engine(clock);
    RenderSystem& render = engine.Get<RenderSystem>();
    render.Attach(&window);
    Log::Info("render_demo: " + window.Describe());

    auto& camera = engine.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = 3.6f;
    camera.backgroundColor = Color::FromBytes(255, 244, 230);

    // Three balls overlapping in sorting order 3 over 2 over 1, made in the other order.
    Place(engine, "mint", Ball(Color::FromBytes(130, 225, 190)), {-4.6f, 0.9f, 0}, 3);
    Place(engine, "sky", Ball(Color::FromBytes(130, 190, 255)), {-3.8f, 0.4f, 0}, 2);
    Place(engine, "pink", Ball(Color::FromBytes(255, 150, 190)), {-5.0f, 0.1f, 0}, 1);

    // One white tile drawn three times: plain, tinted lemon, tinted lilac and turned.
    auto tile = Tile(Color::White());
    Place(engine, "plain tile", tile, {-1.5f, 0.5f, 0}, 0);
    Place(engine, "lemon tile", tile, {0.0f, 0.5f, 0}, 0).SetColor(Color::FromBytes(255, 230, 120));
    auto& lilac = Place(engine, "lilac tile", tile, {1.5f, 0.5f, 0}, 0);
    lilac.SetColor(Color::FromBytes(200, 170, 255, 220));
    lilac.Object().SetLocalEulerAngles({0, 0, 20});

    // The same flower in grey, half grey and full colour.
    auto flower = Flower();
    const float amounts[3] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        auto& renderer = Place(engine, "flower", flower, {3.3f + 1.15f * static_cast<float>(i), 0.5f, 0}, 0);
        renderer.Object().SetLocalScale({0.6f, 0.6f, 1});
        renderer.material = Material::Create("Gray");
        renderer.material->SetFloat("_Gray", amounts[i]);
    }

    // A mirrored ball at the back peeks out from under the tiles.
    auto& peek = Place(engine, "peek", Ball(Color::FromBytes(255, 200, 150)), {-0.75f, -0.2f, 0}, -1);
    peek.Object().SetLocalScale({-0.6f, 0.6f, 1});

    Captions captions;
    const Color ink = Color::FromBytes(120, 70, 140);
    captions.Add("Sunny Salon", "DejaVu Sans:bold", 64, {640, 620}, ink);
    const Color note = Color::FromBytes(170, 140, 170);
    captions.Add("sorting order 1 < 2 < 3", "DejaVu Sans", 20, {200, 265}, note);
    captions.Add("plain · tinted · tinted, turned", "DejaVu Sans", 20, {640, 265}, note);
    captions.Add("_Gray 0 · 0.5 · 1", "DejaVu Sans", 20, {1085, 265}, note);
    captions.Add("Welcome to the salon!", "DejaVu Sans", 36, {640, 210}, ink);
    captions.Add("Добро пожаловать в салон!", "DejaVu Sans", 36, {640, 150}, Color::FromBytes(220, 90, 140));
    captions.Add("欢迎来到沙龙！", "WenQuanYi Micro Hei", 40, {640, 85}, Color::FromBytes(70, 140, 200));
    render.AddOverlay(&captions);

    engine.RunFrame(1.0 / 60);
    auto screen = render.CaptureScreen();
    render.RemoveOverlay(&captions);
    if (screen == nullptr || !SaveTexturePng(*screen, out)) return 1;
    Log::Info("render_demo: wrote " + out);
    return 0;
}
