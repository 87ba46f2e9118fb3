// The autoplay player against a small launch scene of its own: it must press
// only what a child could see and touch, and say exactly where it got stuck.
#include "app/Autoplay.h"

#include "EngineFixture.h"
#include "HeadlessWindow.h"
#include "TempFolder.h"

#include "engine/content/ContentReport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/EngineScenes.h"
#include "localization/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using salon::AutoplayPlayer;
using salon::AutoplayStep;
using State = AutoplayPlayer::State;

namespace {

// Provides a launch scene with two buttons of equal size, one in the open and one under a cover,
// and counts the presses of each. Start gives the player its steps and Run drives it.
class AutoplayTest : public salon_test::EngineTest {
protected:
    void SetUp() override {
        // The report is shared by the whole process, so it is emptied before and after each test;
        // otherwise one test's damaged or missing content would change the next one's outcome.
        ContentReport::Reset();
        LanguageManager::Configure(nullptr, "English");
        ASSERT_TRUE(salon_test::OpenHeadless(window));
        RenderSystem::Get().Attach(&window);
        engine->RegisterScene(kLaunchScene, [this](Scene& scene) {
            SceneObject& canvas = AddCameraAndCanvas(scene);
            AddButton(canvas, "go", {-300, 0}, goClicks);
            AddButton(canvas, "hidden", {300, 0}, hiddenClicks);
            // A page over "hidden", as a popup would lie over a panel.
            SceneObject& cover = canvas.CreateChild("cover");
            // Centred on "hidden" and larger than it: the cover reaches from x 150 to 450 and y
            // -150 to 150, the button only from 220 to 380 and -60 to 60. No edge of the button is
            // left to touch. Being created later, the cover also lies on top.
            auto& rect = ui::RectTransform::On(cover);
            rect.SetAnchoredPosition({300, 0});
            rect.SetSize({300, 300});
            cover.AddComponent<ui::Image>();
        });
        engine->LoadScene(kLaunchScene);
        Step();
    }
    void TearDown() override {
        ContentReport::Reset();
        // The player was given the engine and the renderer holds a pointer to the window, so both
        // ties are cut before the base class tears down. The window itself is a member and lives
        // until after that.
        player.reset();
        RenderSystem::Get().Attach(nullptr);
        EngineTest::TearDown();
    }

    // The click handler keeps a reference to the counter, so the counter has to outlive the
    // button. The fixture's own members do.
    static void AddButton(SceneObject& canvas, const std::string& name, Vec2 at, int& clicks) {
        SceneObject& object = canvas.CreateChild(name);
        auto& rect = ui::RectTransform::On(object);
        rect.SetAnchoredPosition(at);
        rect.SetSize({160, 120});
        object.AddComponent<ui::Image>();
        object.AddComponent<ui::Button>().onClick.Add([&clicks] { ++clicks; });
    }

    // The table lists steps for the launch scene alone. Once they are done the player waits for
    // another scene, which these tests never load, and so a finished list normally ends as Stuck.
    void Start(std::vector<AutoplayStep> steps) {
        player.emplace(*engine, salon::AutoplayTable{{kLaunchScene, std::move(steps)}}, shots.Path());
    }
    // Counts 60 frames to the second, so Run(3) is at most 180. The game steps before the player
    // looks, which lets each Update see the newest frame. It stops at the first state other than
    // Playing; if the time runs out, it returns Playing.
    State Run(double seconds) {
        State state = State::Playing;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            state = player->Update();
            if (state != State::Playing) break;
        }
        return state;
    }

    Window window;
    test::TempFolder shots;
    std::optional<AutoplayPlayer> player;
    int goClicks = 0;
    int hiddenClicks = 0;
};

TEST_F(AutoplayTest, TapsVisibleButtonsAndWritesMilestoneShots) {
    // Tapping the same button before and after the picture shows that each step presses once: two
    // taps, two clicks.
    Start({AutoplayStep::Tap("go"), AutoplayStep::Shot("launch-go"), AutoplayStep::Tap("go")});
    // The steps end in the launch scene, so it waits for the game to move on and then gives up.
    EXPECT_EQ(Run(AutoplayPlayer::kStepTimeout + 5), State::Stuck);
    EXPECT_EQ(goClicks, 2);
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "launch-go.png"));
    EXPECT_EQ(player->Screenshots(), std::vector<std::string>{"launch-go.png"});
    EXPECT_NE(player->Message().find("stays in this scene"), std::string::npos) << player->Message();
}

TEST_F(AutoplayTest, NeverPressesACoveredButtonAndNamesTheStep) {
    // The open button comes first to show that the player does press what it can reach. The
    // message counts steps from 1, so "hidden" is step 2.
    Start({AutoplayStep::Tap("go"), AutoplayStep::Tap("hidden")});
    EXPECT_EQ(Run(AutoplayPlayer::kStepTimeout + 5), State::Stuck);
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_NE(player->Message().find("step 2 (tap \"hidden\")"), std::string::npos) << player->Message();
}

TEST_F(AutoplayTest, OptionalTapGoesOnWhenNothingShowsUp) {
    // The first step gives up after its 1 s and must leave no picture. The two clicks come from
    // the plain tap and from the second optional one, which also writes its picture. Three seconds
    // are enough for all of it, so the state returned by Run does not matter here.
    Start({AutoplayStep::TapIfShown("missing", 1, "never"), AutoplayStep::Tap("go"),
           AutoplayStep::TapIfShown("go", 1, "go-shown")});
    Run(3);
    EXPECT_EQ(goClicks, 2);
    EXPECT_FALSE(std::filesystem::exists(shots.Path() / "never.png"));
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "go-shown.png"));
}

TEST_F(AutoplayTest, AButtonSwitchedOffIsNotOnScreen) {
    SceneObject* go = engine->FindObject("go");
    ASSERT_NE(go, nullptr);
    go->SetActive(false);
    Start({AutoplayStep::WaitFor("go")});
    // Two seconds lie within the step's time limit, so the player is still waiting and has not
    // given up.
    Run(2);
    EXPECT_EQ(player->Update(), State::Playing);
    go->SetActive(true);
    // Found: the step is done, and only the wait for the next scene runs out.
    EXPECT_EQ(Run(AutoplayPlayer::kStepTimeout + 2), State::Stuck);
    EXPECT_NE(player->Message().find("stays in this scene"), std::string::npos) << player->Message();
}

TEST_F(AutoplayTest, DamagedContentEndsTheRunOnceTheSceneTheGameGoesOnToHasSettled) {
    // Reported before the player exists, as damage found while the content loads would be.
    ContentReport::Damaged("ContentPack/Atlas/spaatlas.ab", "the file is missing; it is skipped");
    Start({AutoplayStep::Tap("go")});
    // Makes kSettleFrames - 1 updates, each of which must still say Playing. The verdict may come
    // only with a later one, in the Run below.
    for (int frame = 0; frame + 1 < AutoplayPlayer::kSettleFrames; ++frame) {
        Step();
        ASSERT_EQ(player->Update(), State::Playing) << "frame " << frame << ": the game has not answered yet";
    }
    EXPECT_EQ(Run(1), State::ContentDamaged);
    EXPECT_EQ(goClicks, 0) << "nothing is played over damaged content";
    EXPECT_NE(player->Message().find("the content is damaged: ContentPack/Atlas/spaatlas.ab: the file is missing"),
              std::string::npos)
        << player->Message();
    EXPECT_NE(player->Message().find("the game went on to \"Launch\""), std::string::npos) << player->Message();
    // The picture is named after the scene in which the run ended.
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "Launch-after-damage.png"));
}

TEST_F(AutoplayTest, TheEndOfARunNamesTheFirstFewThingsTheContentLacked) {
    // Seven sprites and one sound make 8. The message names the first five in the order they were
    // reported, hood0 to hood4, and sums up hood5, hood6 and the sound as "3 more". Missing
    // content does not end the run as damaged content does; it is only added to the closing
    // message.
    for (int i = 0; i < 7; ++i) ContentReport::Missing(ContentReport::Kind::Sprite, "hood" + std::to_string(i));
    ContentReport::Missing(ContentReport::Kind::Sound, "Sound/Effect/zap");
    Start({AutoplayStep::Tap("go")});
    EXPECT_EQ(Run(AutoplayPlayer::kStepTimeout + 5), State::Stuck);
    EXPECT_NE(player->Message().find("stays in this scene; and the content lacked 8 things it asked for: sprite "
                                     "\"hood0\", sprite \"hood1\", sprite \"hood2\", sprite \"hood3\", sprite \"hood4\" "
                                     "and 3 more"),
              std::string::npos)
        << player->Message();
}

// A whole run that never started a sound the game makes fails, naming each; a sound picked at
// random from a few counts once any of them was heard.
TEST_F(AutoplayTest, AWholeRunFailsNamingEverySoundItNeverStarted) {
    std::set<std::string> heard;
    // Each entry is a group of sounds of which one is enough, so hearing just the first of each
    // satisfies the whole list.
    for (const auto& any : salon::SoundsAWholeRunStarts()) heard.insert(any.front());
    EXPECT_TRUE(salon::UnheardSounds(heard).empty());
    // A sound that stands alone is reported by its name. With hair1 gone nothing of its group was
    // heard, because only first members were put in, so the whole group is listed with "or". Make3
    // stands in for make1, so that group is not reported.
    heard.erase("Sound/Effect/notyet");
    heard.erase("Sound/Effect/hair1");
    heard.insert("Sound/Effect/make3");
    heard.erase("Sound/Effect/make1");
    EXPECT_EQ(salon::UnheardSounds(heard),
              (std::vector<std::string>{"Sound/Effect/notyet", "Sound/Effect/hair1 or Sound/Effect/hair2 or "
                                        "Sound/Effect/hair3 or Sound/Effect/hair4 or Sound/Effect/hair5"}));

    // Finish marks the game as played to its end, which is when the sounds are checked. The test
    // button only counts clicks and plays nothing, so the message begins with the first sounds of
    // the list.
    Start({AutoplayStep::Tap("go"), AutoplayStep::Finish()});
    EXPECT_EQ(Run(5), State::Unheard);
    EXPECT_NE(player->Message().find("the whole game was played, but it never started"), std::string::npos)
        << player->Message();
    EXPECT_NE(player->Message().find("Sound/Effect/button, Sound/Effect/wrong, Sound/Effect/notyet"), std::string::npos)
        << player->Message();
}

} // namespace
