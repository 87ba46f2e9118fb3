/*
 * Checks the way from the rating page to the store and back, along with the sparkle under a touch
 * and the notice that closes itself. Yes opens the store at once, or, with the grown-up flag set,
 * only after the parental gate is passed. Passing the gate also arms a check in the game manager
 * and stores the time of leaving. When the game regains focus, the armed check compares that time
 * with the clock and marks the player as a rater after a long enough absence. The clock is moved
 * by hand, so a time of leaving must be stored before ReturnAfter is called.
 */
#include "SettingsPagesFixture.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "base/StoredTime.h"
#include "pages/LockPage.h"
#include "pages/UI_EvaluteCon.h"

using namespace engine;

namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.sunnysalon.game";

class RatingPageTest : public salon_test::SettingsPagesTest {
protected:
    void SetUp() override {
        SettingsPagesTest::SetUp();
        clock.SetNow({2026, 3, 10, 15, 0, 0, 0});
    }
    KeyValueStore& Store() { return Platform::Get().Store(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    UI_EvaluteCon& OpenRating() {
        UI_EvaluteCon* page = UIManager::Instance().OpenPage<UI_EvaluteCon>(&UIManager::ShowEvalute, canvas);
        EXPECT_NE(page, nullptr);
        // Taps wait until the page has settled after opening.
        StepSeconds(UIManager::kPageSettleSeconds);
        return *page;
    }
    bool RatingOpen() const { return Find("Evalute") != nullptr; }
    bool GateOpen() const { return Engine::Current().FindObject("ParentalGate") != nullptr; }
    // The player comes back to the game this many seconds after leaving for the store.
    void ReturnAfter(double seconds) {
        // Counts from the stored time of leaving and not from the present clock, so two calls in a
        // row both measure from the same departure.
        clock.SetNow(StoredTime::Parse(Store().GetString(GameManager::kIntervalTimeKey))->AddSeconds(seconds));
        // Raised by hand in place of the window really coming back to the front.
        RenderSystem::Get().focusGained.Invoke();
    }
};

TEST_F(RatingPageTest, ThePageSpeaksTheCurrentLanguageAndNotNowClosesIt) {
    LanguageManager::Instance().setLangeuage("German");
    OpenRating();
    EXPECT_EQ(TextOf("Evalute/bg/txt_msg"), LanguageManager::Instance().GetTargetStr("rate"));
    EXPECT_EQ(TextOf("Evalute/bg/bg_yes/txt_yes"), "Ja");
    EXPECT_EQ(TextOf("Evalute/bg/bg_no/txt_no"), "Nicht jetzt");
    Tap("Evalute/bg/bg_no");
    EXPECT_FALSE(RatingOpen());
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingPageTest, WithoutTheGrownUpFlagYesOpensTheStoreWithoutArmingTheCheck) {
    OpenRating();
    Tap("Evalute/bg/bg_yes");
    EXPECT_EQ(opened, std::vector<std::string>{kStore});
    EXPECT_FALSE(GateOpen());
    // Unarmed and with no time stored, a later return to the game cannot count as a store visit.
    EXPECT_FALSE(Manager().isshowEvalute);
    EXPECT_EQ(Store().GetString(GameManager::kIntervalTimeKey), "");
    EXPECT_TRUE(RatingOpen()) << "the page stays for No";
}

TEST_F(RatingPageTest, WithTheFlagARefusedGateLeavesThePageAndOpensNothing) {
    SetChild(true);
    UI_EvaluteCon& page = OpenRating();
    Tap("Evalute/bg/bg_yes");
    ASSERT_TRUE(GateOpen());
    EXPECT_EQ(Find("ParentalGate")->Parent(), canvas) << "the gate goes under the canvas";
    EXPECT_TRUE(opened.empty()) << "nothing opens before the gate";
    // Taken while the gate is open, because this reference can still be asked once the gate has
    // been destroyed.
    Ref<ParentalGate> gate = page.parentalGate;
    Tap("ParentalGate/number/btn_quit");
    EXPECT_FALSE(gate.IsAlive());
    EXPECT_TRUE(RatingOpen());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Manager().isshowEvalute);

    Tap("Evalute/bg/bg_yes"); // the gate can be asked again
    EXPECT_TRUE(GateOpen());
}

TEST_F(RatingPageTest, WithTheFlagAPassedGateOpensTheStoreArmsTheCheckAndClosesBoth) {
    SetChild(true);
    OpenRating();
    Tap("Evalute/bg/bg_yes");
    TypeYear("1985");
    // The clock moves on while the gate is open, so the stored time has to be that of the pass,
    // 21:05, and not that of the opening at 15:00.
    clock.SetNow({2026, 3, 10, 21, 5, 0, 0});
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(opened, std::vector<std::string>{kStore});
    EXPECT_TRUE(Manager().isshowEvalute);
    EXPECT_EQ(Store().GetString(GameManager::kIntervalTimeKey), "2026/03/10 21:05:00") << "on the 24-hour clock";
    EXPECT_FALSE(GateOpen());
    EXPECT_FALSE(RatingOpen());
}

TEST_F(RatingPageTest, OnlyTheWholeTimeAwayMoreThanFourSecondsCountsAsAStoreVisit) {
    struct Case {
        double seconds;
        bool rater;
    };
    // 62 s has a seconds part of 2 and 3605 s of 5: only the whole time tells a visit.
    for (const Case c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{62, true}, Case{3600, true},
                         Case{-30, false}}) {
        // An earlier case may have left the player marked as a rater, which would hide a failure
        // in this one.
        Store().SetInt(GameManager::kEvaluteKey, 0);
        // Even the 3 second case ends on the next day, at 00:00:01.
        clock.SetNow({2026, 3, 10, 23, 59, 58, 0}); // a return may cross midnight
        Manager().SetisShowEvalute();
        ReturnAfter(c.seconds);
        EXPECT_EQ(Store().GetInt(GameManager::kEvaluteKey, 0), c.rater ? 1 : 0) << c.seconds << " s";
        EXPECT_EQ(Manager().isshowEvalute, !c.rater) << c.seconds << " s: the check stays armed until a visit";
    }
}

TEST_F(RatingPageTest, AReturnTooSoonKeepsTheCheckForTheNextAndARaterIsNeverPromptedAgain) {
    Manager().SetisShowEvalute();
    ReturnAfter(3);
    EXPECT_TRUE(Manager().isshowEvalute);
    // The first return must not have moved the stored time, or the time away would come out
    // shorter.
    ReturnAfter(30); // still measured from leaving for the store
    EXPECT_FALSE(Manager().isshowEvalute);
    EXPECT_EQ(Store().GetInt(GameManager::kEvaluteKey, 0), 1);

    clock.SetNow({2026, 4, 10, 15, 0, 0, 0});
    // Asked repeatedly and a month later, so neither the number of calls nor the date can bring
    // the page back for a rater.
    for (int i = 0; i < 8; ++i) UIManager::Instance().isShowEvalute(canvas);
    EXPECT_FALSE(RatingOpen());

    // Unarmed, a return changes nothing; an unreadable time leaves the check armed.
    Store().SetInt(GameManager::kEvaluteKey, 0);
    RenderSystem::Get().focusGained.Invoke();
    EXPECT_EQ(Store().GetInt(GameManager::kEvaluteKey, 0), 0);
    // Armed by hand, without SetisShowEvalute, so that the unreadable time below is the one the
    // check meets.
    Manager().isshowEvalute = true;
    Store().SetString(GameManager::kIntervalTimeKey, "soon");
    RenderSystem::Get().focusGained.Invoke();
    EXPECT_TRUE(Manager().isshowEvalute);
    EXPECT_EQ(Store().GetInt(GameManager::kEvaluteKey, 0), 0);
}

// The sparkles at the top level of the scene.
std::vector<Ref<SceneObject>> Sparkles(Scene& scene) {
    std::vector<Ref<SceneObject>> found;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        // A destroyed object may still be listed among the roots, so it is passed over; the
        // references returned let a test see when each sparkle goes.
        if (!root->IsDestroyed() && root->Name() == "BlinUI") found.emplace_back(root);
    }
    return found;
}

class TapSparkleTest : public RatingPageTest {
protected:
    void SetUp() override {
        RatingPageTest::SetUp();
        // Comes after the base set-up, as the sparkle is given to the manager that exists only
        // from then on.
        GiveTapSparkle(Manager());
    }
};

TEST_F(TapSparkleTest, AButtonUnderTheSparkleIsStillPressed) {
    OpenRating();
    SceneObject* no = Find("Evalute/bg/bg_no");
    ASSERT_NE(no, nullptr);
    const Vec2 at = CentreOf(*no);
    ScriptedInput& finger = engine->Get<Input>().Script();
    finger.Press(at);
    // One frame with the finger still down: the sparkle has to come from the press and not from
    // the release.
    Step(1);
    const auto sparkles = Sparkles(SceneNow());
    ASSERT_EQ(sparkles.size(), 1u) << "the press sparkles at once";
    const Vec3 world = Camera::Main()->ScreenToWorldPoint({at.x, at.y, 0});
    EXPECT_EQ(Manager().partPos, world);
    // The sparkle takes x and y from the touched point but lies at depth 0, while partPos keeps
    // the point as the camera gave it.
    EXPECT_EQ(sparkles[0].Get()->Position(), (Vec3{world.x, world.y, 0}));
    auto* effect = sparkles[0].Get()->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->overCanvas) << "drawn over the pages";
    // If the sparkle caught touches, the release would not reach the button below it.
    EXPECT_TRUE(OnTop(*no)) << "the sparkle takes no touch";
    finger.Hold(1).Release();
    Step(3);
    EXPECT_FALSE(RatingOpen()) << "the button under the sparkle was pressed";
}

TEST_F(TapSparkleTest, TwoQuickTouchesGiveTwoSparklesEachGoneTwoSecondsAfterItsOwn) {
    ScriptedInput& finger = engine->Get<Input>().Script();
    finger.Tap({300, 200});
    Step(30); // half a second
    finger.Tap({900, 500});
    Step(1);
    auto sparkles = Sparkles(SceneNow());
    ASSERT_EQ(sparkles.size(), 2u) << "one sparkle a press, none for holding or letting go";
    // The half second between the touches counts for the first sparkle: 0.5 and 1.45 make 1.95,
    // just short of its two seconds.
    StepSeconds(1.45); // 1.95 s after the first
    EXPECT_TRUE(sparkles[0].IsAlive());
    StepSeconds(0.1);
    EXPECT_FALSE(sparkles[0].IsAlive());
    EXPECT_TRUE(sparkles[1].IsAlive());
    // The second sparkle is now 2.05 seconds old, having lasted as long as the first.
    StepSeconds(0.5);
    EXPECT_FALSE(sparkles[1].IsAlive());
}

class LockPageTest : public salon_test::SettingsPagesTest {
protected:
    LockPage& Notice(float waitTime) {
        SceneObject& page = canvas->CreateChild("notice");
        auto& lock = page.AddComponent<LockPage>();
        // Set before the first step, in which the notice starts its wait.
        lock.waitTime = waitTime;
        Step(1);
        return lock;
    }
};

TEST_F(LockPageTest, ANoticeClosesItselfAfterItsTime) {
    Ref<SceneObject> page = &Notice(1.5f).Object();
    StepSeconds(1.4);
    EXPECT_TRUE(page.IsAlive());
    // 1.6 seconds in all, just past the 1.5 the notice was given.
    StepSeconds(0.2);
    EXPECT_FALSE(page.IsAlive());
}

TEST_F(LockPageTest, ANoticeClosedBeforeItsTimeLeavesThePendingCallNothingToDo) {
    LockPage& early = Notice(1);
    Ref<SceneObject> earlyPage = &early.Object();
    // The notice must have filled in its closing call during its first step, as calling an empty
    // one would fail.
    ASSERT_TRUE(early.LockDestroy);
    early.LockDestroy(); // closed by other means
    Step(1);
    EXPECT_FALSE(earlyPage.IsAlive());
    // Opened while the first notice's one-second call is still pending, to show that this call
    // does not close another notice.
    Ref<SceneObject> other = &Notice(3).Object();
    StepSeconds(1.5); // the first call comes and finds its page gone
    EXPECT_TRUE(other.IsAlive());
    StepSeconds(2);
    EXPECT_FALSE(other.IsAlive());
}

} // namespace
