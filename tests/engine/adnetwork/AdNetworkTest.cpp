/*
 * Runs the simulated advert network through loading, showing and closing of banners, interstitials
 * and rewarded videos. A test creates a unit, attaches a Record to its events, loads it and steps
 * the engine past the load delay; the unit then shows its page or strip as scene objects, which
 * the test finds by name and taps through scripted input. The expected events and their order are
 * read back from the Record. Times are stepped to just before and just at each limit, so the tests
 * rest on the settings made in SetUp.
 */
#include "EngineFixture.h"

#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AdNetwork;
using engine::AdNetworkSettings;
using engine::AdObjects::kCloseButton;
using engine::AdObjects::kCountdown;

// Everything a unit reported, in order.
struct Record {
    std::vector<std::string> events;
    // Holds the texts of failed loads and of failed shows together, in the order they came.
    std::vector<std::string> errors;
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

class AdNetworkTest : public salon_test::EngineTest {
protected:
    AdNetwork& network = engine->Get<AdNetwork>();
    engine::ScriptedInput& script = engine->Get<engine::Input>().Script();

    void SetUp() override {
        AdNetworkSettings settings;
        // The three times differ on purpose: a load takes 1 s, the close button comes at 3 s and
        // the video pays at 6 s, so a step of 3 s lands between the button and the reward.
        settings.loadDelay = 1;
        settings.closeButtonDelay = 3;
        settings.videoLength = 6;
        settings.reward = {"stars", 2};
        network.Configure(settings);
        network.Initialize("test-app");
    }

    // The handlers keep a reference to the record, so it has to stay alive for as long as the unit
    // can report.
    static void Watch(engine::AdUnit& unit, Record& record) {
        unit.onLoaded.Add([&record] { record.events.push_back("loaded"); });
        unit.onFailedToLoad.Add([&record](const std::string& error) {
            record.events.push_back("failed");
            record.errors.push_back(error);
        });
        unit.onOpened.Add([&record] { record.events.push_back("opened"); });
        unit.onClosed.Add([&record] { record.events.push_back("closed"); });
        unit.onLeftApplication.Add([&record] { record.events.push_back("left"); });
    }
    static void Watch(engine::InterstitialAd& unit, Record& record) {
        // The cast picks the overload for the common base; without it this function would call
        // itself without end.
        Watch(static_cast<engine::AdUnit&>(unit), record);
        unit.onFailedToShow.Add([&record](const std::string& error) {
            record.events.push_back("failedToShow");
            record.errors.push_back(error);
        });
    }
    static void Watch(engine::RewardedVideoAd& unit, Record& record) {
        Watch(static_cast<engine::AdUnit&>(unit), record);
        unit.onFailedToShow.Add([&record](const std::string& error) {
            record.events.push_back("failedToShow");
            record.errors.push_back(error);
        });
        unit.onStarted.Add([&record] { record.events.push_back("started"); });
        unit.onRewarded.Add([&record](const engine::AdReward& reward) {
            // The amount is cut to a whole number, so the reward from SetUp is recorded as
            // "rewarded stars 2".
            record.events.push_back("rewarded " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
        });
    }

    static engine::AdRequest ChildRequest() {
        engine::AdRequest request;
        request.childDirected = true;
        request.extras["max_ad_content_rating"] = "G";
        return request;
    }

    engine::SceneObject* Find(const char* name) const { return engine->FindObject(name); }
    bool Shown(const char* name) const {
        engine::SceneObject* object = Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Taps the middle of an object's rectangle (no camera: world units are screen pixels).
    void TapOn(engine::SceneObject& object) {
        const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: edges at x 0
        // and 1280 give 640.
        script.Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
        // A few frames let the tap run its course and the interface react before the test looks.
        Step(4);
    }
    void TapScreen(engine::Vec2 at) {
        script.Tap(at);
        Step(4);
    }

    std::shared_ptr<engine::InterstitialAd> LoadedInterstitial(Record& record) {
        auto unit = network.CreateInterstitial("inter-1");
        Watch(*unit, record);
        unit->Load(ChildRequest());
        // Steps exactly the load delay, so the unit is ready but no time has been spent on a page
        // yet.
        StepSeconds(1);
        EXPECT_TRUE(unit->IsLoaded());
        return unit;
    }
    std::shared_ptr<engine::RewardedVideoAd> LoadedVideo(Record& record) {
        // There is one shared video unit, and it gets its unit id with the load rather than when
        // it is created.
        auto unit = network.SharedRewardedVideo();
        Watch(*unit, record);
        unit->Load(ChildRequest(), "video-1");
        StepSeconds(1);
        EXPECT_TRUE(unit->IsLoaded());
        return unit;
    }
};

TEST_F(AdNetworkTest, UnitsAnswerAfterTheLoadDelayAndNotBefore) {
    Record banner, inter, video;
    auto b = network.CreateBanner("banner-1", engine::BannerPosition::Bottom);
    auto i = network.CreateInterstitial("inter-1");
    auto v = network.SharedRewardedVideo();
    Watch(*b, banner);
    Watch(*i, inter);
    Watch(*v, video);
    b->Load(ChildRequest());
    i->Load(ChildRequest());
    v->Load(ChildRequest(), "video-1");

    // At 0.95 s of the 1 s delay all three units must still be silent; the remaining 0.05 s brings
    // the answers.
    StepSeconds(0.95);
    EXPECT_EQ(b->GetState(), engine::AdUnit::State::Loading);
    EXPECT_FALSE(i->IsLoaded());
    EXPECT_TRUE(banner.events.empty() && inter.events.empty() && video.events.empty());

    StepSeconds(0.05);
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_TRUE(i->IsLoaded());
    EXPECT_TRUE(v->IsLoaded());
    EXPECT_EQ(v->UnitId(), "video-1");
    for (const Record* r : {&banner, &inter, &video}) EXPECT_EQ(r->events, std::vector<std::string>{"loaded"});
}

TEST_F(AdNetworkTest, LoadsRunOnRealTimeWhileTheGameIsPaused) {
    // With the time scale at zero game time stands still, so only a load measured in real time can
    // finish.
    engine->SetTimeScale(0);
    Record record;
    auto unit = network.CreateInterstitial("inter-1");
    Watch(*unit, record);
    unit->Load(ChildRequest());
    StepSeconds(1);
    EXPECT_TRUE(unit->IsLoaded());
}

TEST_F(AdNetworkTest, ForcedFailureFailsOnlyTheNextLoad) {
    Record record;
    auto unit = network.CreateInterstitial("inter-1");
    Watch(*unit, record);
    // The failure is used up by the first load after it, which is why the same unit succeeds on
    // its second try.
    network.ForceNextLoadFailure("network down");
    unit->Load(ChildRequest());
    StepSeconds(1);
    EXPECT_FALSE(unit->IsLoaded());
    unit->Load(ChildRequest());
    StepSeconds(1);
    EXPECT_TRUE(unit->IsLoaded());
    EXPECT_EQ(record.events, (std::vector<std::string>{"failed", "loaded"}));
    EXPECT_EQ(record.errors, std::vector<std::string>{"network down"});
}

TEST_F(AdNetworkTest, LoadsWithoutAUnitIdOrBeforeTheStartFail) {
    Record noId;
    auto unit = network.CreateBanner("", engine::BannerPosition::Top);
    Watch(*unit, noId);
    // A missing id is reported through the failure event like other load errors, so callers need
    // only one path for them.
    unit->Load(ChildRequest());
    StepSeconds(1);
    EXPECT_EQ(noId.errors, std::vector<std::string>{"no ad unit id"});

    AdNetwork fresh(*engine); // a network nobody started
    AdNetworkSettings instant;
    instant.loadDelay = 0;
    fresh.Configure(instant);
    // This network was built by hand and not fetched from the engine, so the test itself calls the
    // phase that delivers answers. With a delay of zero a single call is enough.
    Record notStarted;
    auto other = fresh.CreateInterstitial("inter-1");
    Watch(*other, notStarted);
    other->Load(ChildRequest());
    fresh.OnPhase(engine::FramePhase::Tweens);
    ASSERT_EQ(notStarted.errors.size(), 1u);
    EXPECT_EQ(notStarted.errors[0], "the network is not started");
}

// The fill draw is seeded: the same seed gives the same answers, and the rate holds.
TEST_F(AdNetworkTest, FillRateIsSeededAndHolds) {
    // Configures the network with a seed and writes one letter for each load: L for loaded, F for
    // no fill and ? for another error. Configuring with the same seed must start the draws from
    // the beginning, or the second run with 7 would differ from the first.
    auto outcomes = [this](std::uint64_t seed) {
        AdNetworkSettings settings = network.Settings();
        settings.fillRate = 0.5;
        settings.loadDelay = 0;
        settings.seed = seed;
        network.Configure(settings);
        std::string answers;
        auto unit = network.CreateInterstitial("inter-1");
        unit->onLoaded.Add([&answers] { answers += 'L'; });
        unit->onFailedToLoad.Add([&answers](const std::string& error) { answers += error == "no fill" ? 'F' : '?'; });
        for (int n = 0; n < 200; ++n) {
            unit->Load(ChildRequest());
            // The delay is zero, so one frame answers one load. A length of 200 then shows that no
            // answer was lost or doubled.
            Step();
        }
        return answers;
    };
    const std::string first = outcomes(7);
    const std::string other = outcomes(8);
    ASSERT_EQ(first.size(), 200u);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(other, first);
    const auto fills = std::count(first.begin(), first.end(), 'L');
    // With 200 draws at one half the mean is 100 and the standard deviation about 7, so the limits
    // lie some four deviations out. The seed is fixed, so the count does not change between runs.
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
    EXPECT_EQ(first.find('?'), std::string::npos);

    AdNetworkSettings none = network.Settings();
    // At a rate of zero no draw can succeed, so a single load is enough to show it.
    none.fillRate = 0;
    network.Configure(none);
    Record record;
    auto unit = network.CreateBanner("banner-1", engine::BannerPosition::Bottom);
    Watch(*unit, record);
    unit->Load(ChildRequest());
    Step();
    EXPECT_EQ(record.errors, std::vector<std::string>{"no fill"});
}

TEST_F(AdNetworkTest, EachLoadLogsItsRequestOptions) {
    engine::LogCapture log;
    auto unit = network.CreateInterstitial("inter-1");
    engine::AdRequest request = ChildRequest();
    request.testDevices.push_back("SIMULATOR");
    unit->Load(request);
    // The line is written during the call to Load, before any frame has run.
    EXPECT_TRUE(log.Contains("loading interstitial unit \"inter-1\" (child-directed, max_ad_content_rating=G, "
                             "test device SIMULATOR)"))
        << log.Text();
    EXPECT_TRUE(unit->LastRequest().childDirected);
    EXPECT_EQ(unit->LastRequest().testDevices, std::vector<std::string>{"SIMULATOR"});
}

TEST_F(AdNetworkTest, InterstitialPageIsMarkedAndItsCloseButtonComesAfterTheCountdown) {
    Record record;
    auto unit = LoadedInterstitial(record);
    unit->Show();
    ASSERT_TRUE(Shown(engine::AdObjects::kPage));
    EXPECT_TRUE(network.IsShowingFullScreen());
    auto* badge = Find("AdBadgeText");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<engine::ui::Text>()->text, "Ad");
    EXPECT_EQ(record.Count("opened"), 1);

    // Looks the label up anew at each call. The seconds left are rounded up: 3 s shows 3, and
    // after 1.5 s the remaining 1.5 s shows 2.
    auto countdownText = [this] { return Find("AdCountdownText")->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(countdownText(), "3");
    StepSeconds(1.5);
    EXPECT_EQ(countdownText(), "2");
    // This makes 2.9 s in all, the last moment at which the countdown must still stand in place of
    // the button.
    StepSeconds(1.4);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_FALSE(Shown(kCloseButton));

    // The backdrop takes taps before the button exists: the game below gets nothing, the page stays.
    TapScreen({640, 360});
    EXPECT_TRUE(unit->GetState() == engine::AdUnit::State::Showing);

    // Together with the earlier steps this reaches the 3 s of the setting, where the button takes
    // over from the countdown.
    StepSeconds(0.1);
    EXPECT_FALSE(Shown(kCountdown));
    ASSERT_TRUE(Shown(kCloseButton));
    EXPECT_GE(engine::ui::RectTransform::On(*Find(kCloseButton)).Size().x, 64);

    TapOn(*Find(kCloseButton));
    EXPECT_EQ(record.Count("closed"), 1);
    // A shown advert is used up: after closing, the unit has to be loaded again before the next
    // show.
    EXPECT_FALSE(unit->IsLoaded());
    EXPECT_FALSE(network.IsShowingFullScreen());
    EXPECT_EQ(Find(engine::AdObjects::kPage), nullptr);
}

// Children's apps must let an advert be closed within 5 seconds, whatever is configured.
TEST_F(AdNetworkTest, CloseButtonNeverWaitsLongerThanFiveSeconds) {
    AdNetworkSettings settings = network.Settings();
    settings.closeButtonDelay = 12;
    network.Configure(settings);
    // The limit is applied when the settings are taken in, so reading them back gives the reduced
    // value and not 12.
    EXPECT_EQ(network.Settings().closeButtonDelay, AdNetwork::kMaxCloseButtonDelay);

    Record record;
    auto unit = LoadedInterstitial(record);
    unit->Show();
    // Measured from Show, 4.9 s must be too early and 5.0 s must be enough.
    StepSeconds(4.9);
    EXPECT_FALSE(Shown(kCloseButton));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(kCloseButton));
}

TEST_F(AdNetworkTest, VideoPaysOnceWhenItsCountdownEnds) {
    Record record;
    auto video = LoadedVideo(record);
    video->Show();
    // Opening and starting are both reported inside Show, before a frame has passed.
    EXPECT_EQ(record.events, (std::vector<std::string>{"loaded", "opened", "started"}));
    EXPECT_EQ(Find(engine::AdObjects::kVideoTime)->GetComponent<engine::ui::Text>()->text, "6 s");

    // The reward is due at 6 s: nothing is paid at 5.9 s, and the next 0.1 s brings it.
    StepSeconds(5.9);
    EXPECT_EQ(record.Count("rewarded stars 2"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(record.Count("rewarded stars 2"), 1);
    // More time on the finished page must not pay a second time.
    StepSeconds(3);
    EXPECT_EQ(record.Count("rewarded stars 2"), 1);
    EXPECT_EQ(video->GetState(), engine::AdUnit::State::Showing); // the child closes it

    TapOn(*Find(kCloseButton));
    EXPECT_EQ(record.events.back(), "closed");
    EXPECT_FALSE(video->IsLoaded());
}

TEST_F(AdNetworkTest, VideoClosedEarlyPaysNothing) {
    Record record;
    auto video = LoadedVideo(record);
    video->Show();
    // The close button appears at 3 s, halfway through the 6 s video, so it can be left before the
    // reward is earned.
    StepSeconds(3);
    TapOn(*Find(kCloseButton));
    // Waits far past the 6 s mark, since a countdown that outlived its page would pay only now.
    StepSeconds(10);
    EXPECT_EQ(record.Count("closed"), 1);
    for (const auto& e : record.events) EXPECT_EQ(e.rfind("rewarded", 0), std::string::npos) << e;
}

TEST_F(AdNetworkTest, ShowingWithoutALoadedAdvertOrOverAnotherOneFails) {
    Record inter, video;
    auto unit = network.CreateInterstitial("inter-1");
    Watch(*unit, inter);
    // The refusal comes back at once as a failed show, without a frame in between.
    unit->Show();
    EXPECT_EQ(inter.errors, std::vector<std::string>{"the advert is not loaded"});

    auto v = LoadedVideo(video);
    unit->Load(ChildRequest());
    StepSeconds(1);
    v->Show();
    // Only one full-screen advert can be up at a time. The refused unit is not used up and keeps
    // its advert.
    unit->Show();
    EXPECT_EQ(inter.errors.back(), "another advert is on the screen");
    EXPECT_TRUE(unit->IsLoaded()); // still there for the next time
}

TEST_F(AdNetworkTest, BannerShowsWhenLoadedAtItsEdgeAndHides) {
    Record record;
    auto bottom = network.CreateBanner("banner-1", engine::BannerPosition::Bottom);
    Watch(*bottom, record);
    bottom->Load(ChildRequest());
    EXPECT_FALSE(bottom->IsVisible());
    StepSeconds(1);
    // The banner came up by itself once loaded; Show has not been called.
    ASSERT_TRUE(bottom->IsVisible());
    Step();
    // Gives the corners of the visible strip. As used here, index 0 is the bottom left, 1 the top
    // left and 2 the top right, on a screen of 1280 by 720.
    auto strip = [](engine::BannerView& b) {
        return engine::ui::RectTransform::On(*b.StripObject()->Find("AdBannerStrip")).GetWorldCorners();
    };
    EXPECT_NEAR(strip(*bottom)[0].y, 0, 0.5);
    EXPECT_NEAR(strip(*bottom)[2].x - strip(*bottom)[0].x, 1280, 0.5);

    bottom->Hide();
    EXPECT_FALSE(bottom->IsVisible());
    // Hiding keeps the loaded advert, so it comes back without another load.
    bottom->Show();
    EXPECT_TRUE(bottom->IsVisible());

    auto top = network.CreateBanner("banner-2", engine::BannerPosition::Top);
    top->Load(ChildRequest());
    StepSeconds(1);
    Step();
    EXPECT_NEAR(strip(*top)[1].y, 720, 0.5);

    // Tapping it is what a device reports when the advertiser's page opens.
    TapOn(*bottom->StripObject()->Find("AdBannerStrip"));
    // One tap gives the whole sequence of opening, leaving the application and closing, while the
    // banner itself stays loaded.
    EXPECT_EQ(record.events, (std::vector<std::string>{"loaded", "opened", "left", "closed"}));

    bottom->Destroy();
    Step();
    EXPECT_EQ(bottom->StripObject(), nullptr);
    // A destroyed banner takes no further loads, so even after the full delay it has nothing to
    // show.
    bottom->Load(ChildRequest());
    StepSeconds(1);
    EXPECT_FALSE(bottom->IsLoaded());
}

TEST_F(AdNetworkTest, DroppingAShownAdvertTakesItsPageAway) {
    Record record;
    auto unit = LoadedInterstitial(record);
    unit->Show();
    // Lets go of the test's pointer while the page is up. The page must not keep the unit alive or
    // stay behind without it.
    unit.reset();
    Step();
    EXPECT_EQ(Find(engine::AdObjects::kPage), nullptr);
    EXPECT_FALSE(network.IsShowingFullScreen());
}

// Units kept past the engine answer nothing and touch nothing.
TEST(AdNetworkLifetime, UnitsOutliveTheirNetwork) {
    // The clock and the unit are declared outside the inner block, so both are still there after
    // the engine is gone.
    engine::ManualClock clock;
    std::shared_ptr<engine::InterstitialAd> unit;
    {
        engine::Engine e(clock);
        auto& network = e.Get<AdNetwork>();
        network.Initialize("app");
        unit = network.CreateInterstitial("inter-1");
        unit->Load({});
        // Four frames of 0.3 s give 1.2 s for the load, here with the default settings, since this
        // test configures none.
        for (int frame = 0; frame < 4; ++frame) e.RunFrame(0.3);
        ASSERT_TRUE(unit->IsLoaded());
        // The engine is destroyed while the page is open, so the unit has to cope with losing its
        // network in the middle of a show.
        unit->Show();
    }
    EXPECT_EQ(unit->GetState(), engine::AdUnit::State::Destroyed);
    engine::LogCapture log;
    // With no network to ask, the call leaves a log line and does nothing more.
    unit->Load({});
    EXPECT_TRUE(log.Contains("load of a destroyed interstitial ignored")) << log.Text();
}

} // namespace
