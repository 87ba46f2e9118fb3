// Builds a small canvas over a few world sprites, headless, and writes what
// the screen shows as a PNG: a masked, scrolled grid of twelve items, buttons
// in English, Russian and Chinese, a toggle.
// Usage: ui_demo [OUT.png]

#include "HeadlessWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// Alpha of a pixel whose centre lies `distance` outside a shape's edge, for soft edges.
float Edge(float distance) { return Clamp01(0.5f - distance); }

// White, so that images tint it; corners of radius `corner`.
std::shared_ptr<Sprite> RoundedBox(int size, float corner) {
    auto texture = Texture::Create("rounded", size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // How far the pixel's centre lies beyond the inner box on which the corner circles are
            // centred, zero inside it. With size 64 and corner 24 that box reaches 8 from the
            // middle, so column 0 gives 31.5 - 8 = 23.5.
            const float dx = std::max(std::fabs(static_cast<float>(x) + 0.5f - half) - (half - corner), 0.0f);
            const float dy = std::max(std::fabs(static_cast<float>(y) + 0.5f - half) - (half - corner), 0.0f);
            // Beside a straight edge one distance is zero, and 23.5 - 24 = -0.5 gives full alpha.
            // In the very corner hypot(23.5, 23.5) is about 33.2, so the pixel is fully clear.
            texture->SetPixel(x, y, {1, 1, 1, Edge(std::hypot(dx, dy) - corner)});
        }
    }
    texture->Apply();
    return Sprite::FromTexture(texture, 100);
}

// Draws a round ball with a soft rim and an off-centre highlight, on a square texture of `size`
// pixels a side.
std::shared_ptr<Sprite> Disc(Color color, int size) {
    auto texture = Texture::Create("disc", size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The highlight is strongest at (0.7 r, 0.65 r), where it mixes in 40% white, and
            // fades to nothing 0.6 r away. For size 300 that is around (105, 97.5) with a reach of
            // 90 pixels.
            const float light = Clamp01(1 - std::hypot(px - r * 0.7f, py - r * 0.65f) / (r * 0.6f)) * 0.4f;
            Color c = Lerp(color, Color::White(), light);
            // The rim is drawn at r - 1, so the fade from opaque to clear ends half a pixel inside
            // the texture and is not cut off at its sides.
            c.a = Edge(std::hypot(px - r, py - r) - (r - 1));
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return Sprite::FromTexture(texture, 100);
}

// Anchors and pivot keep their defaults, so `at` runs from the parent's centre to the object's
// centre. Under a layout the place given here is overwritten.
SceneObject& Place(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    auto& object = parent.CreateChild(name);
    auto& rect = RectTransform::On(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

Image& Rounded(SceneObject& object, const std::shared_ptr<Sprite>& box, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = box;
    image.type = Image::Type::Sliced;
    // These borders equal the corner radius given to RoundedBox in main, so the curves lie wholly
    // in the corner slices and only straight parts stretch. Change the two together.
    image.borderLowerLeft = {24, 24};
    image.borderUpperRight = {24, 24};
    image.color = color;
    return image;
}

Text& Label(SceneObject& parent, const std::string& value, int size, Color color, Alignment alignment,
            const std::string& font = "") {
    auto& object = parent.CreateChild("label");
    // The label takes its size from the parent, so the alignment places the words within the
    // parent's rectangle.
    RectTransform::On(object).StretchToParent();
    auto& text = object.AddComponent<Text>();
    text.text = value;
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    text.font = font;
    // Keeps the text out of pointer hits, so that a press on the words reaches the button beneath
    // them.
    text.raycastTarget = false;
    return text;
}

void AddWorld(Scene& scene) {
    struct Ball {
        Vec3 at;
        Color color;
        // The first three balls overlap, so this settles which of them covers the others.
        int order;
        // Diameter in texture pixels, as Disc takes it.
        int size;
    };
    const Ball balls[] = {
        {{-4.6f, 1.2f, 0}, Color::FromBytes(255, 196, 160), 0, 300},
        {{-3.4f, 0.3f, 0}, Color::FromBytes(160, 226, 200), 1, 240},
        {{-4.9f, -1.3f, 0}, Color::FromBytes(200, 180, 240), 2, 260},
        {{4.8f, -2.6f, 0}, Color::FromBytes(255, 230, 150), 0, 220},
    };
    for (const Ball& b : balls) {
        auto& object = scene.CreateObject("ball");
        object.SetPosition(b.at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Disc(b.color, b.size);
        renderer.sortingOrder = b.order;
    }
    auto& tinted = scene.CreateObject("tinted");
    tinted.SetPosition({-1.0f, -2.6f, 0});
    auto& tint = tinted.AddComponent<SpriteRenderer>();
    // White pixels let the renderer's colour show unchanged, whereas the next disc has its colour
    // in the pixels and a material of its own.
    tint.sprite = Disc(Color::White(), 140);
    tint.color = Color::FromBytes(255, 140, 180);
    auto& greyed = scene.CreateObject("greyed");
    greyed.SetPosition({0.4f, -2.6f, 0});
    auto& grey = greyed.AddComponent<SpriteRenderer>();
    grey.sprite = Disc(Color::FromBytes(120, 200, 255), 140);
    grey.material = Material::Create("grey");
    grey.material->SetFloat("_Gray", 0);
}

void AddButtons(SceneObject& canvas, const std::shared_ptr<Sprite>& box) {
    // Three buttons of 92 and two gaps of 24 take 324 units, which fits the column's 340.
    auto& column = Place(canvas, "buttons", {-200, 40}, {300, 340});
    auto& layout = column.AddComponent<VerticalLayout>();
    layout.spacing = 24;
    layout.childAlignment = Alignment::MiddleCenter;
    struct Choice {
        const char* text;
        Color color;
        const char* font;
    };
    const Choice choices[] = {
        {"Play", Color::FromBytes(255, 138, 128), ""},
        {"Играть", Color::FromBytes(110, 180, 245), ""},
        {"开始", Color::FromBytes(110, 200, 150), "WenQuanYi Micro Hei"},
    };
    for (const Choice& c : choices) {
        // The text doubles as the object's name. The column's layout sets the place, so it starts
        // at zero.
        auto& button = Place(column, c.text, {0, 0}, {280, 92});
        Rounded(button, box, c.color);
        button.AddComponent<Button>();
        Label(button, c.text, 44, Color::White(), Alignment::MiddleCenter, c.font);
    }

    auto& toggleRow = Place(canvas, "music", {-200, -230}, {280, 72});
    // Its left side meets the row's: -104 - 36 = -140. The caption starts at 48 - 95 = -47, which
    // is 21 past the box's right side.
    auto& toggleBox = Place(toggleRow, "box", {-104, 0}, {72, 72});
    Rounded(toggleBox, box, Color::White());
    auto& mark = Place(toggleBox, "mark", {0, 0}, {44, 44});
    auto& markImage = Rounded(mark, box, Color::FromBytes(255, 138, 128));
    // Two borders of 24 would need 48 units, more than the mark's 44; with 16 each, 12 remain for
    // the middle.
    markImage.borderLowerLeft = markImage.borderUpperRight = {16, 16};
    auto& toggle = toggleRow.AddComponent<Toggle>();
    toggle.targetWidget = toggleBox.GetComponent<Image>();
    toggle.checkmark = &markImage;
    // Comes after the checkmark is assigned, so that switching on has a mark to show.
    toggle.SetIsOn(true);
    auto& caption = Place(toggleRow, "caption", {48, 0}, {190, 72});
    Label(caption, "Music", 36, Color::FromBytes(110, 80, 120), Alignment::MiddleLeft);
}

void AddList(SceneObject& canvas, const std::shared_ptr<Sprite>& box) {
    auto& panel = Place(canvas, "panel", {330, -10}, {452, 540});
    Rounded(panel, box, Color::FromBytes(255, 255, 255, 200));
    // Spans -254 to 206 inside the panel's -270 to 270, which leaves the strip above it for the
    // title at 220 to 264.
    auto& viewport = Place(panel, "Viewport", {0, -24}, {420, 460});
    viewport.AddComponent<Image>().color = Color::FromBytes(255, 236, 244);
    viewport.AddComponent<RectMask>();
    auto& title = Place(panel, "title", {0, 242}, {420, 44});
    Label(title, "Items", 32, Color::FromBytes(110, 80, 120), Alignment::MiddleCenter);

    auto& content = viewport.CreateChild("Content");
    auto& contentRect = RectTransform::On(content);
    // Stretched across the viewport and hung from its top edge; with the pivot at the top too,
    // growing taller extends the content downwards only.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<GridLayout>();
    // Three cells of 120, two gaps of 18 and 12 at either side make 420, exactly the viewport's
    // width. Four rows with 16 above and below make 566, which is 106 more than the viewport
    // shows.
    grid.cellSize = {120, 120};
    grid.spacing = {18, 18};
    grid.padding = {12, 12, 16, 16};
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = Alignment::UpperCenter;
    // Takes the content's height from the grid. Without it the height would stay at the zero set
    // above and there would be nothing to scroll.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;

    const Color colors[] = {Color::FromBytes(255, 183, 178), Color::FromBytes(255, 218, 170),
                            Color::FromBytes(190, 230, 180), Color::FromBytes(170, 214, 245),
                            Color::FromBytes(210, 190, 240), Color::FromBytes(250, 190, 220)};
    for (int i = 0; i < 12; ++i) {
        // The grid gives each item its place and its 120 x 120 size, so the numbers here do not
        // last.
        auto& item = Place(content, "Item_" + std::to_string(i + 1), {0, 0}, {10, 10});
        Rounded(item, box, colors[i % 6]);
        item.AddComponent<Button>();
        Label(item, std::to_string(i + 1), 48, Color::White(), Alignment::MiddleCenter);
    }

    auto& scroll = viewport.AddComponent<ScrollRect>();
    // The scroll view keeps a pointer to the content's rectangle, which belongs to a child of the
    // same viewport.
    scroll.content = &contentRect;
    scroll.horizontal = false;
}

} // namespace

// Builds the scene, runs a few frames, scrolls the list, runs a few more and saves the screen.
// Returns 1 if the window cannot be opened, the capture gives nothing or the PNG cannot be
// written, and 0 otherwise.
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "ui_demo.png";
    ManualClock clock;
    Engine engine(clock);
    Window window;
    if (!salon_test::OpenHeadless(window, "ui demo")) return 1;
    engine.Get<RenderSystem>().Attach(&window);

    Scene& scene = engine.ActiveScene();
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera>();
    // Shows 7.2 world units from top to bottom, which is 100 pixels per unit in a window 720 high.
    camera.orthographicSize = 3.6f;
    camera.backgroundColor = Color::FromBytes(255, 240, 246);
    AddWorld(scene);

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    const auto box = RoundedBox(64, 24);
    auto& header = Place(canvasObject, "header", {0, 320}, {1240, 64});
    Label(header, "Canvas demo", 40, Color::FromBytes(110, 80, 120), Alignment::MiddleLeft);
    AddButtons(canvasObject, box);
    AddList(canvasObject, box);

    // The grid and the fitter must have sized the content before a normalized position means a
    // distance. The clock is moved by hand, by the same 1/60 second that the frame is told.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    // Scrolled part way, so the mask cuts rows at both edges.
    canvasObject.Find("panel/Viewport")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0.55f);
    // At 0.55 the content is scrolled by 45% of its 106 spare units, about 48. The first row spans
    // 16 to 136 and the last 430 to 550, so a view of 48 to 508 cuts both. These frames bring the
    // new position to the screen before the capture.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }

    const auto shot = engine.Get<RenderSystem>().CaptureScreen();
    if (!shot || !SaveTexturePng(*shot, out)) return 1;
    Log::Info("ui_demo: wrote " + out);
    return 0;
}
