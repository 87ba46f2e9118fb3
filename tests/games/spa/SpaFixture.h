#pragma once

// The spa over the build's shipped content, played by a scripted finger: the
// real launch scene and managers, the spa's own templates, art and sounds.
// Steps up to a point are played as the autoplay child plays them; what the
// test is about is then done by the test's own finger.
#include "ShippedDemo.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "app/Autoplay.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameData.h"
#include "frame/base/SalonConfig.h"
#include "games/spa/SpaGame.h"
#include "games/spa/SpaGameUI.h"
#include "lists/ScrollView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace salon_test {

class SpaTest : public testing::Test {
protected:
    ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    engine::ScriptedInput* finger = nullptr;
    int diamondsBefore = 0;

    void TearDown() override { SalonConfig::Current() = SalonConfig{}; }

    // Starts the game and opens the spa. The stand-in advert network fills
    // this share of its loads: none by default, so no advert gets in the way.
    void OpenSpa(double adFill = 0) {
        ASSERT_TRUE(demo.IsOpen());
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = adFill;
        SalonConfig::Current().adLoadDelay = 0.5;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        engine::Random::Seed(7);
        ASSERT_TRUE(demo.Launch("spa_tests"));
        // Found as the start animation finds them, and so kept past the launch scene.
        ASSERT_NE(PluginManagerAD::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        Enter("spa");
        diamondsBefore = GameData::Instance().GetDiamondNum();
    }
    // Goes to a game scene without the loading screen and lets it settle.
    void Enter(const std::string& scene) {
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        for (int i = 0; i < 300 && (Game() == nullptr || ResourcesManager::Instance()->nextSceneName != scene); ++i)
            demo.Step(1.0 / 60);
        ASSERT_NE(Game(), nullptr) << "the spa did not open";
        demo.Step(1.5);
        finger = &demo.engine.Get<engine::Input>().Script();
    }

    SpaGame* Game() { return demo.engine.FindComponent<SpaGame>(); }
    SpaGameUI* Panel() { return demo.engine.FindComponent<SpaGameUI>(); }
    engine::SceneObject* Find(const std::string& path) { return Game()->Object().Find(path); }
    bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A step is ticked off when its icon carries the tick (a page left behind hides the icon, tick and all).
    bool Done(const std::string& icon) {
        engine::SceneObject* tick = Find("allchoose/" + icon + "/right");
        return tick != nullptr && tick->ActiveSelf();
    }
    std::string SpriteOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        const auto* renderer = object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
    }
    int Diamonds() { return GameData::Instance().GetDiamondNum(); }

    // The sounds of kLoops that are playing now.
    std::vector<std::string> Looping() {
        std::vector<std::string> playing;
        AudioManager* audio = AudioManager::Existing();
        if (audio == nullptr) return playing;
        for (const char* loop : SpaGame::kLoops) {
            for (const auto& [path, source] : audio->m_musicPathAudio) {
                const engine::AudioSource* channel = source.Get();
                const bool named = path.size() >= std::string(loop).size() &&
                                   path.compare(path.size() - std::string(loop).size(), std::string::npos, loop) == 0;
                if (named && channel != nullptr && channel->IsPlaying()) playing.emplace_back(loop);
            }
        }
        return playing;
    }

    // Plays the autoplay's spa steps before the first one that starts at `target`.
    void PlayUpTo(const std::string& target) {
        std::vector<salon::AutoplayStep> steps;
        const salon::AutoplayTable table = salon::GameAutoplayTable();
        for (const salon::AutoplayStep& step : table.at("spa")) {
            if (step.target == target && step.kind != salon::AutoplayStep::Kind::Shot) break;
            steps.push_back(step);
        }
        {
            salon::AutoplayPlayer player(demo.engine, {{"spa", steps}}, {});
            salon::AutoplayPlayer::State state = salon::AutoplayPlayer::State::Playing;
            for (int i = 0; i < 200 * 60 && state == salon::AutoplayPlayer::State::Playing && !player.StepsDone(); ++i) {
                demo.Step(1.0 / 60);
                state = player.Update();
            }
            ASSERT_TRUE(player.StepsDone()) << player.Message();
        }
        demo.Step(1.5); // the last step's icons and shelf settle
        finger = &demo.engine.Get<engine::Input>().Script();
    }

    // Where a picture of the play area or a list item shows ("model/head@150,60", "choose/hood#2").
    engine::Vec2 At(const std::string& place) {
        const salon::ScreenTarget target = salon::FindInPlay(demo.engine, place);
        EXPECT_NE(target.object, nullptr) << "\"" << place << "\" is not on screen";
        return target.centre;
    }
    static engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The centre of the button named `name`, when a finger there would press it.
    std::optional<engine::Vec2> Button(const std::string& name) {
        const salon::ScreenTarget target = salon::FindButtonOnTop(demo.engine, name);
        if (target.object == nullptr) return std::nullopt;
        return target.centre;
    }

    // Runs the queued finger to its end.
    void Play() {
        for (int i = 0; i < 60 * 60 && !finger->IsIdle(); ++i) demo.Step(1.0 / 60);
    }
    void Press(const std::string& place) {
        finger->Press(At(place)).Hold(6);
        Play();
    }
    // Moves the held finger over each place in turn, at a child's pace.
    void Over(const std::vector<std::string>& places) {
        for (const std::string& place : places) {
            finger->MoveTo(At(place), 12).Hold(4);
            Play();
        }
    }
    void Release() {
        finger->Release();
        Play();
        demo.Step(1.0 / 60);
    }
    void Tap(engine::Vec2 at) {
        finger->Tap(at);
        Play();
        demo.Step(1.0 / 60);
    }
    double Now() const { return demo.engine.Time().gameTime; }
    // Lets game time run on to `time`, the finger staying as it is.
    void Until(double time) {
        while (Now() + 1e-9 < time) demo.Step(1.0 / 60);
    }
};

} // namespace salon_test
