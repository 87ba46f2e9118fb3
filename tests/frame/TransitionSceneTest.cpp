/*
 * Plays scene changes through the loading screen on small made-up packages and checks when the
 * switch comes and what happens to the scene's texture sheets. The fixture writes the packages and
 * registers the engine scenes, then each scene test launches, calls ChangeScene and steps frames
 * until "GameScene" is active. Run adds a script of its own to that: it holds back the screen's
 * loaded flag and raises the advert events at set times, so the tests can compare the moment of
 * the switch with those times. Packages a test adds or changes must be written before Launch.
 */
#include "ContentFixture.h"

#include "HeadlessWindow.h"
#include "ads/PluginManagerAD.h"
#include "engine/render/RenderSystem.h"
#include "frame/LoadingScreen.h"
#include "frame/TransitionScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Drives the loading screen through the cases that matter: when the
// packages arrive, and whether an interstitial covers the screen.
class TransitionSceneTest : public salon_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        WriteAtlas("Atlas/commonatlas.ab", {{"star", 4, 4}});
        WriteTemplates("commonmockups.ab", {{"txt", "{}"}});
        WriteTemplates("spamockups.ab", {{"UI", R"({"components": [{"type": "UIContainer"}]})"},
                                         {"Game", R"({"components": [{"type": "StartGame"}]})"}});
        // Each line gives a scene's name and then its packages. "spa" has no atlas of its own
        // here, so the tests about sheets write a longer list over this one.
        WriteSceneInfor("Common Atlas/commonatlas.ab commonmockups.ab\nspa spamockups.ab\n");
        engine->RegisterScene("TransitionScene", [](Scene& s) { s.CreateObject("loading").AddComponent<TransitionSceneExt>(); });
        engine->RegisterScene("Launch", [](Scene& s) {
            s.CreateObject("launch").AddComponent<ResourcesManager>();
            s.CreateObject("ads").AddComponent<PluginManagerAD>();
        });
    }

    struct Timeline {
        double packagesAt = 0;      // when the packages count as in
        // A negative start means no advert at all; Run then raises neither event.
        double advertFrom = -1;     // an interstitial covers the screen from here...
        double advertTo = -1;       // ...to here
    };

    // Seconds on the loading screen until "GameScene" replaced it.
    double Run(bool withAds, Timeline timeline) {
        ResourcesManager& rm = Launch();
        PluginManagerAD* ads = PluginManagerAD::Instance();
        rm.ChangeScene("spa", true, withAds);
        Step();
        auto* screen = engine->FindComponent<TransitionScene>();
        EXPECT_NE(screen, nullptr);
        const double dt = 0.02;
        bool arrived = false; // the packages were in, held back until timeline.packagesAt
        for (double t = 0; t < 12; t += dt) {
            if (engine->ActiveScene().Name() == "GameScene") return t;
            // The real load may end well before packagesAt, so its flag is taken back for as long
            // as needed and given again later. With packagesAt at 5.0, a load done at 0.1 s is
            // hidden until t reaches 5.0. If the load has not ended by itself, the flag is left to
            // the screen.
            if (screen != nullptr && t < timeline.packagesAt && screen->isLoadEnded) {
                arrived = true;
                screen->isLoadEnded = false;
            } else if (screen != nullptr && t >= timeline.packagesAt && arrived) {
                screen->isLoadEnded = true;
            }
            if (ads != nullptr && timeline.advertFrom >= 0) {
                // The window is one step wide, so each event is raised in one frame: advertFrom
                // 1.2 fires in the step whose t lies from 1.2 up to 1.22.
                if (t >= timeline.advertFrom && t < timeline.advertFrom + dt) ads->OnInterstitialShowed.Invoke();
                if (t >= timeline.advertTo && t < timeline.advertTo + dt) ads->OnInterstitialClosed.Invoke();
            }
            Step(1, dt);
        }
        return -1;
    }
};

TEST(LoadingBarTest, GlidesOverTheWholeWaitAndFollowsASlowLoad) {
    struct Case {
        float load;
        double seconds;
        float bar;
    };
    // The expected values are the smaller of the load and a third of the seconds, and not below
    // zero. At 1.5 s a full load gives 0.5; at 2.7 s the time would allow 0.9, but a load of 0.4
    // holds the bar at 0.4.
    const Case cases[] = {
        {1.0f, 0.6, 0.2f},  // loaded at once: still a fifth of the way, not full and then still
        {1.0f, 1.5, 0.5f},
        {1.0f, 3.0, 1.0f},
        {0.4f, 2.7, 0.4f},  // a slow load: the bar shows the load
        {1.0f, -1.0, 0.0f}, // a clock that went back
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LoadingScreen::BarTarget(c.load, c.seconds), c.bar, 1e-5) << c.load << " at " << c.seconds << " s";
    }
}

// The screen stays up for at least three seconds, however early the packages are in. The tolerance
// of 0.1 s is five steps of 0.02 s.
TEST_F(TransitionSceneTest, PackagesInAfterOneSecondSwitchAtThree) {
    EXPECT_NEAR(Run(false, {1.0}), 3.0, 0.1);
}

// The three seconds are already over when the packages come, so nothing is added to the load.
TEST_F(TransitionSceneTest, PackagesInAfterFiveSecondsSwitchAtOnce) {
    EXPECT_NEAR(Run(false, {5.0}), 5.0, 0.1);
}

// The packages are in and the three seconds are over well before 6.0, so the close event is the
// last thing the switch waits for.
TEST_F(TransitionSceneTest, AnInterstitialInFrontHoldsTheSwitchUntilItCloses) {
    EXPECT_NEAR(Run(true, {1.0, 1.2, 6.0}), 6.0, 0.1);
}

// The same advert events are raised as in the test above, but withAds is false, so the switch
// comes at three seconds as if there were none.
TEST_F(TransitionSceneTest, WithoutAdsTheAdvertEventsAreNotListenedTo) {
    EXPECT_NEAR(Run(false, {1.0, 1.2, 6.0}), 3.0, 0.1);
}

// While it waits, the screen uploads the loaded scene's sheets, one a frame,
// so the scene's first frame has none of them left to upload.
TEST_F(TransitionSceneTest, TheScenesSheetsGoUpOneAFrameBeforeTheSceneShows) {
    WriteAtlas("Atlas/spaatlas.ab", {{"tub", 8, 8}});
    WriteAtlas("Atlas/modelatlas.ab", {{"face", 6, 6}});
    WriteSceneInfor("Common Atlas/commonatlas.ab commonmockups.ab\nspa spamockups.ab Atlas/spaatlas.ab Atlas/modelatlas.ab\n");
    Window window;
    ASSERT_TRUE(salon_test::OpenHeadless(window));
    RenderSystem& render = engine->Get<RenderSystem>();
    render.Attach(&window);
    ResourcesManager& rm = Launch();
    rm.ChangeScene("spa", true, false);
    Step();
    auto* screen = engine->FindComponent<TransitionScene>();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 100 && !screen->isLoadEnded; ++i) Step(1, 0.02);
    ASSERT_TRUE(screen->isLoadEnded);
    std::vector<std::shared_ptr<Texture>> sheets;
    // Shared pointers keep the sheets alive for the check after the switch. Three atlases are
    // written but two are expected here, because the common atlas is not among the scene's
    // textures.
    for (const auto& [name, texture] : rm.textureMap.Entries()) sheets.push_back(texture);
    ASSERT_EQ(sheets.size(), 2u);
    const auto prepared = [&] {
        return std::count_if(sheets.begin(), sheets.end(), [&](const auto& sheet) { return render.IsPrepared(*sheet); });
    };
    std::vector<long> counts;
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.02);
        counts.push_back(static_cast<long>(prepared()));
    }
    // The count starts after the frame in which the load ended: the first step uploads one sheet,
    // the second the other, and later steps have nothing left to do.
    EXPECT_EQ(counts, (std::vector<long>{1, 2, 2, 2})) << "one a frame";
    // 300 steps of 0.02 s are six seconds, twice the shortest stay on the loading screen.
    for (int i = 0; i < 300 && engine->ActiveScene().Name() != "GameScene"; ++i) Step(1, 0.02);
    EXPECT_EQ(engine->ActiveScene().Name(), "GameScene");
    EXPECT_EQ(prepared(), 2);
    // The window is local to the test, so the renderer must let go of it before it is destroyed.
    render.Attach(nullptr);
}

// A scene's sheets, its backdrop's among them, are held once while it plays
// (the software renderer's copy alone) and go when the next scene comes.
TEST_F(TransitionSceneTest, TheScenesSheetsAreHeldOnceAndGoWithIt) {
    WriteAtlas("Atlas/spaatlas.ab", {{"tub", 8, 8}});
    WriteAtlas("Atlas/bg_spaatlas.ab", {{"bg_spa", 24, 12}});
    WriteTemplates("startmockups.ab", {{"UI", R"({"components": [{"type": "UIContainer"}]})"},
                                       {"Game", R"({"components": [{"type": "StartGame"}]})"}});
    WriteSceneInfor("Common Atlas/commonatlas.ab commonmockups.ab\nstart startmockups.ab\n"
                    "spa spamockups.ab Atlas/spaatlas.ab Atlas/bg_spaatlas.ab\n");
    Window window;
    ASSERT_TRUE(salon_test::OpenHeadless(window));
    RenderSystem& render = engine->Get<RenderSystem>();
    render.Attach(&window);
    ResourcesManager& rm = Launch();
    const auto playTo = [&](const char* scene) {
        rm.ChangeScene(scene, true, false);
        // This step brings up the loading screen. Without it, the second visit would still find
        // the previous "GameScene" active and the loop below would end at once.
        Step();
        for (int i = 0; i < 300 && engine->ActiveScene().Name() != "GameScene"; ++i) Step(1, 0.02);
        EXPECT_EQ(engine->ActiveScene().Name(), "GameScene") << scene;
        EXPECT_EQ(rm.nextSceneName, scene);
    };
    playTo("spa");
    // Weak pointers, so that the test itself does not keep the sheets alive and expired() tells
    // whether the game let them go.
    std::vector<std::weak_ptr<Texture>> sheets;
    for (const auto& [name, texture] : rm.textureMap.Entries()) {
        EXPECT_TRUE(texture->PixelsInRenderer()) << name;
        sheets.push_back(texture);
    }
    ASSERT_EQ(sheets.size(), 2u);
    playTo("start");
    for (const auto& sheet : sheets) EXPECT_TRUE(sheet.expired());
    render.Attach(nullptr);
}

// The scene list must hold "start", since that is where a name it lacks leads; nextSceneName then
// reads "start" and not the name asked for.
TEST_F(TransitionSceneTest, AnUnknownSceneGoesBackToTheStart) {
    WriteTemplates("startmockups.ab", {{"UI", R"({"components": [{"type": "UIContainer"}]})"},
                                       {"Game", R"({"components": [{"type": "StartGame"}]})"}});
    WriteSceneInfor("Common Atlas/commonatlas.ab commonmockups.ab\nstart startmockups.ab\n");
    ResourcesManager& rm = Launch();
    LogCapture log;
    rm.ChangeScene("nowhere", true, false);
    Step(10);
    EXPECT_EQ(engine->ActiveScene().Name(), "GameScene");
    EXPECT_EQ(rm.nextSceneName, "start");
    // The Chinese part of the message says that no matching scene was found.
    EXPECT_TRUE(log.Contains("nowhere 未找到对应场景"));
    EXPECT_TRUE(log.Contains("going back"));
}

} // namespace
