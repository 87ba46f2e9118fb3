#pragma once

// The hair salon over the build's shipped content, played by a scripted
// finger: the real launch scene and managers, the salon's own templates,
// art and sounds.
#include "ShippedDemo.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "app/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameData.h"
#include "frame/base/ResourcesManager.h"
#include "frame/base/SalonConfig.h"
#include "games/hair/CutGame.h"
#include "games/hair/CutGameUI.h"
#include "games/hair/HairCollider.h"
#include "lists/ScrollView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace salon_test {

class HairTest : public testing::Test {
protected:
    ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    engine::ScriptedInput* finger = nullptr;

    void TearDown() override { SalonConfig::Current() = SalonConfig{}; }

    // Starts the game and opens the hair salon; the stand-in advert network fills none of its loads.
    void OpenSalon(double adFill = 0) {
        ASSERT_TRUE(demo.IsOpen());
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = adFill;
        SalonConfig::Current().adLoadDelay = 0.5;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        engine::Random::Seed(7);
        ASSERT_TRUE(demo.Launch("hair_tests"));
        ASSERT_NE(PluginManagerAD::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        Enter("cutgame");
    }
    // Goes to a game scene without the loading screen and lets it settle.
    void Enter(const std::string& scene) {
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        for (int i = 0; i < 300 && (ResourcesManager::Instance()->nextSceneName != scene || !SceneUp(scene)); ++i)
            demo.Step(1.0 / 60);
        demo.Step(1.5);
        finger = &demo.engine.Get<engine::Input>().Script();
    }
    bool SceneUp(const std::string& scene) { return scene != "cutgame" || Game() != nullptr; }

    CutGame* Game() { return demo.engine.FindComponent<CutGame>(); }
    CutGameUI* Panel() { return demo.engine.FindComponent<CutGameUI>(); }
    engine::SceneObject* Find(const std::string& path) { return Game()->Object().Find(path); }
    engine::SceneObject* UI(const std::string& path) { return Panel()->Object().Find(path); }
    bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    HairCollider& Strand(const std::string& path) {
        engine::SceneObject* object = Find("model/" + path);
        HairCollider* collider = object != nullptr ? object->GetComponent<HairCollider>() : nullptr;
        if (collider == nullptr) ADD_FAILURE() << "no strand \"" << path << "\"";
        return *collider;
    }
    static std::string SpriteOf(engine::SceneObject* object) {
        const auto* renderer = object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
    }
    std::string SpriteOf(const std::string& path) { return SpriteOf(Find(path)); }
    engine::Color ColourOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        const auto* renderer = object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr ? renderer->color : engine::Color{};
    }
    int Diamonds() { return GameData::Instance().GetDiamondNum(); }
    bool TouchesOn() {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
        return events != nullptr && events->Enabled();
    }

    // Where a picture of the play area, a panel icon or a list item shows ("model/hairL/q/hair@0,40").
    engine::Vec2 At(const std::string& place) {
        const salon::ScreenTarget target = salon::FindInPlay(demo.engine, place);
        EXPECT_NE(target.object, nullptr) << "\"" << place << "\" is not on screen";
        return target.centre;
    }
    std::optional<engine::Vec2> Button(const std::string& name) {
        const salon::ScreenTarget target = salon::FindButtonOnTop(demo.engine, name);
        if (target.object == nullptr) return std::nullopt;
        return target.centre;
    }

    void Play() {
        for (int i = 0; i < 60 * 60 && !finger->IsIdle(); ++i) demo.Step(1.0 / 60);
    }
    void Press(const std::string& place) {
        finger->Press(At(place)).Hold(6);
        Play();
    }
    void Over(const std::string& place) {
        finger->MoveTo(At(place), 12).Hold(4);
        Play();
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
    void TapButton(const std::string& name) {
        const auto at = Button(name);
        ASSERT_TRUE(at.has_value()) << "no button \"" << name << "\" on top";
        Tap(*at);
    }
    // A list item tapped where it shows.
    void TapItem(const std::string& list, int item) { Tap(At("allScroll/" + list + "#" + std::to_string(item))); }
    // A tool from the strip onto a place, let go there, and its work waited out.
    void UseTool(const std::string& icon, const std::string& place) {
        Press("Content/" + icon);
        Over(place);
        Release();
        demo.Step(2.2);
    }
    void Settle(double seconds = 1.2) { demo.Step(seconds); }
};

} // namespace salon_test
