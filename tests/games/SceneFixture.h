#pragma once

// A game scene over the build's shipped content, played by a scripted finger:
// the real launch scene and managers, the scene's own templates, art and
// sounds. Steps up to a point can be played as the autoplay child plays them;
// what a test is about is then done by the test's own finger. A scene's
// fixture names its game and panel components and adds what is its own.
#include "ShippedDemo.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "app/Autoplay.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameData.h"
#include "base/GameContainer.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "base/UIContainer.h"
#include "base/SalonConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"

#include <cmath>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace salon_test {

// A list of a scene, reached as the autoplay child reaches it (the step before `upTo`), and
// the item of it a pull takes out.
struct PullCase {
    const char* upTo;
    const char* list;
    int item;
    friend void PrintTo(const PullCase& c, std::ostream* out) { *out << c.list; }
};

// An object of a scene's template, "Game" or "UI", that a template may lack.
struct PartCase {
    const char* root;
    const char* path;
    friend void PrintTo(const PartCase& c, std::ostream* out) { *out << c.root << "/" << c.path; }
};

template <class GameT, class PanelT>
class SceneFixture : public testing::Test {
protected:
    // The scene's name, what a failure calls it, the seed its tests play with,
    // and the name the launch reports a failure under.
    SceneFixture(std::string scene, std::string title, std::uint64_t seed, std::string program)
        : scene_(std::move(scene)), title_(std::move(title)), seed_(seed), program_(std::move(program)) {}

    ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    engine::ScriptedInput* finger = nullptr;
    double enteredAt = 0;   // game time when a scene last came
    int diamondsBefore = 0; // the diamonds when Open had brought the scene

    void TearDown() override { SalonConfig::Current() = SalonConfig{}; }

    // Starts the game on its launch scene. The stand-in advert network fills
    // this share of its loads: none by default, so no advert gets in the way.
    void Launch(double adFill = 0) {
        ASSERT_TRUE(demo.IsOpen());
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = adFill;
        SalonConfig::Current().adLoadDelay = 0.5;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        engine::Random::Seed(seed_);
        ASSERT_TRUE(demo.Launch(program_.c_str()));
        // Found as the start animation finds them, and so kept past the launch scene.
        ASSERT_NE(PluginManagerAD::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    // Starts the game and opens the scene.
    void Open(double adFill = 0) {
        Launch(adFill);
        if (HasFatalFailure()) return;
        Enter(scene_);
        diamondsBefore = Diamonds();
    }
    // Goes to a scene without the loading screen and lets it settle; the
    // fixture's own scene is not settled before its game is up.
    void Enter(const std::string& scene) {
        if (scene == scene_) EnterUntilUp<GameT>(scene, title_);
        else EnterUntilUp<void>(scene, scene);
    }
    // Goes to a scene without the loading screen, waits for its component
    // `Up` (none for void) and lets it settle.
    template <class Up>
    void EnterUntilUp(const std::string& scene, [[maybe_unused]] const std::string& title) {
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        for (int i = 0; i < 300 && ResourcesManager::Instance()->nextSceneName != scene; ++i) demo.Step(1.0 / 60);
        if constexpr (!std::is_void_v<Up>) {
            for (int i = 0; i < 300 && demo.engine.FindComponent<Up>() == nullptr; ++i) demo.Step(1.0 / 60);
            ASSERT_NE(demo.engine.FindComponent<Up>(), nullptr) << "the " << title << " did not open";
        }
        enteredAt = Now();
        demo.Step(1.5);
        finger = &demo.engine.Get<engine::Input>().Script();
    }

    GameT* Game() { return demo.engine.FindComponent<GameT>(); }
    // The parts that a copy of the open scene's template "Game" or "UI" names as missing once the
    // object at `path` is taken out of it (renamed): the copy is composed beside the scene and taken away again.
    std::vector<std::string> MissingWithout(const std::string& root, const std::string& path) {
        auto tmpl = ResourecesSearcher::Instance().GetObject(root, 1);
        EXPECT_NE(tmpl, nullptr) << "no template \"" << root << "\"";
        if (tmpl == nullptr) return {};
        SearcherAssets assets;
        std::unique_ptr<engine::SceneObject> tree = tmpl->Clone(assets);
        engine::SceneObject* part = tree != nullptr ? tree->Find(path) : nullptr;
        EXPECT_NE(part, nullptr) << "the shipped \"" << root << "\" has no \"" << path << "\"";
        if (part == nullptr) return {};
        part->SetName("taken out"); // under another name, the template no longer has it
        tree->SetName(root);
        engine::SceneObject& copy = demo.engine.ActiveScene().Add(std::move(tree));
        std::vector<std::string> missing;
        if (const auto* play = copy.GetComponent<GameContainer>()) missing = play->Parts().Missing();
        if (const auto* panel = copy.GetComponent<UIContainer>()) missing = panel->Parts().Missing();
        engine::DestroyNow(&copy);
        return missing;
    }
    PanelT* Panel() { return demo.engine.FindComponent<PanelT>(); }
    engine::SceneObject* Find(const std::string& path) { return Game()->Object().Find(path); }
    engine::SceneObject* InPanel(const std::string& path) { return Panel()->Object().Find(path); }
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    bool Shown(const std::string& path) { return Shown(Find(path)); }
    bool PanelShows(const std::string& path) { return Shown(InPanel(path)); }
    engine::SpriteRenderer* RendererOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    static std::string SpriteOf(const engine::SceneObject* object) {
        const auto* renderer = object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
    }
    std::string SpriteOf(const std::string& path) { return SpriteOf(Find(path)); }
    static int Diamonds() { return GameData::Instance().GetDiamondNum(); }
    // Whether a sound the audio manager plays now passes `heard` (sounds from
    // the shipped files start a frame or two after the call).
    template <class Heard>
    static bool AnySoundPlaying(Heard heard) {
        AudioManager* audio = AudioManager::Existing();
        if (audio == nullptr) return false;
        std::vector<engine::AudioSource*> sources;
        audio->Object().GetComponentsInChildren(sources);
        for (const engine::AudioSource* source : sources)
            if (source->IsPlaying() && heard(*source)) return true;
        return false;
    }

    // Plays the autoplay's steps of the scene before the first one that starts at `target`.
    void PlayUpTo(const std::string& target) {
        std::string why;
        ASSERT_TRUE(demo.PlayAutoplayUpTo(scene_, target, &why)) << why;
        finger = &demo.engine.Get<engine::Input>().Script();
    }

    // Where a picture of the play area, a panel icon or a list item shows
    // ("model/head@150,60", "choose/hood#2").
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
    // Taps the button as a child would; fails the test when it cannot be pressed.
    void TapButton(const std::string& name) {
        // A page that has just opened takes presses a moment later, as a child's eye settles on it.
        auto at = Button(name);
        for (int i = 0; i < 60 && !at; ++i) {
            demo.Step(1.0 / 60);
            at = Button(name);
        }
        ASSERT_TRUE(at.has_value()) << "no button \"" << name << "\" on top to press";
        Tap(*at);
    }
    // Taps a picture, icon or list item where it shows; fails the test when it is not on screen.
    void TapOn(const std::string& place) {
        const salon::ScreenTarget target = salon::FindInPlay(demo.engine, place);
        ASSERT_NE(target.object, nullptr) << "\"" << place << "\" is not on screen";
        Tap(target.centre);
    }
    // What a list answered to one touch.
    struct Answer {
        int clicked = 0, dragged = 0, locked = 0;
        bool scrolled = false;
        bool TookItOut() const { return clicked + dragged + locked == 1 && !scrolled; }
    };
    // Item `item` of `list` pulled 150 px out of it through the real event system, `degrees`
    // off the straight line from the list towards her (the middle of the screen), and let go.
    Answer Pull(ScrollView& list, int item, float degrees) {
        Answer answer;
        const auto tokenClick = list.OnItemClicked.Add([&answer](int, int) { ++answer.clicked; });
        const auto tokenDrag = list.OnItemBeginDrag.Add([&answer](int, engine::Vec3, int) { ++answer.dragged; });
        const auto tokenLock = list.OnTriggerLock.Add([&answer](ScrollView*, int, int) { ++answer.locked; });
        ScrollItem* shown = list.GetItem(item);
        EXPECT_NE(shown, nullptr);
        if (shown == nullptr) return answer;
        const auto centre = [shown] {
            const auto corners = engine::ui::RectTransform::On(shown->LaidOut()).GetWorldCorners();
            const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(shown->LaidOut());
            const engine::Vec2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
            return engine::Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2};
        };
        const engine::Vec2 from = centre();
        const auto contentAt = [&list] {
            const engine::ui::RectTransform* content = list.content.Get();
            return content != nullptr ? content->GetAnchoredPosition() : engine::Vec2{};
        };
        const engine::Vec2 contentBefore = contentAt();
        const engine::Vec2 middle = engine::ui::Canvas::Of(list.Object())->ScreenSize() * 0.5f;
        // Straight out across the list, towards her; then turned along the list by `degrees`.
        const bool across = list.horizontal && !list.vertical;
        const engine::Vec2 out = across ? engine::Vec2{0, middle.y > from.y ? 1.0f : -1.0f}
                                        : engine::Vec2{middle.x > from.x ? 1.0f : -1.0f, 0};
        const engine::Vec2 along = across ? engine::Vec2{1, 0} : engine::Vec2{0, 1};
        const float r = degrees * 3.14159265f / 180;
        const engine::Vec2 to = from + (out * std::cos(r) + along * std::sin(r)) * 150.0f;
        finger->Press(from).Hold(4).MoveTo(to, 12).Hold(4).Release();
        Play();
        demo.Step(1.0 / 60);
        answer.scrolled = (contentAt() - contentBefore).Length() > 2;
        list.OnItemClicked.Remove(tokenClick);
        list.OnItemBeginDrag.Remove(tokenDrag);
        list.OnTriggerLock.Remove(tokenLock);
        demo.Step(0.5);
        return answer;
    }

    // The list at `listPath` in the panel, once the autoplay's steps before `upTo` have brought
    // it: its item pulled out at 45° and at 30° off the way to her comes out each time (a
    // list that went with the first pull is brought back by a new visit).
    void PullsTakeItOut(const std::string& upTo, const std::string& listPath, int item) {
        bool reached = false;
        for (float degrees : {45.0f, 30.0f}) {
            SCOPED_TRACE(listPath + " at " + std::to_string(static_cast<int>(degrees)) + " degrees");
            auto shownList = [&]() -> ScrollView* {
                engine::SceneObject* object = Panel() != nullptr ? InPanel(listPath) : nullptr;
                return Shown(object) ? object->GetComponent<ScrollView>() : nullptr;
            };
            if (!reached || shownList() == nullptr) {
                if (reached) Enter(scene_);
                PlayUpTo(upTo);
                reached = true;
            }
            ScrollView* list = shownList();
            ASSERT_NE(list, nullptr) << "the list does not show";
            const Answer answer = Pull(*list, item, degrees);
            EXPECT_TRUE(answer.TookItOut()) << "tapped " << answer.clicked << ", dragged " << answer.dragged
                                            << ", locked " << answer.locked << (answer.scrolled ? ", scrolled" : "");
        }
    }

    double Now() const { return demo.engine.Time().gameTime; }
    // Lets game time run on to `time`, the finger staying as it is.
    void Until(double time) {
        while (Now() + 1e-9 < time) demo.Step(1.0 / 60);
    }
    // Lets game time run on for that many seconds.
    void Wait(double seconds) { Until(Now() + seconds); }

private:
    std::string scene_;
    std::string title_;
    std::uint64_t seed_;
    std::string program_;
};

} // namespace salon_test
