// The intro, the start page and the game choice over the game's own templates,
// run through the real engine scenes and driven by scripted taps.
#include "ContentFixture.h"

#include "ads/AdsComponents.h"
#include "ads/GameManager.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/PluginManagerAD.h"
#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "engine/anim/AnimComponents.h"
#include "engine/content/ResourceStore.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "frame/EngineScenes.h"
#include "frame/GameData.h"
#include "frame/PanelComponents.h"
#include "frame/TransitionScene.h"
#include "frame/UIManager.h"
#include "base/SalonConfig.h"
#include "base/ScheduleManager.h"
#include "base/StoredTime.h"
#include "start/ChoosegameUI.h"
#include "start/StartComponents.h"
#include "start/UI_Start.h"
#include "start/UI_startAnimation.h"
#include "localization/LanguageManager.h"
#include "pages/GameSetting.h"
#include "pages/PageComponents.h"
#include "pages/ParentalGate.h"
#include "pages/UI_dailybonus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Reads the whole file as it stands; one that cannot be opened gives an empty string.
std::string ReadTemplate(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every template of a content folder, by file stem.
std::vector<std::pair<std::string, std::string>> TemplatesOf(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> templates;
    // The iterator throws if the folder is missing, and it promises no order, so callers must not
    // rely on which template comes first.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SALON_TEMPLATES_DIR) + "/" + folder)) {
        if (entry.path().extension() == ".json")
            templates.emplace_back(entry.path().stem().string(), ReadTemplate(entry.path()));
    }
    return templates;
}

// The real launch, loading and game scenes over packages made from the
// game's own templates: the common pages, the start page and the game
// choice; a bare stand-in for the spa. Sprites are small blocks, the signs
// each a width of their own so the sign in use can be told by its size.
class StartPagesTest : public salon_test::ContentTest {
protected:
    // SetUp hands the address of this store to the managers; TearDown sets UIManager and
    // AudioManager back to null while the store still exists.
    ResourceStore resources{SALON_RESOURCES_DIR};
    // Null until the end of SetUp, then points into the engine's Input, so it is usable only while
    // that engine lives.
    ScriptedInput* script = nullptr;
    // Addresses the game asked to open, in order. The opener set in SetUp records them here
    // instead of starting a browser.
    std::vector<std::string> opened;

    // A small block for every sprite the folder's templates name, after the given ones.
    static std::vector<SpriteSpec> SpritesFor(const std::string& folder, std::vector<SpriteSpec> sprites) {
        // Group 1 is the sprite name. The plus sign demands at least one character, so a template
        // with an empty sprite name adds no block. Being static, the pattern is compiled once.
        static const std::regex named(R"re("sprite"\s*:\s*"([^"]+)")re");
        for (const auto& [name, json] : TemplatesOf(folder)) {
            for (std::sregex_iterator it(json.begin(), json.end(), named), end; it != end; ++it) {
                const std::string sprite = (*it)[1];
                // Names already in the list are skipped: sprites passed in keep the size the
                // caller chose, and one used by several templates is added a single time.
                const bool known =
                    std::any_of(sprites.begin(), sprites.end(), [&](const auto& s) { return s.name == sprite; });
                if (!known) sprites.push_back({sprite, 8, 8});
            }
        }
        return sprites;
    }

    // Widths step by 10 from 300, so index 0 gives 300 and index 3 gives 330. No two languages
    // share a width, which lets a test tell the signs apart without looking at pixels.
    static int SignWidth(size_t language) { return 300 + static_cast<int>(language) * 10; }

    // Order matters here: the configuration is reset before the base fixture starts, component
    // types are registered before any template is composed, and the packages and their scene list
    // are written before a test loads the launch scene.
    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        // Well inside the 0.3 s that the intro test waits before it uses googleads.
        SalonConfig::Current().adLoadDelay = 0.1;
        ContentTest::SetUp();
        auto& registry = ComponentRegistry::Instance();
        RegisterRenderComponents(registry);
        ui::RegisterUiComponents(registry);
        RegisterAnimComponents(registry);
        RegisterAdsComponents(registry);
        RegisterPanelComponents(registry);
        RegisterPageComponents(registry);
        RegisterStartComponents(registry);
        UIManager::Configure(&resources);
        LanguageManager::Configure(&resources, "English");
        AudioManager::Configure(&resources);
        // The lambda holds this fixture's address, so TearDown has to replace it before the
        // fixture is gone.
        SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        // The listed sprites get their own sizes; whatever else the common templates name is
        // filled in as 8 by 8 blocks.
        WriteAtlas("Atlas/commonatlas.ab", SpritesFor("common", {{"diamond", 96, 96}, {"intro_sun", 32, 32},
                                                                 {"intro_rays", 32, 32}, {"spark_star", 8, 8},
                                                                 {"spark_heart", 8, 8}, {"bg_common", 16, 9}}));
        WriteTemplates("commonmockups.ab", TemplatesOf("common"));
        std::vector<SpriteSpec> signs;
        const auto languages = LanguageManager::LanguageNames();
        // The position in LanguageNames decides the width, and the tests look up the same position
        // to know which width to expect.
        for (size_t i = 0; i < languages.size(); ++i) signs.push_back({"logo_" + languages[i], SignWidth(i), 120});
        WriteAtlas("Atlas/startatlas.ab", SpritesFor("start", signs));
        WriteTemplates("startmockups.ab", TemplatesOf("start"));
        WriteAtlas("Atlas/choosegameatlas.ab", SpritesFor("choosegame", {}));
        WriteTemplates("choosegamemockups.ab", TemplatesOf("choosegame"));
        // Just enough for a game scene to open: a UI root and a Game object that carries
        // StartGame.
        WriteTemplates("spamockups.ab", {{"UI", R"({"name": "UI", "components": [{"type": "UIContainer"}]})"},
                                         {"Game", R"({"name": "Game", "components": [{"type": "StartGame"}]})"}});
        // One line per scene: its plain name, then its encoded package paths. The spa needs no
        // atlas, and makeup borrows the spa's package so that tapping it in the game choice has
        // somewhere to lead.
        WriteSceneInfor("Common " + Enc("Atlas/commonatlas.ab") + " " + Enc("commonmockups.ab") + "\n" +
                        "start " + Enc("Atlas/startatlas.ab") + " " + Enc("startmockups.ab") + "\n" +
                        "choosegame " + Enc("Atlas/choosegameatlas.ab") + " " + Enc("choosegamemockups.ab") + "\n" +
                        "spa " + Enc("spamockups.ab") + "\n" + "makeup " + Enc("spamockups.ab") + "\n");
        RegisterEngineScenes(*engine, AddStartAnimation);
        script = &engine->Get<Input>().Script();
    }
    // The base fixture is taken down first, while the managers are still configured. The opener
    // and the configuration are then put back, so that a changed value such as the 0.1 s delay
    // does not leak into the next test.
    void TearDown() override {
        ContentTest::TearDown();
        SetUrlOpener({});
        UIManager::Configure(nullptr);
        AudioManager::Configure(nullptr);
        SalonConfig::Current() = SalonConfig{};
    }

    KeyValueStore& Store() { return Platform::Get().Store(); }
    // Dereferences without a check, so the manager must already exist; the tests call this after
    // loading the launch scene.
    ResourcesManager& Manager() { return *ResourcesManager::Instance(); }
    SceneObject* Find(const std::string& path) { return engine->FindObject(path); }

    // Steps frames until the test holds, at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F test, double seconds) {
        // One second is 60 steps. The test runs before each step and once more for the return
        // value, so a test with side effects runs twice on the frame where it succeeds.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !test(); ++i) Step();
        return test();
    }

    // The intro plays, then the start page is composed.
    UI_Start& OpenStartPage() {
        engine->LoadScene(kLaunchScene);
        // The limit of 4.5 s leaves a second beyond the 3.5 s the intro lasts. An EXPECT is used
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(StepUntil([this] { return engine->FindComponent<UI_Start>() != nullptr; }, 4.5));
        Step(2);
        return *engine->FindComponent<UI_Start>();
    }
    UI_Start& ReturnToStartPage() {
        // Meant for a moment when no start page exists: the search below would otherwise find the
        // old one at once and not wait for the new.
        Manager().ChangeScene("start", false, false);
        EXPECT_TRUE(StepUntil([this] { return engine->FindComponent<UI_Start>() != nullptr; }, 1));
        Step(2);
        return *engine->FindComponent<UI_Start>();
    }
    // From the start page straight to the game choice.
    ChoosegameUI& OpenGameChoice() {
        // Goes around the play button, so the first-game key stays unwritten. A single step
        // follows the page's arrival, which lets callers time the one-second bonus delay from
        // here.
        OpenStartPage();
        Manager().ChangeScene("choosegame", false, false);
        EXPECT_TRUE(StepUntil([this] { return engine->FindComponent<ChoosegameUI>() != nullptr; }, 1));
        Step();
        return *engine->FindComponent<ChoosegameUI>();
    }

    // Presses the middle of an object's rectangle on the screen.
    void TapOn(const std::string& path) {
        SceneObject* object = Find(path);
        // A failed ASSERT leaves this helper and not the calling test, which carries on with the
        // failure recorded.
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        // A page that has just opened takes presses a moment later, as a child's eye settles on it.
        for (int i = 0; i < 60 && ui::PressesHeld(*object); ++i) Step();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle whatever the pivot:
        // (100, 40) and (300, 100) give (200, 70).
        const auto corners = ui::RectTransform::On(*object).GetWorldCorners();
        const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
        script->Tap(ui::Canvas::Of(*object)->WorldToScreen(middle));
        // Four frames let the tap be handled, so callers can check its effect straight away.
        Step(4);
    }
    Vec2 ScreenSizeOf(const std::string& path) {
        SceneObject* object = Find(path);
        // A missing object gives a default size, so a caller's minimum-size check reports it
        // instead of crashing.
        if (object == nullptr) return {};
        const auto corners = ui::RectTransform::On(*object).GetWorldCorners();
        const ui::Canvas* canvas = ui::Canvas::Of(*object);
        const Vec2 low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
        return {high.x - low.x, high.y - low.y};
    }
    std::string TextOf(const std::string& path) {
        SceneObject* object = Find(path);
        auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
        return text != nullptr ? text->text : "(no text at " + path + ")";
    }
    std::string FontOf(const std::string& path) {
        SceneObject* object = Find(path);
        auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
        return text != nullptr ? text->font : "";
    }
    // Read from the layout in canvas units, not in screen pixels, so it can be compared directly
    // with SignWidth.
    float SignWidthShown() { return ui::RectTransform::On(*Find("Canvas/UI/sign")).SizeDelta().x; }
    std::string CurrentFont() { return LanguageManager::Instance().GetFont()->Pattern(); }
    // The bonus hangs directly under the Canvas, beside the page's UI, whereas the settings page
    // and the gate open inside it.
    bool DailyBonusShown() { return Find("Canvas/dailybonus") != nullptr; }
    // Counts the audio object's children by name, leaving out those already marked destroyed but
    // still listed. The name is matched as a part, so a longer effect name beginning the same way
    // would count too. Without an audio object the answer is 0.
    int PlayingEffects(const std::string& name) {
        SceneObject* audio = Find(AudioManager::kObjectName);
        int count = 0;
        for (size_t i = 0; audio != nullptr && i < audio->ChildCount(); ++i) {
            const SceneObject* child = audio->Child(i);
            count += !child->IsDestroyed() && child->Name().find("Sound/Effect/" + name) != std::string::npos;
        }
        return count;
    }
};

// Follows the intro by the clock: 0.3 s, then 0.45 s with the banner still up, 0.55 s with it
// gone, and 3.45 s, just short of the change of scene. Each check sits close to its moment, so
// altering one wait shifts all the later ones.
TEST_F(StartPagesTest, TheIntroHidesTheBannerThenOpensTheStartPageWithoutTheLoadingScreen) {
    engine->LoadScene(kLaunchScene);
    Step();
    PluginManagerAD* ads = PluginManagerAD::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(engine->FindComponent<UI_startAnimation>(), nullptr);
    StepSeconds(0.3);
    // googleads is filled in some time after launch, so it is checked before the banner is shown
    // through it.
    ASSERT_NE(ads->googleads.Get(), nullptr);
    ads->googleads->ShowBanner(); // an advert shown over the intro
    StepSeconds(0.15);
    EXPECT_TRUE(ads->googleads->isShowBanner) << "hidden too early";
    StepSeconds(0.1);
    EXPECT_FALSE(ads->googleads->isShowBanner) << "hidden at 0.5 s";

    StepSeconds(2.9);
    EXPECT_EQ(engine->ActiveScene().Name(), kLaunchScene) << "the start waits for 3.5 s";
    EXPECT_EQ(Manager().LoadingAhead(), "start") << "its packages load during the intro";
    EXPECT_FALSE(Manager().textureMap.Entries().empty()) << "they are in by now";
    // The intro's own run and laugh may still ring; each plays once as it goes.
    for (const char* own : {"loading", "boy_laugh"})
        if (PlayingEffects(own) == 0) AudioPlayer::Instance().PlaySound(own);
    // An effect that is not the intro's own, played to prove that leaving the intro stops its
    // sounds by name and not everything that rings.
    AudioPlayer::Instance().PlaySound("jem");
    Step();
    ASSERT_EQ(PlayingEffects("loading"), 1);
    ASSERT_EQ(PlayingEffects("boy_laugh"), 1);

    std::vector<std::string> scenes;
    // Records the scene at each check. The successful check runs twice inside StepUntil, so the
    // limit of 7 entries means the page was found by the sixth check, after at most five steps.
    ASSERT_TRUE(StepUntil([&] {
        scenes.push_back(engine->ActiveScene().Name());
        return engine->FindComponent<UI_Start>() != nullptr;
    }, 1));
    // Waiting for its packages at 3.5 s, it came in the tenth frame.
    EXPECT_LE(scenes.size(), 7u) << "the start page comes without waiting for its packages at 3.5 s";
    EXPECT_EQ(Manager().nextSceneName, "start");
    EXPECT_FALSE(Manager().withTransitionScene);
    // Looks at each recorded frame, since a loading screen shown for a single frame would be
    // missed by checking the end alone.
    for (const std::string& scene : scenes) EXPECT_NE(scene, "TransitionScene");
    EXPECT_EQ(ResourcesManager::Instance(), &Manager()) << "the managers outlive the launch scene";
    EXPECT_NE(PluginManagerAD::Instance(), nullptr);

    for (const char* sound : UI_startAnimation::kSounds) EXPECT_EQ(PlayingEffects(sound), 0) << sound;
    EXPECT_EQ(PlayingEffects("jem"), 1) << "only the intro's sounds stop";
}

TEST_F(StartPagesTest, TheStartPageShowsTheSignAndTheRatingTextOfTheLanguage) {
    OpenStartPage();
    // Index 0 is right as long as LanguageNames lists English first, the language that SetUp
    // configures.
    EXPECT_EQ(SignWidthShown(), SignWidth(0)) << "logo_English at its own size";
    EXPECT_EQ(TextOf("Canvas/UI/EvaluteBtn/txt"), LanguageManager::Instance().GetTargetStr("Rate Us"));
    EXPECT_EQ(FontOf("Canvas/UI/EvaluteBtn/txt"), CurrentFont());
    for (const char* button : {"PlayBtn", "ParentBtn", "EvaluteBtn"}) {
        // Measured on the screen after canvas scaling, because what counts is the area a finger
        // can hit.
        const Vec2 size = ScreenSizeOf(std::string("Canvas/UI/") + button);
        EXPECT_GE(size.x, 64) << button;
        EXPECT_GE(size.y, 64) << button;
    }
}

// The stored first-game key decides where the play button leads. The first press writes 1 and goes
// to the spa; the second finds the 1 and goes to the game choice, leaving the value alone.
TEST_F(StartPagesTest, TheFirstPlayGoesToTheSpaAndEveryLaterOneToTheGameChoice) {
    OpenStartPage();
    TapOn("Canvas/UI/PlayBtn");
    EXPECT_EQ(Store().GetInt(UI_Start::kFirstGameKey), 1);
    EXPECT_EQ(Manager().nextSceneName, "spa");
    EXPECT_TRUE(Manager().withTransitionScene);
    EXPECT_EQ(engine->ActiveScene().Name(), "TransitionScene");

    // The loading screen needs time of its own, hence 8 s here against 1 s for the direct changes
    // of scene.
    ASSERT_TRUE(StepUntil([this] { return engine->ActiveScene().Name() == "GameScene"; }, 8));
    ReturnToStartPage();
    TapOn("Canvas/UI/PlayBtn");
    EXPECT_EQ(Manager().nextSceneName, "choosegame");
    EXPECT_EQ(engine->ActiveScene().Name(), "TransitionScene");
    EXPECT_TRUE(StepUntil([this] { return engine->FindComponent<ChoosegameUI>() != nullptr; }, 8))
        << "the loading screen leads on to the game choice";
    EXPECT_EQ(Store().GetInt(UI_Start::kFirstGameKey), 1);
}

// The event is invoked by hand in place of a tap in the language list, which checks the link
// between the settings page and the start page by itself.
TEST_F(StartPagesTest, ALanguageChosenOnTheSettingsPageRedrawsTheStartPageAtOnce) {
    OpenStartPage();
    TapOn("Canvas/UI/ParentBtn");
    SceneObject* page = Find("Canvas/UI/GameSetting");
    ASSERT_NE(page, nullptr) << "the settings page opens under the start page";
    GameSetting* setting = page->GetComponent<GameSetting>();
    ASSERT_NE(setting, nullptr);

    const auto languages = LanguageManager::LanguageNames();
    for (const std::string language : {"Russian", "ChineseSimplified", "English"}) {
        // The language must be set before the event fires, since the redraw takes sign, text and
        // font from the LanguageManager's current state.
        LanguageManager::Instance().setLangeuage(language);
        setting->onLanguageChanged.Invoke();
        const size_t index = std::find(languages.begin(), languages.end(), language) - languages.begin();
        EXPECT_EQ(SignWidthShown(), SignWidth(index)) << language;
        EXPECT_EQ(TextOf("Canvas/UI/EvaluteBtn/txt"), LanguageManager::Instance().GetTargetStr("Rate Us")) << language;
        EXPECT_EQ(FontOf("Canvas/UI/EvaluteBtn/txt"), CurrentFont()) << language;
    }
    // The comparisons above would also pass if both sides were empty, so the text itself is
    // checked once.
    EXPECT_NE(TextOf("Canvas/UI/EvaluteBtn/txt"), "");
}

TEST_F(StartPagesTest, RatingWithoutTheGrownUpFlagOpensTheStorePageAtOnce) {
    UI_Start& start = OpenStartPage();
    // Set after the start page has opened, when the GameManager exists, and before the tap that
    // reads it.
    GameManager::Instance()->isChild = false;
    TapOn("Canvas/UI/EvaluteBtn");
    ASSERT_EQ(opened.size(), 1u);
    // The address must carry the configured bundle id, so that the store shows this game's page.
    EXPECT_NE(opened[0].find("id=" + SalonConfig::Current().bundleID), std::string::npos) << opened[0];
    EXPECT_EQ(Find("Canvas/UI/ParentalGate"), nullptr);
    EXPECT_FALSE(start.parentalgate);
}

// Without a GameManager the settings file still holds the grown-up flag: fail closed.
TEST_F(StartPagesTest, RatingWithoutAGameManagerStillWaitsForTheGate) {
    UI_Start& start = OpenStartPage();
    // The step after Destroy lets the removal finish; the assertion below makes sure the tap
    // really happens without a manager.
    engine::Destroy(&GameManager::Instance()->Object());
    Step();
    ASSERT_EQ(GameManager::Instance(), nullptr);
    // A precondition: the fresh configuration from SetUp has the flag on, and it is what the
    // rating button falls back to.
    ASSERT_TRUE(SalonConfig::Current().isChild);
    TapOn("Canvas/UI/EvaluteBtn");
    EXPECT_TRUE(opened.empty()) << "the store does not open before a grown-up answers";
    EXPECT_NE(Find("Canvas/UI/ParentalGate"), nullptr);
    EXPECT_TRUE(start.parentalgate);
}

// One answer at the gate and the number of store pages it should open. PrintTo makes gtest show
// the name in place of raw bytes.
struct GateAnswer {
    const char* name;
    bool agree;
    size_t pagesOpened;
    friend void PrintTo(const GateAnswer& a, std::ostream* out) { *out << a.name; }
};

class RatingBehindTheGate : public StartPagesTest, public testing::WithParamInterface<GateAnswer> {};

TEST_P(RatingBehindTheGate, TheGateOpensUnderThePanelAndGoesAwayAfterEitherAnswer) {
    UI_Start& start = OpenStartPage();
    GameManager::Instance()->isChild = true;
    TapOn("Canvas/UI/EvaluteBtn");
    EXPECT_TRUE(opened.empty()) << "nothing opens before the grown-up answers";
    SceneObject* gateObject = Find("Canvas/UI/ParentalGate");
    ASSERT_NE(gateObject, nullptr) << "the gate opens under the start page";
    ParentalGate* gate = gateObject->GetComponent<ParentalGate>();
    // The start page keeps a handle to the gate it opened. The handle must name this very object
    // now and read as empty once the gate is gone.
    ASSERT_EQ(start.parentalgate.Get(), gate);

    // A grown-up's year, checked: only a passed check may open a link.
    gate->date = "1990";
    // Agreeing goes through the real check with the year set above; refusing fires the gate's own
    // event directly.
    if (GetParam().agree) gate->CheckBtnClick(nullptr);
    else gate->onParentNotAgree.Invoke();
    Step();
    EXPECT_EQ(Find("Canvas/UI/ParentalGate"), nullptr);
    EXPECT_FALSE(start.parentalgate);
    EXPECT_EQ(opened.size(), GetParam().pagesOpened);

    // A second press asks again.
    TapOn("Canvas/UI/EvaluteBtn");
    // An earlier pass is not remembered: the gate stands again, and the count of opened pages has
    // not moved since the first answer.
    ASSERT_NE(Find("Canvas/UI/ParentalGate"), nullptr);
    EXPECT_EQ(opened.size(), GetParam().pagesOpened);
}

INSTANTIATE_TEST_SUITE_P(Answers, RatingBehindTheGate,
                         testing::Values(GateAnswer{"Agree", true, 1}, GateAnswer{"Refuse", false, 0}),
                         [](const testing::TestParamInfo<GateAnswer>& p) { return std::string(p.param.name); });

TEST_F(StartPagesTest, TheGameChoiceNamesItsGamesAndOpensTheTappedOne) {
    // Done before the page opens, so that the counter shows it from the start. Expecting exactly
    // 42 relies on a new store holding no diamonds.
    GameData::Instance().ChangeDiamondNum(42);
    ChoosegameUI& page = OpenGameChoice();
    ASSERT_NE(page.diamondTxt.Get(), nullptr);
    EXPECT_EQ(page.diamondTxt->text, "42");
    // Button name and text key are paired because they can differ: the cutgame button is labelled
    // from the key hairstyle.
    const std::pair<const char*, const char*> labels[] = {
        {"spa", "spa"}, {"cutgame", "hairstyle"}, {"dressup", "dressup"}, {"makeup", "makeup"}};
    for (const auto& [button, key] : labels) {
        const std::string path = std::string("Canvas/UI/") + button;
        EXPECT_EQ(TextOf(path + "/txt"), LanguageManager::Instance().GetTargetStr(key)) << button;
        EXPECT_EQ(FontOf(path + "/txt"), CurrentFont()) << button;
        EXPECT_GE(ScreenSizeOf(path).x, 200) << button;
    }
    EXPECT_GE(ScreenSizeOf("Canvas/UI/QuitBtn").x, 64);

    // The makeup scene was listed in SetUp with the spa's small package, so this tap has a real
    // target.
    TapOn("Canvas/UI/makeup");
    EXPECT_EQ(Manager().nextSceneName, "makeup");
    EXPECT_TRUE(Manager().withTransitionScene);
    EXPECT_EQ(engine->ActiveScene().Name(), "TransitionScene");
}

class BackFromTheGameChoice : public StartPagesTest, public testing::WithParamInterface<bool> {};

TEST_P(BackFromTheGameChoice, ReturnsToTheStartPageWithAnAdvertOnlyWhenInterstitialsAreOn) {
    OpenGameChoice();
    // The switch is thrown before the tap because the quit button decides about the advert at that
    // moment.
    GameManager::Instance()->isshowCSJ = GetParam();
    TapOn("Canvas/UI/QuitBtn");
    EXPECT_EQ(Manager().nextSceneName, "start");
    EXPECT_TRUE(Manager().withTransitionScene);
    EXPECT_EQ(TransitionScene::withAds, GetParam());
    EXPECT_EQ(engine->ActiveScene().Name(), "TransitionScene");
    // With the advert off the test follows the loading screen to the start page; with it on, the
    // check ends at the loading screen and its withAds flag.
    if (!GetParam()) {
        EXPECT_TRUE(StepUntil([this] { return engine->FindComponent<UI_Start>() != nullptr; }, 8));
    }
}

INSTANTIATE_TEST_SUITE_P(InterstitialSwitch, BackFromTheGameChoice, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

// One stored state and the time of day at which it is read. The stored time is worked out
// backwards from hourNow.
struct DailyCase {
    const char* name;
    double hoursAgo; // < 0: nothing stored
    int hourNow;
    bool shown;
    friend void PrintTo(const DailyCase& c, std::ostream* out) { *out << c.name; }
};

class DailyBonusCheck : public StartPagesTest, public testing::WithParamInterface<DailyCase> {};

TEST_P(DailyBonusCheck, OpensOneSecondAfterTheGameChoiceWhenADayHasPassed) {
    // Afternoon and small hours are where a 12-hour stored time reads back 12 hours off.
    clock.SetNow({2026, 3, 14, GetParam().hourNow, 30, 0, 0});
    if (GetParam().hoursAgo >= 0) {
        Store().SetString(ChoosegameUI::kDailyBonusTimeKey,
                          StoredTime::Format(clock.Now().AddSeconds(-GetParam().hoursAgo * 3600)));
        // The day goes in together with the time. The two cases with nothing stored leave both
        // keys unset, as on a first visit.
        Store().SetInt(UI_dailybonus::kDayKey, 2);
    }
    OpenGameChoice();
    // 0.8 s and then 1.1 s in all stand on either side of the one-second delay, so the first check
    // fails if the bonus comes early and the second if it comes late.
    StepSeconds(0.8);
    EXPECT_FALSE(DailyBonusShown()) << "not before 1 s";
    StepSeconds(0.3);
    EXPECT_EQ(DailyBonusShown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Stored, DailyBonusCheck,
                         testing::Values(DailyCase{"Nothing", -1, 15, true},
                                         DailyCase{"NothingAfterMidnight", -1, 0, true},
                                         DailyCase{"TwentyThreeHoursAgo", 23, 15, false},
                                         DailyCase{"TwentyFiveHoursAgo", 25, 15, true},
                                         DailyCase{"TwelveHoursAgo", 12, 15, false},
                                         DailyCase{"TwentyThreeHoursAgoAfterMidnight", 23, 0, false}),
                         [](const testing::TestParamInfo<DailyCase>& p) { return std::string(p.param.name); });

TEST_F(StartPagesTest, AnUnreadableStoredTimeLetsTheBonusCome) {
    // A value that cannot be parsed counts as no value; otherwise a damaged entry could keep the
    // bonus away for good.
    Store().SetString(ChoosegameUI::kDailyBonusTimeKey, "yesterday");
    OpenGameChoice();
    StepSeconds(1.1);
    EXPECT_TRUE(DailyBonusShown());
}

// The page is left after about 0.5 s, then 2 s more go by. Both the bonus check at 1 s and the
// extra run at 1.5 s would have fallen due by then, so their absence shows a cancellation and not
// a short wait.
TEST_F(StartPagesTest, LeavingTheGameChoiceWithinASecondCancelsTheCheck) {
    OpenGameChoice();
    int otherRuns = 0;
    // A run that has nothing to do with the page, to show that leaving clears the whole schedule
    // and not just the page's own entry.
    ScheduleManager::Schedule([&otherRuns] { ++otherRuns; }, 1.5, false, 1);
    StepSeconds(0.5);
    TapOn("Canvas/UI/QuitBtn");
    StepSeconds(2);
    EXPECT_FALSE(DailyBonusShown());
    // A path without the Canvas, in case the bonus was created at the top level after its page had
    // gone.
    EXPECT_EQ(Find("dailybonus"), nullptr) << "nor anywhere else";
    EXPECT_EQ(otherRuns, 0) << "every pending run is cancelled with the page";
}

// Separates the stored amount from the shown one: the store grows at the tap, the counter when the
// flying diamonds land.
TEST_F(StartPagesTest, AClaimedBonusIsStoredAndFliesToTheCounter) {
    GameData::Instance().ChangeDiamondNum(5);
    ChoosegameUI& page = OpenGameChoice();
    StepSeconds(1.1);
    ASSERT_TRUE(DailyBonusShown());
    auto* daily = Find("Canvas/dailybonus")->GetComponent<UI_dailybonus>();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->ReceiveAction) << "the game choice listens for the grant";
    // Worked out before the tap, since claiming may change the day or remove the page this pointer
    // leads to.
    const int prize = UI_dailybonus::ClaimAmount(daily->currentDay);
    ASSERT_GT(prize, 0);

    TapOn("Canvas/dailybonus/" + std::to_string(daily->currentDay));
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 5 + prize) << "stored once, at once";
    // Just four frames after the tap the label must still show the old amount; updating it
    // together with the store would spoil the flight.
    EXPECT_EQ(page.diamondTxt->text, "5") << "the counter waits for the diamonds to land";
    StepSeconds(2.5);
    EXPECT_EQ(page.diamondTxt->text, std::to_string(5 + prize));
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 5 + prize);
}

// One long walk through stacked pages. Each back press must close the page on top and leave the
// one beneath, and where the top page has no close button nothing may happen.
TEST_F(StartPagesTest, TheBackKeyDoesWhatTheTopmostPagesCloseButtonDoes) {
    const auto back = [this] {
        script->Back();
        Step(4);
    };
    // Being found is not enough: the language list stays in the tree when closed and is merely
    // switched off.
    const auto shown = [this](const std::string& path) {
        SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    };
    OpenStartPage();
    back();
    EXPECT_NE(engine->FindComponent<UI_Start>(), nullptr) << "the start page has no close button: nothing happens";
    EXPECT_EQ(Manager().nextSceneName, "start");

    TapOn("Canvas/UI/ParentBtn");
    ASSERT_NE(Find("Canvas/UI/GameSetting"), nullptr);
    TapOn("Canvas/UI/GameSetting/setting/setting/btn_chooselanguage");
    ASSERT_TRUE(shown("Canvas/UI/GameSetting/setting/setting/chooseLanguage"));
    back();
    // Two presses are needed here, the first for the list and the second for the settings page,
    // which gets a second to go away.
    ASSERT_NE(Find("Canvas/UI/GameSetting"), nullptr) << "the language list lies on top and closes first";
    EXPECT_FALSE(shown("Canvas/UI/GameSetting/setting/setting/chooseLanguage"));
    back();
    StepSeconds(1);
    EXPECT_EQ(Find("Canvas/UI/GameSetting"), nullptr);

    // With the flag on, the rating button and later the rating page's yes button both lead to the
    // gate and not straight to the store.
    GameManager::Instance()->isChild = true;
    TapOn("Canvas/UI/EvaluteBtn");
    ASSERT_NE(Find("Canvas/UI/ParentalGate"), nullptr);
    back();
    EXPECT_EQ(Find("Canvas/UI/ParentalGate"), nullptr);
    SceneObject* rating = UIManager::Instance().ShowEvalute(Find("Canvas"));
    ASSERT_NE(rating, nullptr);
    // Copied now, because the object may be gone once the page has closed; later checks look it up
    // again by path.
    const std::string ratingPath = rating->Path();
    Step(2);
    TapOn(ratingPath + "/bg/bg_yes");
    // Searches the whole engine instead of a fixed path, since this gate is opened from the rating
    // page and not from the start page.
    const auto gateShown = [this] {
        auto* gate = engine->FindComponent<ParentalGate>();
        return gate != nullptr && !gate->Object().IsDestroyed() && gate->Object().ActiveInHierarchy();
    };
    ASSERT_TRUE(gateShown());
    back();
    EXPECT_FALSE(gateShown()) << "the gate lies over the rating page and closes first";
    EXPECT_TRUE(shown(ratingPath));
    back();
    StepSeconds(1);
    EXPECT_FALSE(shown(ratingPath));
    // Covers both gates closed by the back key: had either been taken as a yes, an address would
    // have been recorded.
    EXPECT_TRUE(opened.empty()) << "closing is not agreeing";

    Manager().ChangeScene("choosegame", false, false);
    ASSERT_TRUE(StepUntil([this] { return engine->FindComponent<ChoosegameUI>() != nullptr; }, 1));
    StepSeconds(1.1);
    ASSERT_TRUE(DailyBonusShown());
    back();
    StepSeconds(1);
    EXPECT_TRUE(DailyBonusShown()) << "the daily bonus has no close button and covers the game choice's";
    // The target scene is unchanged, so the press did not slip through to the quit button beneath
    // the bonus.
    EXPECT_EQ(Manager().nextSceneName, "choosegame");
    auto* daily = Find("Canvas/dailybonus")->GetComponent<UI_dailybonus>();
    ASSERT_NE(daily, nullptr);
    TapOn("Canvas/dailybonus/" + std::to_string(daily->currentDay));
    // Claiming is the way out of the bonus page. Once it has gone, the same back key reaches the
    // game choice's quit button.
    ASSERT_TRUE(StepUntil([this] { return !DailyBonusShown(); }, 3));
    back();
    EXPECT_EQ(Manager().nextSceneName, "start") << "the game choice's own back button goes to the start page";
}

} // namespace
