/*
 * Measures the gate, the settings page, its chooser, the tip page and the rating page in every
 * language. Collect gathers the active objects of a page, and CheckPage compares text with
 * rectangle, control with finger size, and texts with one another. BoxOf puts rectangles into
 * screen coordinates, so that texts under different parents can be compared. Pages are opened and
 * destroyed one after another, because a page left open would cover the next.
 */
#include "SettingsPagesFixture.h"

#include <functional>

using namespace engine;

namespace {

struct ScreenBox {
    Vec2 min, max;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10
    // and 10 to 20 fail on 10 < 10.
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

ScreenBox BoxOf(SceneObject& object) {
    ui::Canvas* owner = ui::Canvas::Of(object);
    // Corners 0 and 2 lie diagonally opposite. Taking the minimum and maximum of both gives a
    // proper box whichever way the axes run on screen.
    const auto corners = ui::RectTransform::On(object).GetWorldCorners();
    const Vec2 a = owner->WorldToScreen(corners[0]);
    const Vec2 b = owner->WorldToScreen(corners[2]);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    // An inactive object ends the walk for its whole branch, so a closed chooser is not measured
    // along with the settings page.
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), out);
}

// Every page, in every language, at the canvas's reference size: texts fit their
// rectangles and do not run into each other, and every control is big enough
// for a small finger and not covered by anything.
class PagesLayoutTest : public salon_test::SettingsPagesTest {
protected:
    void CheckPage(const std::string& page, const std::string& language) {
        SceneObject* root = Find(page);
        ASSERT_NE(root, nullptr) << page;
        std::vector<SceneObject*> objects;
        Collect(*root, objects);
        std::vector<SceneObject*> texts;
        for (SceneObject* object : objects) {
            const std::string where = language + " " + object->Path();
            if (auto* text = object->GetComponent<ui::Text>(); text != nullptr && !text->text.empty()) {
                const Vec2 need = text->PreferredSize();
                const Vec2 room = ui::RectTransform::On(*object).Size();
                // One unit of slack absorbs rounding: in a rectangle 200 wide, a text of 200.6
                // passes and one of 201.5 fails.
                EXPECT_LE(need.x, room.x + 1) << where << " \"" << text->text << "\" is too wide";
                EXPECT_LE(need.y, room.y + 1) << where << " \"" << text->text << "\" is too tall";
                texts.push_back(object);
            }
            if (object->GetComponent<ui::Pressable>() != nullptr) {
                const Vec2 size = ui::RectTransform::On(*object).Size();
                // The shorter side decides, so a button of 200 by 60 is too small.
                EXPECT_GE(std::min(size.x, size.y), 64) << where << " is too small to touch";
                EXPECT_TRUE(OnTop(*object)) << where << " is covered";
            }
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 compares each pair once and no text with itself.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(BoxOf(*texts[i]).Overlaps(BoxOf(*texts[j])))
                    << language << " " << texts[i]->Path() << " runs into " << texts[j]->Path();
            }
        }
    }
};

TEST_F(PagesLayoutTest, EveryPageFitsInEveryLanguage) {
    const std::string chooser = "GameSetting/setting/setting/chooseLanguage";
    for (const std::string& language : LanguageManager::LanguageNames()) {
        LanguageManager::Instance().setLangeuage(language);
        ParentalGate& gate = OpenGate();
        // Empty texts are skipped by the check, so a year is typed to have the date field measured
        // too.
        TypeYear("2000");
        CheckPage("ParentalGate", language);
        Destroy(&gate.Object());

        GameSettingCon& settings = OpenSettings();
        CheckPage("GameSetting", language);
        // The chooser is checked separately and after the page, because while open it covers
        // controls that the page check expects to be on top.
        Find(chooser)->SetActive(true);
        Step();
        CheckPage(chooser, language);
        Destroy(&settings.Object());

        UI_TipPage& tip = OpenTip();
        CheckPage("TipPage", language);
        Destroy(&tip.Object());
        Step();

        SceneObject* rating = UIManager::Instance().ShowEvalute(canvas);
        ASSERT_NE(rating, nullptr);
        Step(2);
        CheckPage("Evalute", language);
        Destroy(rating);
        Step();
        // Stops at the first language with a failure. This also catches a failed ASSERT in
        // CheckPage, which leaves that function but not this loop.
        if (HasFailure()) return;
    }
}

} // namespace
