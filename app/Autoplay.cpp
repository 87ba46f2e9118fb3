#include "app/Autoplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "frame/EngineScenes.h"
#include "frame/base/ResourcesManager.h"
#include "localization/LanguageManager.h"

#include <algorithm>

namespace salon {

using engine::SceneObject;
using engine::Vec2;

AutoplayTable GameAutoplayTable() {
    using S = AutoplayStep;
    return {
        {kLaunchScene, {S::Wait(1.2), S::Shot("launch-intro")}},
        {"start",
         {S::WaitFor("PlayBtn"), S::Wait(0.8), S::Shot("start-page"), S::Tap("ParentBtn"),
          S::WaitFor("btn_chooselanguage"), S::Wait(0.5), S::Shot("start-settings"),
          S::OtherLanguage("btn_chooselanguage"), S::Wait(0.5), S::Shot("start-settings-language"),
          S::FirstLanguage("btn_chooselanguage"), S::Wait(0.3), S::Tap("QuitBtn"), S::Wait(0.5),
          S::Tap("PlayBtn")}},
        {"choosegame",
         {S::WaitFor("spa"), S::Wait(0.5), S::Shot("choosegame-page"),
          S::TapIfShown("getBtn", 3, "choosegame-dailybonus"), S::Wait(2.5), S::Shot("choosegame-diamonds"),
          S::Tap("AlbumBtn"), S::WaitFor("Rect"), S::Wait(0.5), S::Shot("choosegame-album"), S::Tap("QuitBtn"),
          S::WaitFor("spa"), S::Tap("spa")}},
    };
}

std::string AutoplayStep::Describe() const {
    switch (kind) {
    case Kind::Tap: return "tap \"" + target + "\"";
    case Kind::TapIfShown: return "tap \"" + target + "\" if it shows up";
    case Kind::Shot: return "screenshot \"" + target + ".png\"";
    case Kind::Wait: return "wait " + std::to_string(seconds) + " s";
    case Kind::WaitFor: return "wait for \"" + target + "\"";
    case Kind::OtherLanguage: return "switch the language with \"" + target + "\"";
    case Kind::FirstLanguage: return "switch the language back with \"" + target + "\"";
    }
    return "?";
}

AutoplayPlayer::AutoplayPlayer(engine::Engine& owner, AutoplayTable steps, std::filesystem::path screenshotFolder,
                               bool afterRelaunch)
    : engine(owner), table(std::move(steps)), screenshots(std::move(screenshotFolder)), relaunched(afterRelaunch),
      input(std::make_shared<engine::ScriptedInput>()) {
    engine::Input::Get().SetSource(input);
    startLanguage = LanguageManager::Instance().GetLanguageName();
}

AutoplayPlayer::~AutoplayPlayer() {
    if (engine::Engine::CurrentOrNull() == &engine) engine::Input::Get().SetSource(nullptr);
}

std::string AutoplayPlayer::SceneOnScreen() const {
    const std::string& active = engine.ActiveScene().Name();
    if (active == kLaunchScene) return active;
    if (active != "GameScene") return {};
    const ResourcesManager* manager = ResourcesManager::Instance();
    return manager != nullptr ? manager->nextSceneName : std::string();
}

namespace {

void CollectNamed(SceneObject& object, const std::string& name, std::vector<SceneObject*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (object.Name() == name) out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectNamed(*object.Child(i), name, out);
}

bool IsSelfOrInside(const SceneObject* hit, const SceneObject& target) {
    for (const SceneObject* at = hit; at != nullptr; at = at->Parent()) {
        if (at == &target) return true;
    }
    return false;
}

} // namespace

AutoplayPlayer::Target AutoplayPlayer::FindOnTop(const std::string& name) const {
    std::vector<SceneObject*> named;
    for (engine::Scene* searched : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (size_t i = 0; i < searched->RootCount(); ++i) CollectNamed(*searched->Root(i), name, named);
    }
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    if (events == nullptr) return {};
    // A child presses what she sees: the centre must hit this button (or
    // something inside it), not a page lying over it.
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
        SceneObject& object = **it;
        engine::ui::Canvas* canvas = engine::ui::Canvas::Of(object);
        if (canvas == nullptr || object.GetComponent<engine::ui::RectTransform>() == nullptr) continue;
        const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
        const Vec2 a = canvas->WorldToScreen(corners[0]);
        const Vec2 b = canvas->WorldToScreen(corners[2]);
        const Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
        engine::ui::Widget* hit = events->Raycast(centre);
        if (hit != nullptr && IsSelfOrInside(&hit->Object(), object)) return {&object, centre};
    }
    return {};
}

AutoplayPlayer::Target AutoplayPlayer::Noticed(const std::string& name) {
    if (name != watched) {
        watched = name;
        seenFrames = 0;
    }
    Target found = FindOnTop(name);
    seenFrames = found.object != nullptr ? seenFrames + 1 : 0;
    if (seenFrames < kReactionFrames) return {};
    seenFrames = 0;
    return found;
}

bool WriteScreenshot(const std::filesystem::path& path) {
    auto shot = engine::RenderSystem::Get().CaptureScreen();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!shot || !engine::SaveTexturePng(*shot, path)) {
        engine::Log::Warning("Screenshot: could not write " + path.string());
        return false;
    }
    engine::Log::Info("Screenshot: " + path.string());
    return true;
}

bool AutoplayPlayer::TakeShot(const std::string& name) {
    if (screenshots.empty()) return true;
    const std::filesystem::path path = screenshots / (name + ".png");
    if (!WriteScreenshot(path)) {
        Fail("could not write the screenshot " + path.string());
        return false;
    }
    written.push_back(name + ".png");
    return true;
}

AutoplayPlayer::State AutoplayPlayer::Fail(std::string why) {
    state = State::Stuck;
    message = "autoplay stuck in \"" + (scene.empty() ? std::string("loading") : scene) + "\"";
    const auto steps = table.find(scene);
    if (steps != table.end() && stepIndex < steps->second.size()) {
        message += " at step " + std::to_string(stepIndex + 1) + " (" + steps->second[stepIndex].Describe() + ")";
    }
    message += ": " + why;
    // What the screen showed when the player gave up.
    if (!screenshots.empty()) WriteScreenshot(screenshots / ((scene.empty() ? "loading" : scene) + "-stuck.png"));
    return state;
}

bool AutoplayPlayer::TapLanguage(const std::string& chooser, const std::string& language, double elapsed) {
    // Open the chooser, then tap the language's button once the chooser shows it.
    if (subStep == 0) {
        Target button = Noticed(chooser);
        if (button.object == nullptr) return false;
        input->Tap(button.centre);
        subStep = 1;
        return false;
    }
    Target choice = Noticed(language);
    if (choice.object == nullptr) {
        if (elapsed > kStepTimeout) Fail("no button \"" + language + "\" on screen");
        return false;
    }
    input->Tap(choice.centre);
    return true;
}

bool AutoplayPlayer::DoStep(const AutoplayStep& step, double elapsed) {
    using Kind = AutoplayStep::Kind;
    switch (step.kind) {
    case Kind::Wait: return elapsed >= step.seconds;
    case Kind::Shot: return TakeShot(step.target);
    case Kind::WaitFor: return Noticed(step.target).object != nullptr;
    case Kind::Tap:
    case Kind::TapIfShown: {
        Target button = Noticed(step.target);
        if (button.object == nullptr) return step.kind == Kind::TapIfShown && elapsed >= step.seconds;
        if (!step.shotBefore.empty() && !TakeShot(step.shotBefore)) return false;
        input->Tap(button.centre);
        return true;
    }
    case Kind::OtherLanguage: {
        const std::string current = LanguageManager::Instance().GetLanguageName();
        // A script far from Latin shows best that every text followed.
        const std::string other = current != "Japanese" ? "Japanese" : "Russian";
        return TapLanguage(step.target, other, elapsed);
    }
    case Kind::FirstLanguage: {
        const std::string back = LanguageManager::IsKnownLanguage(startLanguage) ? startLanguage : "English";
        return TapLanguage(step.target, back, elapsed);
    }
    }
    return true;
}

AutoplayPlayer::State AutoplayPlayer::Update() {
    if (state != State::Playing) return state;
    const double now = engine.Time().unscaledTime;
    const std::string onScreen = SceneOnScreen();

    if (!onScreen.empty() && onScreen != scene) {
        const bool firstGame = played.size() == 2 && played[0] == kLaunchScene && played[1] == "start";
        scene = onScreen;
        stepIndex = 0;
        subStep = 0;
        stepStart = now;
        if (table.count(scene) == 0) {
            if (firstGame && !relaunched) {
                state = State::Relaunch;
                message = "the first game goes to \"" + scene +
                          "\", which the player cannot play yet; starting the game again";
            } else {
                state = State::Unplayable;
                message = "autoplay: the game went on to the scene \"" + scene +
                          "\", which the player cannot play yet";
            }
            return state;
        }
        played.push_back(scene);
        engine::Log::Info("autoplay: playing \"" + scene + "\"");
    }
    if (scene.empty()) {
        if (now - stepStart > kStepTimeout) return Fail("no game scene came on screen");
        return state;
    }
    // Let a tap finish (press, hold, release) and its answer settle before looking again.
    if (!input->IsIdle()) {
        settleFrames = 2;
        return state;
    }
    if (settleFrames > 0) {
        --settleFrames;
        return state;
    }
    const std::vector<AutoplayStep>& steps = table.at(scene);
    if (stepIndex >= steps.size()) {
        if (now - stepStart > kStepTimeout) return Fail("the steps are done but the game stays in this scene");
        return state;
    }
    const double elapsed = now - stepStart;
    if (DoStep(steps[stepIndex], elapsed)) {
        ++stepIndex;
        subStep = 0;
        watched.clear();
        stepStart = now;
    } else if (state == State::Playing && elapsed > kStepTimeout) {
        return Fail("nothing to do it with on screen after " + std::to_string(static_cast<int>(kStepTimeout)) + " s");
    }
    return state;
}

} // namespace salon
