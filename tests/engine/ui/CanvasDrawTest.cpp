/*
 * Draws a canvas into a recording context and checks the operations that come out: their order,
 * kind, quad, colour, material and border. A test builds widgets under canvasObject, calls Drawn()
 * to refresh context.ops and then reads operations by index, so a widget left over from an earlier
 * step would shift the indices. Plain images are told apart by a red value that Block() hands out.
 * Expected corners are screen pixels with the canvas centre at (640, 360), while widgets are
 * placed by their offset from the parent's centre. Text is judged by its rendered texture and
 * pixel size.
 */
#include "RecordingContext.h"
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

std::shared_ptr<Sprite> SpriteOfSize(int width, int height) {
    return Sprite::FromTexture(Texture::Create("plain", width, height), 1);
}

class CanvasDrawTest : public salon_test::UiTest {
protected:
    salon_test::RecordingContext context;
    std::map<float, std::string> names; // fills are told apart by their red channel

    // The red value is the number of names so far plus one, in sixty-fourths: 1/64 for the first
    // block, 2/64 for the second. A float holds these exactly, so the value can be a map key. A
    // tint that changed red would lose the block's name.
    Image& Block(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        auto& image = Box(parent, name, at, size).AddComponent<Image>();
        image.color = Color(static_cast<float>(names.size() + 1) / 64.0f, 0, 0, 1);
        names[image.color.r] = name;
        return image;
    }

    // Empties the recorded operations before drawing, so context.ops describes just the latest
    // draw; several tests call this for that effect and ignore the result. A fill with a red value
    // that Block() did not hand out comes back as an empty string.
    std::vector<std::string> Drawn() {
        context.ops.clear();
        canvas.DrawOverlay(context);
        std::vector<std::string> out;
        for (const auto& op : context.ops) out.push_back(op.kind == "fill" ? names[op.color.r] : op.kind);
        return out;
    }
};

TEST_F(CanvasDrawTest, DrawsInHierarchyOrderAndClipsMaskedDescendants) {
    Block(canvasObject, "back", {0, 0}, {400, 400});
    auto& view = Block(canvasObject, "view", {0, 0}, {200, 200});
    view.Object().AddComponent<RectMask>();
    Block(view.Object(), "inside", {50, 0}, {50, 50});
    Block(view.Object(), "beyond", {300, 0}, {50, 50});
    Block(view.Object(), "empty", {0, 0}, {0, 50});
    Block(view.Object(), "hidden", {0, 0}, {50, 50}).Object().SetActive(false);
    Block(canvasObject, "front", {0, 0}, {10, 10});

    // The mask clips what lies below "view" but not "view" itself, so that fill comes before the
    // clip. "beyond" starts 275 right of the centre while the mask ends at 100, "empty" has no
    // width and "hidden" is inactive, so none of the three leaves an operation.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "view", "clip", "inside", "pop", "front"}));
    // The indices follow the list above: 2 is the clip, 3 is "inside". The latter is centred at x
    // = 640 + 50, so its 50 pixels run from 665 to 715.
    const auto& clip = context.ops[2].quad;
    EXPECT_EQ(clip.corners[0], (Vec2{540, 260})) << "the mask's rectangle on the screen";
    EXPECT_EQ(clip.corners[2], (Vec2{740, 460}));
    const auto& inside = context.ops[3].quad;
    EXPECT_EQ(inside.corners[0], (Vec2{665, 335}));
    EXPECT_EQ(inside.corners[2], (Vec2{715, 385}));
}

TEST_F(CanvasDrawTest, GroupsMultiplyAlphaAndTintsMultiplyColour) {
    auto& outer = Block(canvasObject, "outer", {0, 0}, {100, 100});
    outer.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Block(outer.Object(), "inner", {0, 0}, {50, 50});
    inner.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.color.a = 0.8f;
    inner.SetStateTint({1, 1, 1, 0.5f});
    Drawn();
    ASSERT_EQ(context.ops.size(), 2u);
    EXPECT_FLOAT_EQ(context.ops[0].color.a, 0.5f);
    // The factors are the outer group, the inner group, the image's own alpha and its state tint,
    // which make 0.1 together.
    EXPECT_FLOAT_EQ(context.ops[1].color.a, 0.5f * 0.5f * 0.8f * 0.5f);

    outer.Object().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Drawn().empty()) << "a group at alpha 0 hides all below it";
}

TEST_F(CanvasDrawTest, ImagesDrawTheirSpriteMaterialSlicesAndAspect) {
    auto& image = Box(canvasObject, "image", {0, 0}, {100, 100}).AddComponent<Image>();
    image.sprite = SpriteOfSize(200, 100);
    image.material = Material::Create("grey");
    image.material->SetFloat("_Gray", 0);
    Drawn();
    ASSERT_EQ(context.ops.size(), 1u);
    EXPECT_EQ(context.ops[0].kind, "sprite");
    EXPECT_EQ(context.ops[0].material, image.material.get());
    EXPECT_EQ(context.ops[0].quad.corners[0], (Vec2{590, 310}));

    // The 200 by 100 sprite keeps its 2:1 shape in the square box and becomes 100 by 50, so the
    // lower edge rises from 310 to 360 - 25 = 335.
    image.preserveAspect = true;
    Drawn();
    EXPECT_EQ(context.ops[0].quad.corners[0], (Vec2{590, 335})) << "a wide sprite is letterboxed, centred";
    EXPECT_EQ(context.ops[0].quad.corners[2], (Vec2{690, 385}));

    image.type = Image::Type::Sliced;
    image.borderLowerLeft = {12, 8};
    Drawn();
    EXPECT_EQ(context.ops[0].kind, "sliced");
    EXPECT_EQ(context.ops[0].border, (Vec2{12, 8}));

    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().Size(), (Vec2{200, 100}));
}

TEST_F(CanvasDrawTest, TextIsDrawnCrispCentredAndRenderedOnlyWhenItChanges) {
    // The fractional offset puts the box's centre at (640.3, 360.2), between pixels, so the
    // whole-pixel checks below can't pass by mere placement.
    auto& text = Box(canvasObject, "label", {0.3f, 0.2f}, {301, 101}).AddComponent<Text>();
    text.text = "Play";
    text.fontSize = 40;
    Drawn();
    ASSERT_EQ(context.ops.size(), 1u);
    const auto texture = text.RenderedTexture();
    ASSERT_NE(texture, nullptr);
    const ScreenQuad quad = context.ops[0].quad;
    const float width = quad.corners[2].x - quad.corners[0].x;
    const float height = quad.corners[2].y - quad.corners[0].y;
    EXPECT_EQ(width, static_cast<float>(texture->Width())) << "one texel a pixel";
    EXPECT_EQ(height, static_cast<float>(texture->Height()));
    EXPECT_EQ(quad.corners[0].x, std::round(quad.corners[0].x)) << "on whole pixels";
    EXPECT_EQ(quad.corners[0].y, std::round(quad.corners[0].y));
    // Snapping to whole pixels can move the text by up to half a pixel, hence the tolerance just
    // above 0.5.
    EXPECT_NEAR(quad.corners[0].x + width / 2, 640.3f, 0.51f) << "centred";
    EXPECT_NEAR(quad.corners[0].y + height / 2, 360.2f, 0.51f);

    text.color = Color(1, 0, 0, 1);
    Drawn();
    EXPECT_EQ(text.RenderedTexture(), texture) << "a colour change is a tint, not a new texture";
    text.text = "Играть";
    Drawn();
    const auto russian = text.RenderedTexture();
    EXPECT_NE(russian, texture);
    text.fontSize = 20;
    Drawn();
    EXPECT_NE(text.RenderedTexture(), russian);
    EXPECT_LT(text.RenderedTexture()->Height(), russian->Height());
}

struct FitCase {
    const char* name;
    const char* text;
    bool wrap;
    float boxWidth;  // times the text's width at its full size, on one line
    float boxHeight; // times the height of one line at its full size
    bool shrinks;
    int lines;
};

// Labels shrink before they break, and break only between words: a long
// German or Russian word in a narrow button must not be cut in two.
TEST_F(CanvasDrawTest, TextTooLargeForItsRectangleShrinksBeforeItBreaks) {
    constexpr int kSize = 26;
    // The two-word cases differ in box height alone. At 2.5 lines high the text breaks at the
    // space and keeps its size; at 1.2 lines high a second line has no room, so it shrinks until
    // both words share one line. In the 0.4 case shrinking stops at the smallest size before the
    // word fits, so it must break as well.
    const FitCase cases[] = {
        {"a long German word", "Nutzungsbedingungen", true, 0.8f, 2.5f, true, 1},
        {"a long Russian word", "Конфиденциальность", true, 0.8f, 2.5f, true, 1},
        {"two words that each fit wrap at full size", "Условия использования", true, 0.7f, 2.5f, false, 2},
        {"two words in a box one line high go on one line", "Условия использования", true, 0.7f, 1.2f, true, 1},
        {"a word too wide even at the smallest size", "Nutzungsbedingungen", true, 0.4f, 2.5f, true, 2},
        {"an unwrapped label wider than its box", "Nutzungsbedingungen", false, 0.8f, 1.0f, true, 1},
        {"a label that fits", "Datenschutz", true, 1.1f, 1.0f, false, 1},
        {"Japanese breaks between any characters, at full size", "きょうもサロンでたのしくあそぼう", true, 0.6f, 2.5f,
         false, 2},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts mix Latin, Cyrillic and Japanese, so the measuring font has to be one that
        // covers the text. Box sizes are multiples of its measures, which keeps the cases
        // independent of the font's actual metrics.
        const auto font = Font::FindCovering(Font::Default()->Pattern(), c.text);
        const float line = static_cast<float>(font->LineHeight(kSize));
        const float width = font->MeasureText(c.text, kSize).x;
        auto& text = Box(canvasObject, "label", {0, 0}, {std::floor(width * c.boxWidth), line * c.boxHeight})
                         .AddComponent<Text>();
        text.text = c.text;
        text.fontSize = kSize;
        text.wrap = c.wrap;
        Drawn();
        const auto texture = text.RenderedTexture();
        ASSERT_NE(texture, nullptr);
        const int size = text.RenderedPixelSize();
        if (c.shrinks) {
            EXPECT_LT(size, kSize);
            EXPECT_GE(size, static_cast<int>(std::ceil(kSize * text.minimumScale))) << "no smaller than readable";
        } else {
            EXPECT_EQ(size, kSize);
        }
        const int lineHeight = font->LineHeight(size);
        // One line must be higher than 0 and at most one line height; two lines must be higher
        // than one and at most two and a half, which leaves half a line for the gap.
        EXPECT_GT(texture->Height(), (c.lines - 1) * lineHeight);
        EXPECT_LE(texture->Height(), c.lines * lineHeight + (c.lines - 1) * lineHeight / 2) << c.lines << " line(s)";
        if (c.lines == 1) {
            EXPECT_LE(texture->Width(), static_cast<int>(width * c.boxWidth) + 1) << "within the box";
        }
        // The next case puts its label in the same place and draws the whole canvas, so this one
        // must be gone by then.
        DestroyNow(&text.Object());
    }
}

TEST_F(CanvasDrawTest, ShrinkingToFitCanBeSwitchedOff) {
    auto& text = Box(canvasObject, "label", {0, 0}, {100, 200}).AddComponent<Text>();
    text.text = "Nutzungsbedingungen";
    text.fontSize = 26;
    text.wrap = true;
    text.shrinkToFit = false;
    Drawn();
    EXPECT_EQ(text.RenderedPixelSize(), 26);
    // A texture higher than one line proves the break, because the text is a single word without a
    // space.
    EXPECT_GT(text.RenderedTexture()->Height(), Font::Default()->LineHeight(26)) << "broken inside the word, as asked";
}

TEST_F(CanvasDrawTest, BadInputDrawsWhatItCanWithAtMostOneLogLine) {
    LogCapture log;
    auto& invalid = Box(canvasObject, "invalid", {0, 0}, {300, 100}).AddComponent<Text>();
    // The bytes ff and fe never occur in UTF-8. The literal is split because a hex escape takes in
    // all hex digits that follow, and the "a" of "ay" is one.
    invalid.text = "Pl\xff\xfe" "ay";
    Drawn();
    // The second draw of an unchanged label must not add another log line.
    Drawn();
    EXPECT_NE(invalid.RenderedTexture(), nullptr) << "drawn with replacement characters";
    EXPECT_LE(log.Lines(), 1);
    DestroyNow(&invalid.Object());

    log.Clear();
    auto& unknown = Box(canvasObject, "unknown", {0, 0}, {300, 100}).AddComponent<Text>();
    unknown.font = "No Such Font For Canvas Tests";
    unknown.text = "Play";
    Drawn();
    Drawn();
    EXPECT_NE(unknown.RenderedTexture(), nullptr) << "the default font stands in";
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    DestroyNow(&unknown.Object());

    log.Clear();
    auto& blank = Box(canvasObject, "no sprite", {0, 0}, {50, 50}).AddComponent<Image>();
    Drawn();
    ASSERT_EQ(context.ops.size(), 1u);
    EXPECT_EQ(context.ops[0].kind, "fill") << "a block of its colour";
    // Without a sprite there is no native size to take, so the rectangle stays 50 by 50. The one
    // log line is the total for the draw and this call.
    blank.SetNativeSize();
    EXPECT_EQ(blank.GetRectTransform().Size(), (Vec2{50, 50}));
    EXPECT_EQ(log.Lines(), 1) << log.Text();

    log.Clear();
    // The image from the step above is still on the canvas; at zero size it must neither draw nor
    // catch the raycast at the centre.
    RectTransform::On(blank.Object()).SetSizeDelta({0, 0});
    auto& emptyText = Box(canvasObject, "empty text", {0, 0}, {0, 0}).AddComponent<Text>();
    emptyText.text = "Play";
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(EventSystem::Get().Raycast(kCentre), nullptr);
    EXPECT_EQ(log.Lines(), 0);
}

} // namespace
