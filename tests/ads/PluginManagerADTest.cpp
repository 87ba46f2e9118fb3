/*
 * Checks the manager that picks an advert network by priority, remembers which reward is pending
 * and keeps a banner coming back. Tests usually let the units load, record the manager's events
 * and compare the whole list, so a surplus event or a wrong order fails too. The pending reward
 * name carries over from one request to the next, which is why several tests go on to a second
 * advert to see that nothing is paid late.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

#include <functional>

namespace {

using salon_test::AdsTest;
using AdsType = PluginManagerAD::AdsType;
using Events = std::vector<std::string>;

TEST_F(AdsTest, DefaultPrioritiesPutAdmobFirst) {
    PluginManagerAD& manager = PlaceManager();
    const std::map<int, AdsType> expected{{1, AdsType::Admob}, {2, AdsType::CSJ}, {3, AdsType::Vungle}};
    EXPECT_EQ(manager.adsPriority, expected);
    // No step has run yet, so the manager must add the adapter to its own object while it is being
    // placed.
    EXPECT_NE(manager.googleads.Get(), nullptr);
    EXPECT_EQ(manager.googleads.Get(), manager.GetComponent<GoogleMobileAdsScript>());
}

struct Placement {
    const char* name;
    // Runs after the units have loaded, so a case changes only the order of the walk and not what
    // is ready to show.
    std::function<void(PluginManagerAD&)> arrange;
    std::vector<std::string> visited; // the walk's entries up to the one that serves
    friend void PrintTo(const Placement& c, std::ostream* out) { *out << c.name; }
};

class PriorityWalk : public AdsTest, public testing::WithParamInterface<Placement> {};

// Only AdMob is connected, so it serves every request from wherever it stands.
TEST_P(PriorityWalk, AdmobServesFromAnyPlace) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    GetParam().arrange(manager);

    engine::LogCapture log;
    manager.ShowInterstitial();
    EXPECT_TRUE(PageShown());
    EXPECT_EQ(events, Events{"interstitialShowed"});
    // Each search starts where the last one matched, so the entries must appear in the given
    // order. Afterwards the position is that of AdMob's line, and one more entry beyond it would
    // mean that the walk did not stop at the network that served.
    size_t at = 0;
    for (const auto& type : GetParam().visited) {
        at = log.Text().find("ShowInterstitial======>>>>> " + type, at);
        ASSERT_NE(at, std::string::npos) << type << " not visited in order:\n" << log.Text();
    }
    EXPECT_EQ(log.Text().find("ShowInterstitial======>>>>> ", at + 1), std::string::npos)
        << "the walk went on past AdMob:\n" << log.Text();
    WaitAndClose();

    log.Clear();
    events.clear();
    manager.ShowRewardAD("Reward", true);
    EXPECT_EQ(events, Events{"rewardShowed"});
    EXPECT_TRUE(log.Contains("ShowRewardAD======>>>>> Admob")) << log.Text();
}

// The visited lists follow from the default order plus each case's changes. In "Last", Vungle
// takes place 1 and Admob place 3 while CSJ keeps its default place 2, which gives Vungle, CSJ,
// Admob.
INSTANTIATE_TEST_SUITE_P(
    Places, PriorityWalk,
    testing::Values(Placement{"First", [](PluginManagerAD&) {}, {"Admob"}},
                    Placement{"Second",
                              [](PluginManagerAD& m) {
                                  m.SetPriority(AdsType::CSJ, 1);
                                  m.SetPriority(AdsType::Admob, 2);
                              },
                              {"CSJ", "Admob"}},
                    Placement{"Last",
                              [](PluginManagerAD& m) {
                                  m.SetPriority(AdsType::Vungle, 1);
                                  m.SetPriority(AdsType::Admob, 3);
                              },
                              {"Vungle", "CSJ", "Admob"}},
                    Placement{"AfterAGap",
                              [](PluginManagerAD& m) {
                                  // Place 2 is missing, so a walk that counted upwards and stopped
                                  // at the first absent number would never reach Admob at 3.
                                  // Vungle at 4 must not be visited.
                                  m.adsPriority = {{1, AdsType::CSJ}, {3, AdsType::Admob}, {4, AdsType::Vungle}};
                              },
                              {"CSJ", "Admob"}}),
    [](const testing::TestParamInfo<Placement>& p) { return p.param.name; });

TEST_F(AdsTest, WithoutAnAdmobEntryNothingIsShown) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    // SetPriority overwrites a place and swaps nothing: Admob, CSJ, Vungle becomes CSJ, CSJ,
    // Vungle, and Admob is gone from the map.
    manager.SetPriority(AdsType::CSJ, 1);
    ASSERT_EQ(std::count_if(manager.adsPriority.begin(), manager.adsPriority.end(),
                            [](const auto& entry) { return entry.second == AdsType::Admob; }),
              0);

    manager.ShowInterstitial();
    manager.ShowRewardAD("Reward", false);
    manager.ShowRewardAD("ADDiamond", true);
    manager.ShowBanner();
    StepSeconds(5);
    // One failure for the interstitial and one for each reward request; a banner that cannot be
    // shown raises no event.
    EXPECT_EQ(events, (Events{"showFailed", "showFailed", "showFailed"}));
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(manager.googleads->bannerView->IsVisible());
}

// A reward is paid only for the advert shown for it and seen to its end:
// a later interstitial (the one after a scene change, or the spa's after
// brushing) must not hand out what an earlier request never earned.
TEST_F(AdsTest, AVideoClosedEarlyPaysNothingThenOrLater) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    manager.ShowRewardAD("ScrollLock", true);
    ASSERT_TRUE(PageShown());
    WaitAndClose(); // 3 s into a 6 s video
    // An empty name means that no reward is pending. Closing early has to clear it, or the
    // interstitial below would pay for ScrollLock.
    EXPECT_EQ(manager.currentName, "");

    StepSeconds(10);
    manager.ShowInterstitial();
    WaitAndClose();
    EXPECT_EQ(events, (Events{"rewardShowed", "rewardClosed", "interstitialShowed", "interstitialClosed"}));
}

TEST_F(AdsTest, ARequestWithNothingToShowPaysNothingLater) {
    // Set before the manager is placed, so that its very first loads already go unfilled.
    SalonConfig::Current().adFillRate = 0;
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    ASSERT_FALSE(manager.googleads->IsRewardLoaded());
    ASSERT_FALSE(manager.googleads->IsInterstitialLoaded());
    manager.ShowRewardAD("ScrollLock", true);
    EXPECT_EQ(events, Events{"showFailed"});
    EXPECT_EQ(manager.currentName, "");

    // Changing a copy of the running settings keeps the load delay and video length as they were.
    engine::AdNetworkSettings full = Network().Settings();
    full.fillRate = 1;
    Network().Configure(full);
    // Covers the 2 s wait after a failed load and the 0.5 s that the new load takes.
    StepSeconds(5); // the failed units are asked for again
    ASSERT_TRUE(manager.googleads->IsInterstitialLoaded());
    manager.ShowInterstitial();
    WaitAndClose();
    EXPECT_EQ(events, (Events{"showFailed", "interstitialShowed", "interstitialClosed"}));
}

TEST_F(AdsTest, ANewRewardedRequestReplacesThePendingName) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    manager.ShowRewardAD("ScrollLock", true);
    WaitAndClose();
    // Leaves time for the next video, which is asked for 1 s after closing and loads in 0.5 s.
    StepSeconds(10);
    manager.ShowRewardAD("HairLock", true);
    // Six seconds is the full video, so this time the reward is earned. It goes to HairLock, and
    // it is raised before the close event.
    StepSeconds(6);
    PressClose();
    EXPECT_EQ(events, (Events{"rewardShowed", "rewardClosed", "rewardShowed", "rewarded HairLock", "rewardClosed"}));

    StepSeconds(10);
    events.clear();
    manager.ShowInterstitial();
    WaitAndClose();
    EXPECT_EQ(events, (Events{"interstitialShowed", "interstitialClosed"}));
}

TEST_F(AdsTest, WithoutAVideoTheInterstitialGrantsTheRewardOnClose) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);
    manager.ShowRewardAD("Reward", true);
    StepSeconds(6);
    PressClose();
    ASSERT_FALSE(manager.googleads->IsRewardLoaded()); // the next video is asked for 1 s later
    events.clear();

    // With false as the second argument a missing video is simply a failure, even though an
    // interstitial is ready.
    manager.ShowRewardAD("BGLock", false);
    EXPECT_EQ(events, Events{"showFailed"});
    EXPECT_FALSE(PageShown());

    manager.ShowRewardAD("PetLock", true);
    // The showFailed entry is still the one from BGLock, as the list was not cleared. PetLock adds
    // only interstitialShowed, because the interstitial stands in for the video without a failure
    // being reported.
    EXPECT_EQ(events, (Events{"showFailed", "interstitialShowed"}));
    ASSERT_TRUE(PageShown());
    StepSeconds(2);
    EXPECT_EQ(events.back(), "interstitialShowed"); // nothing is granted while it shows
    // Brings the page to 3 s, when its close button appears.
    StepSeconds(1);
    PressClose();
    EXPECT_EQ(events, (Events{"showFailed", "interstitialShowed", "rewarded PetLock", "interstitialClosed"}));
}

TEST_F(AdsTest, BannerIsRetriedUntilLoadedThenReshownEveryThirtySeconds) {
    PluginManagerAD& manager = PlaceManager();
    StepSeconds(0.1); // started; the banner is still loading
    ASSERT_FALSE(manager.googleads->IsBannerLoaded());
    manager.ShowBanner();
    // The second call must not start another routine beside the first, or the banner would be
    // shown again twice as often.
    manager.ShowBanner();
    EXPECT_EQ(manager.RoutineCount(), 1) << "one pending re-run";

    StepSeconds(2.2);
    engine::BannerView* first = manager.googleads->bannerView.get();
    ASSERT_TRUE(first->IsVisible());
    EXPECT_EQ(manager.RoutineCount(), 1);

    // Each showing makes the adapter load a fresh banner 2 s later, which stays up.
    StepSeconds(3);
    EXPECT_NE(manager.googleads->bannerView.get(), first);
    EXPECT_TRUE(manager.googleads->bannerView->IsVisible());

    const int loads = Network().LoadCount();
    // The banner first showed about 2 s after the start, so its re-show falls at about 32 s and
    // the fresh load 2 s later. The window ends at about 35 s, which takes in both and no second
    // round.
    StepSeconds(30);
    EXPECT_EQ(Network().LoadCount(), loads + 1) << "one re-show in 30 s, one fresh banner";
    EXPECT_EQ(manager.RoutineCount(), 1);
}

TEST_F(AdsTest, HideBannerBeforeAnyBannerOnlyCancelsTheRerun) {
    PluginManagerAD& manager = PlaceManager();
    StepSeconds(0.1);
    manager.ShowBanner();
    manager.HideBanner();
    EXPECT_EQ(manager.RoutineCount(), 0);
    // The load already under way still finishes; a wish to show left over from ShowBanner would
    // bring the banner up at that point.
    StepSeconds(5);
    ASSERT_TRUE(manager.googleads->IsBannerLoaded());
    EXPECT_FALSE(manager.googleads->bannerView->IsVisible());
    EXPECT_EQ(manager.RoutineCount(), 0);
}

TEST_F(AdsTest, WithAdmobOffABannerKeepsRetryingAndNothingShows) {
    // With admob off no adapter is made, so the calls below also check that the manager copes with
    // an empty googleads.
    PluginManagerAD& manager = PlaceManager(false);
    Record(manager);
    EXPECT_EQ(manager.googleads.Get(), nullptr);
    EXPECT_EQ(manager.GetComponent<GoogleMobileAdsScript>(), nullptr);
    manager.ShowBanner();
    StepSeconds(9);
    // Still one routine after several failed tries: a retry takes the place of the one before it
    // instead of piling up.
    EXPECT_EQ(manager.RoutineCount(), 1);
    manager.HideBanner();
    EXPECT_EQ(manager.RoutineCount(), 0);
    manager.ShowInterstitial();
    EXPECT_EQ(events, Events{"showFailed"});
    EXPECT_EQ(engine->FindObject(engine::AdObjects::kBanner), nullptr);
}

} // namespace
