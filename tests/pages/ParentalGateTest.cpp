/*
 * Tests the gate on its own, without a page that reacts to it. Gate opens one and counts its two
 * answers, agreement and refusal; taps on the number pad then drive it, and the date field, the
 * counters and the captured log show the result. Sounds are recognised by their clip paths in the
 * log. The gate reports but does not close itself, so a test that needs several gates destroys
 * each before opening the next.
 */
#include "SettingsPagesFixture.h"

#include "engine/core/Log.h"

using namespace engine;

namespace {

class ParentalGateTest : public salon_test::SettingsPagesTest {
protected:
    int agreed = 0;
    int refused = 0;

    ParentalGate& Gate() {
        ParentalGate& gate = OpenGate();
        // The counters belong to the test and keep running from gate to gate, so a loop over
        // several gates has to reset them.
        gate.onParentAgree.Add([this] { ++agreed; });
        gate.onParentNotAgree.Add([this] { ++refused; });
        return gate;
    }
    std::string Shown() const { return TextOf("ParentalGate/number/txt_date"); }
    static int Count(const LogCapture& log, const std::string& part) {
        int n = 0;
        // The search resumes one character after each hit and ends at npos, so the count covers
        // the whole text captured so far.
        for (size_t at = log.Text().find(part); at != std::string::npos; at = log.Text().find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(ParentalGateTest, OpensWithAnEmptyEntryAndTheQuestionInTheCurrentLanguage) {
    LanguageManager::Instance().setLangeuage("Japanese");
    ParentalGate& gate = Gate();
    EXPECT_EQ(gate.date, "");
    EXPECT_EQ(Shown(), "");
    LanguageManager& language = LanguageManager::Instance();
    const std::pair<const char*, const char*> texts[] = {{"txt_msg1", "Are you a grown-up?"},
                                                         {"txt_msg2", "Please enter your year of birth."},
                                                         {"txt_msg3", "Message"}};
    for (const auto& [child, key] : texts) {
        ui::Text* text = TextAt(std::string("ParentalGate/number/") + child);
        ASSERT_NE(text, nullptr) << child;
        EXPECT_EQ(text->text, language.GetTargetStr(key)) << child;
        EXPECT_EQ(text->font, language.GetFont()->Pattern()) << child;
    }
    // The loop compares the texts with the manager's own answer and would also pass if both fell
    // back to the same wrong words. This fixed Japanese sentence rules that out.
    EXPECT_EQ(TextOf("ParentalGate/number/txt_msg1"), "おとなの方ですか？");
}

TEST_F(ParentalGateTest, KeepsFourDigitsAndDeletesFromTheEnd) {
    ParentalGate& gate = Gate();
    TypeYear("19875");
    EXPECT_EQ(gate.date, "1987") << "a fifth digit is ignored";
    EXPECT_EQ(Shown(), "1987");
    Tap("ParentalGate/number/btn_delete");
    // Two deletions take 1987 to 198 and then to 19. Typing 90 afterwards gives 1990, which shows
    // that digits removed from the end make room again.
    Tap("ParentalGate/number/btn_delete");
    EXPECT_EQ(Shown(), "19");
    TypeYear("90");
    EXPECT_EQ(Shown(), "1990");
    // Five deletions for four digits: the last one meets an empty entry.
    for (int i = 0; i < 5; ++i) Tap("ParentalGate/number/btn_delete");
    EXPECT_EQ(Shown(), "") << "deleting past the start does nothing";
    EXPECT_EQ(agreed + refused, 0);
}

TEST_F(ParentalGateTest, CheckingNothingOnlyClicks) {
    Gate();
    // The capture starts after the gate is open, so a sound made by the opening would not be
    // counted with that of the check button.
    LogCapture log;
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(agreed + refused, 0);
    EXPECT_EQ(Count(log, "Sound/Effect/button"), 1) << log.Text();
    EXPECT_EQ(Count(log, "Sound/Effect/wrong"), 0) << log.Text();
    EXPECT_NE(Find("ParentalGate"), nullptr);
}

// The clock says 2026; the range is 18 to 100 unless a case sets it.
TEST_F(ParentalGateTest, AcceptsAgesInsideTheRangeBothBoundsIncluded) {
    struct Case {
        const char* year;
        bool passes;
        int min = 18, max = 100;
    };
    // In 2026 the year 2008 gives 18 and 1926 gives 100, the two bounds; 2009 gives 17 and 1925
    // gives 101, just outside. The year 2027 gives -1, which the range from -5 would admit, so its
    // refusal must come from the rule on future years. With a minimum of 0, the current year
    // passes.
    const Case cases[] = {
        {"2008", true},  {"1926", true},         {"1990", true}, {"2009", false}, {"1925", false},
        {"0", false},    {"2027", false, -5, 100}, // a future year is refused whatever the range says
        {"2026", true, 0, 100},
    };
    for (const Case& c : cases) {
        SalonConfig::Current().gateAgeMin = c.min;
        SalonConfig::Current().gateAgeMax = c.max;
        agreed = refused = 0;
        ParentalGate& gate = Gate();
        LogCapture log;
        TypeYear(c.year);
        Tap("ParentalGate/number/btn_check");
        EXPECT_EQ(agreed, c.passes ? 1 : 0) << c.year;
        // A year outside the range is a failed try and not a refusal; the refusal event is kept
        // for the quit button.
        EXPECT_EQ(refused, 0) << c.year;
        if (c.passes) {
            EXPECT_EQ(Count(log, "Sound/Effect/wrong"), 0) << c.year;
        } else {
            EXPECT_EQ(gate.date, "") << c.year << ": a refused year clears the entry";
            EXPECT_EQ(Shown(), "") << c.year;
            EXPECT_EQ(Count(log, "Sound/Effect/wrong"), 1) << c.year << log.Text();
        }
        EXPECT_NE(Find("ParentalGate"), nullptr) << "the gate never closes itself";
        // The taps find the gate by name, so the old one has to be gone before the next case opens
        // its own.
        Destroy(&gate.Object());
        Step();
    }
}

TEST_F(ParentalGateTest, ARefusedYearShakesTheFieldAndLeavesItWhereItWas) {
    Gate();
    SceneObject* field = Find("ParentalGate/number/display");
    ASSERT_NE(field, nullptr);
    // The resting place is noted before the year is checked, since the shake starts with the
    // refusal.
    const Vec3 rest = field->Position();
    TypeYear("2020");
    Tap("ParentalGate/number/btn_check");
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        // Forty frames are two thirds of a second. The largest distance is kept, because a single
        // look could fall on a moment when the field passes through its resting place.
        farthest = std::max(farthest, (field->Position() - rest).Length());
    }
    EXPECT_GT(farthest, 0.0f) << "the field moved: the refusal is seen as well as heard";
    EXPECT_TRUE(NearlyEqual(field->Position(), rest)) << "and it is back where it was";
}

TEST_F(ParentalGateTest, ARefusedYearLeavesTheGateOpenForAnotherTry) {
    Gate();
    for (int i = 0; i < 3; ++i) {
        TypeYear("2020");
        // Each refusal empties the entry, which is why the same four digits can be typed again at
        // once.
        Tap("ParentalGate/number/btn_check");
    }
    EXPECT_EQ(agreed, 0);
    TypeYear("1980");
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(agreed, 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(ParentalGateTest, QuitReportsRefusalAndLeavesClosingToTheOpener) {
    Gate();
    // A year that would pass is typed first, to show that quitting does not look at the entry.
    TypeYear("1980");
    Tap("ParentalGate/number/btn_quit");
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(agreed, 0);
    // Destroyed objects may stay until a frame has run, so a few frames pass before the gate is
    // declared still open.
    Step(3);
    EXPECT_NE(Find("ParentalGate"), nullptr);
}

TEST_F(ParentalGateTest, TheBackdropCatchesTouchesMeantForWhatLiesBelow) {
    SceneObject& below = canvas->CreateChild("below");
    ui::RectTransform::On(below).StretchToParent();
    int pressed = 0;
    below.AddComponent<ui::Image>();
    below.AddComponent<ui::Button>().onClick.Add([&pressed] { ++pressed; });
    // As the first child it lies beneath the gate. It fills the canvas, so a touch at any point
    // that the gate let through would press it.
    below.SetSiblingIndex(0);
    Gate();
    // The point is close to a corner of the screen, so it tests the backdrop and not the number
    // pad.
    engine->Get<Input>().Script().Tap({20, 20});
    Step(4);
    EXPECT_EQ(pressed, 0);
}

} // namespace
