/*
 * Drives the daily-bonus page through the three stored values it works from, the last claimed day,
 * the time of that claim and the flag of a first visit, against a clock moved by hand. A test
 * either writes those values with Claimed or lets a real claim leave them, then opens the page,
 * presses a button and looks at the diamonds granted, the cells and the store. The clock must be
 * set before Claimed, which counts back from the present time. Claims land in one list shared by
 * all the pages a test opens.
 */
#include "LocalAdsFixture.h"
#include "PanelFixture.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "base/StoredTime.h"
#include "pages/UI_dailybonus.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kHour = 3600.0;

// The daily-bonus page over the game's own template, on a manual clock, with
// the advert manager on the local network.
class DailyBonusTest : public salon_test::WithLocalAds<salon_test::PanelTest> {
protected:
    // Diamonds handed out by the pages of one test, in order; a test that loops over cases has to
    // clear it itself.
    std::vector<int> grants;
    DateTime start{2026, 3, 10, 9, 0, 0};

    void SetUp() override {
        // Template and sprites are listed before the base set-up so that the lists are complete
        // when it runs; the clock is set after it, so each test begins at 9:00.
        extraTemplates.emplace_back("dailybonus", Common("dailybonus"));
        for (const char* sprite : {"bonus_cell_next", "bonus_cell_today", "bonus_cell_done", "bonus_check",
                                   "bonus_chest", "bonus_ribbon", "btn_pill"}) {
            extraSprites.push_back({sprite, 8, 8});
        }
        WithLocalAds::SetUp();
        clock.SetNow(start);
    }

    KeyValueStore& Store() { return Platform::Get().Store(); }
    // Counts from the fixed start and not from the present time: SetHour(30) is 15:00 on 11 March,
    // whatever was set before.
    void SetHour(double hoursAfterStart) { clock.SetNow(start.AddSeconds(hoursAfterStart * kHour)); }
    // What a claim left behind: day `day` claimed that many hours before now.
    void Claimed(int day, double hoursAgo) {
        Store().SetInt(UI_dailybonus::kDayKey, day);
        // With the clock at 9:00 on 10 March, 25 hours ago is stored as 8:00 on 9 March.
        Store().SetString(UI_dailybonus::kTimeKey, StoredTime::Format(clock.Now().AddSeconds(-hoursAgo * kHour)));
        // Marks the first visit as past, which is what lets the page offer the video button.
        Store().SetInt(UI_dailybonus::kFirstKey, 1);
    }
    // The whole stored state as one value, so a test can show that opening a page wrote nothing.
    struct Stored {
        int day;
        std::string time;
        int first;
        bool operator==(const Stored&) const = default;
    };
    Stored Snapshot() {
        // The default of -1 keeps a missing number apart from a stored 0, which is a real value
        // after day seven.
        return {Store().GetInt(UI_dailybonus::kDayKey, -1), Store().GetString(UI_dailybonus::kTimeKey),
                Store().GetInt(UI_dailybonus::kFirstKey, -1)};
    }

    // Opens the page as the game-choice page does, and lets it wake.
    UI_dailybonus* Open() {
        SceneObject* page = UIManager::Instance().ShowDaily(canvas);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        auto* bonus = page->GetComponent<UI_dailybonus>();
        EXPECT_NE(bonus, nullptr);
        // Hooked up before the first step, so that no grant of this page can be missed.
        bonus->ReceiveAction = [this](int diamonds) { grants.push_back(diamonds); };
        Step();
        return bonus;
    }
    SceneObject* Page() { return canvas->Find("dailybonus"); }
    // False both for a page that is gone and for one that exists but hides itself; use Page() to
    // tell the two apart.
    bool PageShown() { return Page() != nullptr && Page()->ActiveInHierarchy(); }
    SceneObject* At(const std::string& path) {
        // A missing path fails the test here by name, and callers get null instead of a crash.
        SceneObject* object = Page() != nullptr ? Page()->Find(path) : nullptr;
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    std::string TextAt(const std::string& path) {
        SceneObject* object = At(path);
        return object != nullptr ? object->GetComponent<ui::Text>()->text : "";
    }
    bool Shown(const std::string& path) {
        SceneObject* object = At(path);
        // Looks at the object's own switch and not at its parents, so a part can count as shown
        // inside a hidden page.
        return object != nullptr && object->ActiveSelf();
    }
    void Press(const char* path) {
        SceneObject* button = At(path);
        ASSERT_NE(button, nullptr);
        // Calls the button's handler directly: no touch is involved, and neither the interactable
        // flag nor anything lying on top can stop it.
        button->GetComponent<ui::Button>()->onClick.Invoke();
        Step();
    }
    // The cells of the days before today are ticked, today's is lit and pressable, the rest plain.
    void ExpectCellsFor(int today) {
        for (int day = 1; day <= UI_dailybonus::kDays; ++day) {
            const std::string cell = std::to_string(day);
            SCOPED_TRACE("today " + std::to_string(today) + ", cell " + cell);
            // With today 3, cells 1 and 2 show only the tick, cell 3 only the lit picture and
            // cells 4 to 7 only the plain one.
            EXPECT_EQ(Shown(cell + "/right"), day < today);
            EXPECT_EQ(Shown(cell + "/3"), day == today);
            EXPECT_EQ(Shown(cell + "/2"), day > today);
            EXPECT_EQ(At(cell)->GetComponent<ui::Button>()->interactable, day == today);
        }
    }
};

TEST_F(DailyBonusTest, AWeekOfClaimsWalksTheStreakAndStartsAgainAfterDaySeven) {
    struct Visit {
        // Measured from the visit before, and so from the last claim, as every visit ends in one.
        double hoursAfterLast;
        int day;
        int grant;
    };
    // Gaps from exactly 24 up to 47.9 hours each move the streak on by one day; the last row, 26
    // hours after day 7, is back at day 1.
    const Visit week[] = {{0, 1, 10},   {30, 2, 20},  {24, 3, 50}, {47.9, 4, 80},
                          {25, 5, 100}, {36, 6, 150}, {40, 7, 300}, {26, 1, 10}};
    double hours = 0;
    for (const Visit& visit : week) {
        hours += visit.hoursAfterLast;
        SetHour(hours);
        SCOPED_TRACE("expected day " + std::to_string(visit.day) + " at hour " + std::to_string(hours));
        UI_dailybonus* page = Open();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(PageShown());
        EXPECT_EQ(page->currentDay, visit.day);
        ExpectCellsFor(visit.day);
        EXPECT_EQ(TextAt("4/txtcoin"), "80");
        EXPECT_EQ(TextAt("7/txtcoin"), visit.day == 7 ? "1000" : "");

        Press("getBtn");
        Step();
        EXPECT_EQ(grants.back(), visit.grant);
        EXPECT_FALSE(PageShown()) << "a claim closes the page";
        // Day seven is stored as 0, so that the next day, one more than the stored one, comes out
        // as 1.
        EXPECT_EQ(Store().GetInt(UI_dailybonus::kDayKey), visit.day == 7 ? 0 : visit.day);
    }
    EXPECT_EQ(grants.size(), std::size(week));
}

TEST_F(DailyBonusTest, TextsAreInTheCurrentLanguageAndItsFont) {
    LanguageManager& language = LanguageManager::Instance();
    language.setLangeuage("Japanese");
    ASSERT_NE(language.GetFont(), nullptr);
    Open();
    for (const auto& [path, key] : std::vector<std::pair<std::string, std::string>>{
             {"txt_title", "DailyBonus"}, {"txt", "rewardtoday"}, {"getBtn/txt", "Claim"}, {"1/txt", "Day1"},
             {"7/txt", "Day7"}}) {
        EXPECT_EQ(TextAt(path), language.GetTargetStr(key)) << path;
        // A key without a translation could fall back to English and still pass the check above;
        // this one catches it.
        EXPECT_NE(TextAt(path), language.GetEnglishStr(key)) << path << " is not in Japanese";
        EXPECT_EQ(At(path)->GetComponent<ui::Text>()->font, language.GetFont()->Pattern()) << path;
    }
    EXPECT_EQ(At("5/txtcoin")->GetComponent<ui::Text>()->font, language.GetFont()->Pattern());
}

TEST_F(DailyBonusTest, StretchedPicturesKeepTheirCorners) {
    Open();
    // A sliced picture stretches only its middle and edges, so rounded corners keep their shape on
    // parts of different sizes.
    for (const char* path : {"card", "ribbon", "getBtn", "7", "7/2", "7/3"}) {
        SceneObject* object = At(path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<ui::Image>()->type, ui::Image::Type::Sliced) << path;
    }
}

TEST_F(DailyBonusTest, AMissedDayStartsTheStreakAgain) {
    // 48 hours is the exact edge: the week above still goes on after 47.9.
    for (double gap : {48.0, 49.5, 240.0}) {
        SCOPED_TRACE("gap of " + std::to_string(gap) + " h");
        // The list outlives each pass, and the check below expects this pass's grant alone.
        grants.clear();
        Claimed(3, gap);
        UI_dailybonus* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentDay, 1);
        ExpectCellsFor(1);
        Press("getBtn");
        Step();
        EXPECT_EQ(grants, std::vector<int>{10});
        EXPECT_EQ(Store().GetInt(UI_dailybonus::kDayKey), 1);
    }
}

TEST_F(DailyBonusTest, WithinADayThePageHidesAndChangesNothing) {
    // 23.9 lies just under the 24 hours at which the next day opens.
    for (double hoursAgo : {0.0, 1.0, 23.9}) {
        SCOPED_TRACE(std::to_string(hoursAgo) + " h after the claim");
        Claimed(4, hoursAgo);
        const Stored before = Snapshot();
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(PageShown());
        EXPECT_EQ(Snapshot(), before);
        // A reward may come from an advert shown elsewhere in the game, and a page that is only
        // hidden must not turn it into a claim.
        ads->OnRewardRewarded.Invoke("Reward");
        EXPECT_TRUE(grants.empty()) << "a hidden page does not listen";
        // The hidden page still exists under its name, so it has to go before the next pass, or
        // Page() could find the old one.
        Destroy(Page());
        Step();
    }
}

// The words match the page: a video is spoken of only where its button is.
TEST_F(DailyBonusTest, TheFirstPageEverHasNoVideoButtonAndNoWordOfAVideo) {
    LanguageManager& language = LanguageManager::Instance();
    UI_dailybonus* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentDay, 1);
    EXPECT_FALSE(Shown("ADBtn"));
    EXPECT_EQ(TextAt("txt"), language.GetTargetStr(UI_dailybonus::kClaimLineKey));
    // The flag is stored by the opening itself: it is already 1 here, before anything is claimed.
    EXPECT_EQ(Store().GetInt(UI_dailybonus::kFirstKey), 1);
    Press("getBtn");
    Step();

    // The claim was made at hour 0, so 25 hours later the second page opens on a new day.
    SetHour(25);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("ADBtn"));
    EXPECT_EQ(TextAt("txt"), language.GetTargetStr(UI_dailybonus::kVideoLineKey));
    StepSeconds(0.5);
    EXPECT_NEAR(At("ADBtn")->LocalScale().x, 1.1f, 0.02f) << "the video button pulses";
}

TEST_F(DailyBonusTest, AWatchedVideoGrantsDoubleOnceAndClosesThePage) {
    // Day 1 was claimed, so today is day 2, worth 20, and the video makes it 40.
    Claimed(1, 25);
    ASSERT_NE(Open(), nullptr);
    Press("ADBtn");
    EXPECT_EQ(ads->currentName, "Reward");
    // The advert manager tells every listener of every reward, so the page has to go by the name.
    for (const char* other : {"ScrollLock", "ADDiamond"}) ads->OnRewardRewarded.Invoke(other);
    EXPECT_TRUE(grants.empty()) << "other rewards are not this page's";
    StepSeconds(6);
    CloseAdvert();
    Step();
    EXPECT_EQ(grants, std::vector<int>{40});
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(Store().GetInt(UI_dailybonus::kDayKey), 2);
    const auto claimedAt = StoredTime::Parse(Store().GetString(UI_dailybonus::kTimeKey));
    ASSERT_TRUE(claimedAt);
    // The stored time must be that of this claim; the one written by Claimed would be more than 25
    // hours old.
    EXPECT_LT(clock.Now().SecondsSince(*claimedAt), 60);

    ads->OnRewardRewarded.Invoke("Reward");
    EXPECT_EQ(grants, std::vector<int>{40}) << "a closed page no longer listens";
}

TEST_F(DailyBonusTest, AnInterstitialInPlaceOfTheVideoGrantsDoubleWhenItCloses) {
    // With no video left to show, the same button has to fall back on an interstitial.
    UseUpTheVideo();

    // Today is day 6, worth 150, so the doubled grant is 300.
    Claimed(5, 30);
    ASSERT_NE(Open(), nullptr);
    Press("ADBtn");
    ASSERT_NE(engine->FindObject(AdObjects::kPage), nullptr) << "the interstitial shows";
    StepSeconds(2);
    EXPECT_TRUE(grants.empty()) << "nothing while the interstitial shows";
    StepSeconds(1);
    CloseAdvert();
    Step();
    EXPECT_EQ(grants, std::vector<int>{300});
    EXPECT_FALSE(PageShown());
}

TEST_F(DailyBonusTest, APressTwiceInOneFrameGrantsOnce) {
    Claimed(2, 25);
    ASSERT_NE(Open(), nullptr);
    auto& claim = *At("getBtn")->GetComponent<ui::Button>();
    // No step runs between these calls, so the page is still there for all of them and must itself
    // remember that it has claimed.
    claim.onClick.Invoke();
    claim.onClick.Invoke();
    At("3")->GetComponent<ui::Button>()->onClick.Invoke(); // today's cell claims as well
    ads->OnRewardRewarded.Invoke("Reward");
    Step();
    EXPECT_EQ(grants, std::vector<int>{50});
}

TEST_F(DailyBonusTest, TodaysCellClaimsLikeTheClaimButton) {
    Claimed(2, 25);
    ASSERT_NE(Open(), nullptr);
    Press("3");
    Step();
    EXPECT_EQ(grants, std::vector<int>{50});
    EXPECT_FALSE(PageShown());
}

TEST_F(DailyBonusTest, APageLeftWithoutAClaimDoesNotMoveTheStreak) {
    Claimed(2, 25);
    const Stored before = Snapshot();
    // The openings come 25, 25.5 and 26 hours after the claim, all within the same day of the
    // streak.
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        UI_dailybonus* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentDay, 3);
        EXPECT_EQ(Snapshot(), before) << "opening stores nothing";
        Destroy(Page()); // the app is closed with the page open
        Step();
        clock.SetNow(clock.Now().AddSeconds(0.5 * kHour));
    }
    UI_dailybonus* page = Open();
    ASSERT_NE(page, nullptr);
    Press("getBtn");
    Step();
    EXPECT_EQ(grants, std::vector<int>{50});

    // The streak goes on from the one claim made above: day 3 was stored, so this is day 4,
    // however often the page was opened.
    clock.SetNow(clock.Now().AddSeconds(25 * kHour));
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentDay, 4);
}

TEST_F(DailyBonusTest, AnAfternoonClaimIsReadBackAtItsOwnHour) {
    clock.SetNow({2026, 3, 10, 13, 0, 0});
    Claimed(3, 25);
    ASSERT_NE(Open(), nullptr);
    Press("getBtn");
    Step();
    const auto claimedAt = StoredTime::Parse(Store().GetString(UI_dailybonus::kTimeKey));
    ASSERT_TRUE(claimedAt);
    // A time written on a 12-hour clock without its half of the day would come back as 1.
    EXPECT_EQ(claimedAt->hour, 13);

    // Had 13:00 been read back as 1:00, 24.5 hours would seem to have passed and the page would
    // show.
    clock.SetNow({2026, 3, 11, 1, 30, 0});
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(PageShown()) << "12.5 hours after a claim at 13:00 no day has passed";
    Destroy(Page());
    Step();

    clock.SetNow({2026, 3, 11, 13, 0, 30});
    UI_dailybonus* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PageShown());
    EXPECT_EQ(page->currentDay, 5);
}

TEST_F(DailyBonusTest, AnUnreadableClaimTimeStartsAgainAtDayOne) {
    Claimed(5, 25);
    // Only the time is spoiled; the stored day is still 5, so the return to day 1 comes from the
    // time alone.
    Store().SetString(UI_dailybonus::kTimeKey, "yesterday");
    UI_dailybonus* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PageShown());
    EXPECT_EQ(page->currentDay, 1);
    ExpectCellsFor(1);
    Press("getBtn");
    Step();
    EXPECT_EQ(grants, std::vector<int>{10});
    EXPECT_TRUE(StoredTime::Parse(Store().GetString(UI_dailybonus::kTimeKey))) << "the claim mends the time";
}

} // namespace
