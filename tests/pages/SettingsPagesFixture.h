#pragma once

#include "PanelFixture.h"

#include "ads/GameManager.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "base/SalonConfig.h"
#include "pages/GameSettingCon.h"
#include "pages/ParentalGate.h"
#include "pages/UI_TipPage.h"

#include <string>
#include <vector>

namespace salon_test {

// The gate, the settings page and the tip page from the game's own templates,
// pressed with scripted taps; URLs go to `opened` instead of a browser.
class SettingsPagesTest : public PanelTest {
protected:
    std::vector<std::string> opened;

    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        for (const char* page : {"ParentalGate", "GameSetting", "TipPage", "Evalute"}) extraTemplates.emplace_back(page, Common(page));
        PanelTest::SetUp();
        engine::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        if (GameManager::Instance() == nullptr) SceneNow().CreateObject("GameManager").AddComponent<GameManager>();
        Step();
        ASSERT_NE(GameManager::Instance(), nullptr);
        SetChild(false);
    }
    void TearDown() override {
        engine::SetUrlOpener({});
        PanelTest::TearDown();
        SalonConfig::Current() = SalonConfig{};
    }

    static void SetChild(bool value) { GameManager::Instance()->isChild = value; }

    engine::SceneObject* Find(const std::string& path) const { return canvas->Find(path); }
    engine::ui::Text* TextAt(const std::string& path) const {
        engine::SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
    }
    // The characters shown at path; "<missing>" when there is no text there.
    std::string TextOf(const std::string& path) const {
        engine::ui::Text* text = TextAt(path);
        return text != nullptr ? text->text : "<missing>";
    }

    // The screen point at the middle of an object's rectangle.
    static engine::Vec2 CentreOf(engine::SceneObject& object) {
        engine::ui::Canvas* owner = engine::ui::Canvas::Of(object);
        const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
        const engine::Vec2 a = owner->WorldToScreen(corners[0]);
        const engine::Vec2 b = owner->WorldToScreen(corners[2]);
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    // True when a tap at the object's middle reaches it (or something inside it), not a page over it.
    static bool OnTop(engine::SceneObject& object) {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
        engine::ui::Widget* hit = events != nullptr ? events->Raycast(CentreOf(object)) : nullptr;
        for (engine::SceneObject* at = hit != nullptr ? &hit->Object() : nullptr; at != nullptr; at = at->Parent()) {
            if (at == &object) return true;
        }
        return false;
    }
    // A child's tap on the middle of the object at path under the canvas.
    void Tap(const std::string& path) {
        engine::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(OnTop(*object)) << path << " is covered or cannot be touched";
        // A page that has just opened takes presses a moment later, as a child's eye settles on it.
        for (int i = 0; i < 60 && engine::ui::PressesHeld(*object); ++i) Step();
        engine->Get<engine::Input>().Script().Tap(CentreOf(*object));
        Step(4);
    }
    // Taps the digit keys of the gate for each character of digits, once the
    // gate has been shown long enough to take them (as a grown-up reads it first).
    void TypeYear(const std::string& digits) {
        StepSeconds(ParentalGate::kSettleSeconds);
        for (char digit : digits) Tap(std::string("ParentalGate/number/btn_") + digit);
    }

    ParentalGate& OpenGate() {
        ParentalGate* gate = UIManager::Instance().OpenPage<ParentalGate>(&UIManager::ShowParentalGate, canvas);
        EXPECT_NE(gate, nullptr);
        StepSeconds(ParentalGate::kSettleSeconds);
        return *gate;
    }
    GameSettingCon& OpenSettings() {
        engine::SceneObject* page = UIManager::Instance().ShowGameSetting(canvas);
        EXPECT_NE(page, nullptr);
        StepSeconds(UIManager::kPageSettleSeconds);
        auto* settings = page != nullptr ? page->GetComponent<GameSettingCon>() : nullptr;
        EXPECT_NE(settings, nullptr);
        return *settings;
    }
    UI_TipPage& OpenTip() {
        UI_TipPage* tip = UIManager::Instance().OpenPage<UI_TipPage>(&UIManager::ShowTipPage, canvas);
        EXPECT_NE(tip, nullptr);
        StepSeconds(UIManager::kPageSettleSeconds);
        return *tip;
    }
};

} // namespace salon_test
