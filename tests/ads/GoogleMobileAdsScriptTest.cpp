/*
 * Drives the AdMob adapter on its own, without the manager, over the local advert network. Each
 * test asks for units, steps the clock and then looks at the adapter's current unit, its events,
 * the log or the network's load count. Many steps stop just before or just after a deadline (0.5 s
 * to load, 1 s or 2 s before asking again), so a change to one of those delays needs new step
 * lengths here.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

#include <functional>

namespace {

class AdapterTest : public salon_test::AdsTest {
protected:
    GoogleMobileAdsScript& PlaceAdapter(bool testAD = false) {
        auto object = engine::SceneObject::Create("AdMob");
        auto& adapter = object->AddComponent<GoogleMobileAdsScript>();
        adapter.testAD = testAD;
        SceneNow().Add(std::move(object));
        return adapter;
    }
};

TEST_F(AdapterTest, EveryRequestIsChildDirectedAndRatedForEveryone) {
    auto& adapter = PlaceAdapter();
    adapter.RequestInterstitial();
    const engine::AdRequest& request = adapter.interstitial->LastRequest();
    EXPECT_TRUE(request.childDirected);
    // Compares the whole map, so an extra entry fails the test as well as a missing one.
    EXPECT_EQ(request.extras, (std::map<std::string, std::string>{{"max_ad_content_rating", "G"}}));
    EXPECT_TRUE(request.testDevices.empty());

    // Changed after the first request on purpose: the flag is read anew for each request, so the
    // next one already carries the test device.
    adapter.testAD = true;
    adapter.RequestRewardBasedVideo();
    EXPECT_EQ(adapter.rewardBasedVideo->LastRequest().testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_TRUE(adapter.rewardBasedVideo->LastRequest().childDirected);
}

TEST_F(AdapterTest, UnitIdsComeFromTheSettingsFileThroughThePlugin) {
    // Settings and log capture come before the adapter because it starts the network while it is
    // being placed: IsInited is expected to be true before any step has run.
    SalonConfig& settings = SalonConfig::Current();
    settings.googleAppId = "app-7";
    settings.bannerId = "banner-7";
    settings.interstitialId = "inter-7";
    settings.rewardId = "video-7";
    engine::LogCapture log;
    auto& adapter = PlaceAdapter();
    EXPECT_TRUE(adapter.IsInited);
    EXPECT_TRUE(Network().IsInitialized());
    adapter.RequestBanner();
    adapter.RequestInterstitial();
    adapter.RequestRewardBasedVideo();
    EXPECT_EQ(adapter.bannerView->UnitId(), "banner-7");
    EXPECT_EQ(adapter.interstitial->UnitId(), "inter-7");
    EXPECT_EQ(adapter.rewardBasedVideo->UnitId(), "video-7");
    for (const char* line : {"Admob广告.appId: app-7", "Admob广告.bannerID: banner-7", "admob广告 Smart Banner",
                             "Admob广告.InterstitialID: inter-7", "Admob广告.RewardID: = video-7"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
    }
}

TEST_F(AdapterTest, BannerPositionCodes) {
    auto& adapter = PlaceAdapter();
    // Only 1 gives code 0, the top. Zero, negative and too large values all fall to code 1 like 2
    // does, so no input is refused.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {0, 1}, {-3, 1}, {7, 1}};
    for (auto [posType, code] : cases) {
        adapter.SetBannerPos(posType);
        EXPECT_EQ(adapter.bannerPos, code) << "SetBannerPos(" << posType << ")";
    }
    // The loop ended on 7, which left code 1, so the top has to be chosen again before the banner
    // is requested.
    adapter.SetBannerPos(1);
    adapter.RequestBanner();
    EXPECT_EQ(adapter.bannerView->Position(), engine::BannerPosition::Top);
}

TEST_F(AdapterTest, BannerLoadedWhileUnwantedStaysHiddenUntilShown) {
    auto& adapter = PlaceAdapter();
    adapter.RequestBanner();
    StepSeconds(0.5);
    ASSERT_TRUE(adapter.IsBannerLoaded());
    EXPECT_FALSE(adapter.bannerView->IsVisible());

    adapter.ShowBanner();
    // Kept to tell the old banner from its replacement. Once the refresh has run it may only be
    // compared, not followed, since the old banner may be gone.
    engine::BannerView* first = adapter.bannerView.get();
    EXPECT_TRUE(first->IsVisible());
    // The fresh banner is asked for at 2.0 s and needs until 2.5 s to load, so at 2.1 s it exists
    // but is not loaded; the next half second takes the clock to 2.6 s.
    StepSeconds(2.1);
    EXPECT_NE(adapter.bannerView.get(), first) << "a fresh banner is asked for 2 s after showing";
    EXPECT_FALSE(adapter.IsBannerLoaded());
    StepSeconds(0.5);
    EXPECT_TRUE(adapter.IsBannerLoaded());
    // The wish to show outlives the banner it was made for: the replacement appears without
    // another ShowBanner call.
    EXPECT_TRUE(adapter.bannerView->IsVisible());

    adapter.HideBanner();
    EXPECT_FALSE(adapter.bannerView->IsVisible());
}

// Holds what differs between the three kinds of unit, so that one test body can check the same
// retry rule for each.
struct FailureCase {
    const char* name;
    std::function<void(GoogleMobileAdsScript&)> request;
    std::function<bool(const GoogleMobileAdsScript&)> loaded;
    const char* line;
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class LoadFailure : public AdapterTest, public testing::WithParamInterface<FailureCase> {};

// The load fails at 0.5 s, which puts the retry at 2.5 s. The steps look at 2.4 s (no new load),
// at 2.6 s (exactly one) and at 3.1 s, when the retry's own half second is over.
TEST_P(LoadFailure, IsLoggedAndRetriedTwoSecondsLater) {
    auto& adapter = PlaceAdapter();
    engine::LogCapture log;
    // Only the next load is made to fail, so it must be set before the request, and the retry can
    // then succeed.
    Network().ForceNextLoadFailure("no fill");
    GetParam().request(adapter);
    StepSeconds(0.5);
    EXPECT_TRUE(log.Contains(std::string(GetParam().line) + "no fill")) << log.Text();
    const int loads = Network().LoadCount();
    StepSeconds(1.9);
    EXPECT_EQ(Network().LoadCount(), loads);
    StepSeconds(0.2);
    EXPECT_EQ(Network().LoadCount(), loads + 1);
    StepSeconds(0.5);
    EXPECT_TRUE(GetParam().loaded(adapter));
}

INSTANTIATE_TEST_SUITE_P(
    Units, LoadFailure,
    testing::Values(
        FailureCase{"Banner", [](GoogleMobileAdsScript& a) { a.RequestBanner(); },
                    [](const GoogleMobileAdsScript& a) { return a.IsBannerLoaded(); },
                    "admob广告 HandleFailedToReceiveAd event received with message: "},
        FailureCase{"Interstitial", [](GoogleMobileAdsScript& a) { a.RequestInterstitial(); },
                    [](const GoogleMobileAdsScript& a) { return a.IsInterstitialLoaded(); },
                    "admob广告 HandleInterstitialFailedToLoad event received with message: "},
        FailureCase{"RewardedVideo", [](GoogleMobileAdsScript& a) { a.RequestRewardBasedVideo(); },
                    [](const GoogleMobileAdsScript& a) { return a.IsRewardLoaded(); },
                    "admob广告 HandleRewardBasedVideoFailedToLoad event received with message: "}),
    [](const testing::TestParamInfo<FailureCase>& p) { return p.param.name; });

TEST_F(AdapterTest, InterstitialIsAnnouncedBeforeItShowsAndAskedForAgainAfterItCloses) {
    auto& adapter = PlaceAdapter();
    adapter.RequestInterstitial();
    StepSeconds(0.5);
    // Starts as true so that the check below also fails if the event is never raised.
    bool pageUpWhenAnnounced = true;
    int closed = 0;
    adapter.OnInterstitialShowed.Add([&] { pageUpWhenAnnounced = PageShown(); });
    adapter.OnInterstitialClosed.Add([&] { ++closed; });
    adapter.ShowInterstitial();
    EXPECT_FALSE(pageUpWhenAnnounced);
    EXPECT_TRUE(PageShown());
    // Compared by address to see when the adapter swaps in a new interstitial.
    engine::InterstitialAd* shown = adapter.interstitial.get();
    WaitAndClose();
    EXPECT_EQ(closed, 1);
    // The new request is due 1 s after closing. Closing itself steps one more frame, so 0.9 s
    // still falls short of it and a further 0.2 s passes it.
    StepSeconds(0.9);
    EXPECT_EQ(adapter.interstitial.get(), shown);
    StepSeconds(0.2);
    EXPECT_NE(adapter.interstitial.get(), shown);
    StepSeconds(0.5);
    EXPECT_TRUE(adapter.IsInterstitialLoaded());
}

TEST_F(AdapterTest, VideoClosedWithoutARewardRaisesOnlyRewardClosed) {
    auto& adapter = PlaceAdapter();
    adapter.RequestRewardBasedVideo();
    StepSeconds(0.5);
    std::vector<std::string> raised;
    adapter.OnRewardShowed.Add([&] { raised.push_back("showed"); });
    adapter.OnRewardRewarded.Add([&] { raised.push_back("rewarded"); });
    adapter.OnRewardClosed.Add([&] { raised.push_back("closed"); });
    adapter.OnInterstitialClosed.Add([&] { raised.push_back("interstitialClosed"); });
    adapter.ShowRewardBasedVideo();
    // Closes 3 s into a 6 s video, before the reward is earned.
    WaitAndClose();
    EXPECT_EQ(raised, (std::vector<std::string>{"showed", "closed"}));
    const int loads = Network().LoadCount();
    StepSeconds(1.1);
    EXPECT_EQ(Network().LoadCount(), loads + 1) << "asked for again 1 s after closing";
}

TEST_F(AdapterTest, ShowingWhatIsNotLoadedOnlyLogs) {
    auto& adapter = PlaceAdapter();
    int announced = 0;
    adapter.OnInterstitialShowed.Add([&] { ++announced; });
    adapter.OnRewardShowed.Add([&] { ++announced; });
    engine::LogCapture log;
    adapter.ShowInterstitial();
    adapter.ShowRewardBasedVideo();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    EXPECT_TRUE(log.Contains("Reward based video ad is not ready yet"));
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(PageShown());
}

TEST_F(AdapterTest, DestroyedAdapterTakesItsAdvertsAwayAndDropsItsHandlers) {
    auto& adapter = PlaceAdapter();
    adapter.RequestBanner();
    adapter.RequestRewardBasedVideo();
    adapter.ShowBanner();
    StepSeconds(0.5);
    ASSERT_NE(engine->FindObject(engine::AdObjects::kBanner), nullptr);
    // The rewarded video belongs to the network and lives on after the adapter. The adapter has to
    // take its own handler off, or the video's next close would call into a destroyed object.
    auto video = Network().SharedRewardedVideo();
    const size_t handlersBefore = video->onClosed.Count();
    ASSERT_GT(handlersBefore, 0u);

    engine::DestroyNow(&adapter);
    Step();
    EXPECT_EQ(engine->FindObject(engine::AdObjects::kBanner), nullptr);
    // Exactly one handler goes, so those of other listeners must be left in place.
    EXPECT_EQ(video->onClosed.Count(), handlersBefore - 1);
}

} // namespace
