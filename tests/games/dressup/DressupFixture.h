#pragma once

// The dressing room over the build's shipped content: the real launch scene
// and managers, the scene's own templates and art, and a scripted finger.
#include "ShippedDemo.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "app/Autoplay.h"
#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameData.h"
#include "frame/base/ResourcesManager.h"
#include "frame/base/SalonConfig.h"
#include "games/dressup/DressupGame.h"
#include "games/dressup/DressupUI.h"
#include "lists/ScrollView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace salon_test {

class DressupTest : public testing::Test {
protected:
    ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    engine::ScriptedInput* finger = nullptr;
    double enteredAt = 0; // game time when the scene came

    void TearDown() override { SalonConfig::Current() = SalonConfig{}; }

    // Starts the game and opens the dressing room. The stand-in advert network
    // fills this share of its loads: none by default, so no advert gets in the way.
    void OpenDressup(double adFill = 0) {
        ASSERT_TRUE(demo.IsOpen());
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = adFill;
        SalonConfig::Current().adLoadDelay = 0.5;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        engine::Random::Seed(11);
        ASSERT_TRUE(demo.Launch("dressup_tests"));
        ASSERT_NE(PluginManagerAD::Instance(), nullptr);
        Enter("dressup");
    }
    // Goes to a game scene without the loading screen and lets it settle.
    void Enter(const std::string& scene) {
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        for (int i = 0; i < 300 && ResourcesManager::Instance()->nextSceneName != scene; ++i) demo.Step(1.0 / 60);
        for (int i = 0; i < 300 && scene == "dressup" && Game() == nullptr; ++i) demo.Step(1.0 / 60);
        enteredAt = Now();
        demo.Step(1.5);
        finger = &demo.engine.Get<engine::Input>().Script();
    }

    DressupGame* Game() { return demo.engine.FindComponent<DressupGame>(); }
    DressupUI* Panel() { return demo.engine.FindComponent<DressupUI>(); }
    engine::SceneObject* Find(const std::string& path) { return Game()->Object().Find(path); }
    engine::SceneObject* PanelChild(const std::string& path) { return Panel()->Object().Find(path); }
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    bool Shown(const std::string& path) { return Shown(Find(path)); }
    bool PanelShows(const std::string& path) { return Shown(PanelChild(path)); }
    static std::string SpriteOf(const engine::SpriteRenderer* renderer) {
        return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
    }
    std::string SpriteOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return SpriteOf(object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr);
    }
    ScrollView* List(const std::string& name) {
        engine::SceneObject* list = PanelChild("allscroll/" + name);
        return list != nullptr ? list->GetComponent<ScrollView>() : nullptr;
    }
    // The alpha of the model's head, which every fade takes along.
    float ModelAlpha() { return Find("model/head")->GetComponent<engine::SpriteRenderer>()->color.a; }
    int Diamonds() { return GameData::Instance().GetDiamondNum(); }
    // The sound effect is playing (sounds from the shipped files start a frame or two after the call).
    bool Sounding(const std::string& sound) {
        AudioManager* audio = AudioManager::Existing();
        if (audio == nullptr) return false;
        std::vector<engine::AudioSource*> sources;
        audio->Object().GetComponentsInChildren(sources);
        const std::string path = AudioPlayer::EffectPath(sound);
        for (const engine::AudioSource* source : sources)
            if (source->Object().Name().find(path) != std::string::npos && source->IsPlaying()) return true;
        return false;
    }

    // The centre of the button named `name`, when a finger there would press it.
    std::optional<engine::Vec2> Button(const std::string& name) {
        const salon::ScreenTarget target = salon::FindButtonOnTop(demo.engine, name);
        if (target.object == nullptr) return std::nullopt;
        return target.centre;
    }
    void Play() {
        for (int i = 0; i < 60 * 60 && !finger->IsIdle(); ++i) demo.Step(1.0 / 60);
    }
    void Tap(engine::Vec2 at) {
        finger->Tap(at);
        Play();
        demo.Step(1.0 / 60);
    }
    // Taps the button as a child would; fails the test when it cannot be pressed.
    void TapButton(const std::string& name) {
        const auto at = Button(name);
        ASSERT_TRUE(at.has_value()) << "no button \"" << name << "\" to press";
        Tap(*at);
    }
    // Taps item n of a list where it shows.
    void TapItem(const std::string& list, int n) {
        const salon::ScreenTarget target = salon::FindInPlay(demo.engine, "allscroll/" + list + "#" + std::to_string(n));
        ASSERT_NE(target.object, nullptr) << list << " item " << n << " is not on screen";
        Tap(target.centre);
    }
    double Now() const { return demo.engine.Time().gameTime; }
    void Wait(double seconds) {
        const double until = Now() + seconds;
        while (Now() + 1e-9 < until) demo.Step(1.0 / 60);
    }
    // From dressing to the photo set: the save button, then the 2 s it takes.
    void ToPhotoSet() {
        Wait(DressupUI::kSaveDelay);
        TapButton("SaveBtn");
        Wait(DressupUI::kToBackground + 0.2);
    }
};

} // namespace salon_test
