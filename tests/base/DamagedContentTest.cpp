// Damaged or mismatched content: one line naming the file and the fault, a
// scene that cannot be composed gives way to the one before it, and content
// without which the game cannot start stops the program with the reason.
#include "ContentFixture.h"

#include "engine/content/ContentReport.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "base/GameContainer.h"
#include "base/SalonConfig.h"
#include "base/UIContainer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>

using namespace engine;

namespace {

// These are the two roots each ordinary scene gets, with one component apiece. They are well
// formed, so a scene that fails to compose does so because of what a test has damaged.
constexpr const char* kUi = R"({"name": "UI", "components": [{"type": "UIContainer"}]})";
constexpr const char* kGame = R"({"name": "Game", "components": [{"type": "StartGame"}]})";

class DamagedContentTest : public salon_test::ContentTest {
protected:
    // The configuration and the content report outlive a single test. Without these resets a
    // changed cipherKey or a recorded fault would reach the next test. They follow the base's
    // teardown, so whatever is reported during it is dropped too.
    void TearDown() override {
        ContentTest::TearDown();
        SalonConfig::Current() = SalonConfig{};
        ContentReport::Reset();
    }

    // The common packages and three scenes, each with an atlas and its own template package.
    void WriteContent() {
        // Tests call this first, then overwrite or damage what they are about, and only then call
        // Launch(). The other order would put good files back over the damage.
        WriteAtlas("Atlas/commonatlas.ab", {{"star", 4, 4}, {"diamond", 6, 6}});
        WriteTemplates("commonmockups.ab", {{"txt", R"({"name": "txt"})"}});
        // A line of the scene list is a scene name, its enciphered atlas path and its enciphered
        // template path, parted by spaces. The loop below adds one such line per scene after the
        // Common one.
        std::string lines = "Common " + Enc("Atlas/commonatlas.ab") + " " + Enc("commonmockups.ab") + "\n";
        for (const std::string scene : {"start", "choosegame", "spa"}) {
            WriteAtlas("Atlas/" + scene + "atlas.ab", {{scene + "_bg", 8, 8}});
            WriteTemplates(scene + "mockups.ab", {{"UI", kUi}, {"Game", kGame}});
            lines += scene + " " + Enc("Atlas/" + scene + "atlas.ab") + " " + Enc(scene + "mockups.ab") + "\n";
        }
        WriteSceneInfor(lines);
    }

    // Gives empty text when nothing has been reported, so a search in it fails as an ordinary
    // expectation. Tests that expect no message compare UnusableMessage() with nullopt instead.
    std::string Unusable() const { return ContentReport::UnusableMessage().value_or(""); }

    // Goes to the scene straight away and lets it compose.
    void Show(ResourcesManager& rm, const std::string& scene) {
        rm.ChangeScene(scene, false, false);
        // The frames let the scene compose, or be given up for the one before it, before the test
        // looks at the outcome.
        Step(8);
    }
};

// The control for the tests below: undamaged content gives no content line, no damage count and no
// request to quit, so a report seen elsewhere comes from the damage done there.
TEST_F(DamagedContentTest, TheShippedShapeOfContentIsNotReported) {
    WriteContent();
    LogCapture log;
    ResourcesManager& rm = Launch();
    Show(rm, "spa");
    EXPECT_EQ(engine->ActiveScene().Name(), "GameScene");
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
    EXPECT_EQ(ContentReport::DamagedCount(), 0u);
    EXPECT_FALSE(log.Contains("Content:")) << log.Text();
    EXPECT_FALSE(engine->QuitRequested());
}

// One way for the scene list to be wrong. text is a function, so the content is made when the test
// runs and not when the cases are registered.
struct SceneListCase {
    const char* name;
    // What is written over the scene-information file; nullopt: the file is removed.
    std::function<std::optional<std::string>()> text;
    // Part of the message the program stops with; the test looks for it anywhere in the text.
    const char* says;
    const char* keyFrom = nullptr; // the settings file that gives another cipher_key
    // GoogleTest prints a failing parameter through this. Without it the struct would appear as a
    // dump of its bytes.
    friend void PrintTo(const SceneListCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedSceneList : public DamagedContentTest, public testing::WithParamInterface<SceneListCase> {};

TEST_P(DamagedSceneList, StopsTheProgramSayingWhichFileAndWhatToDo) {
    WriteContent();
    const std::filesystem::path file = Root() / "SceneInfor" / "SceneInfor.txt";
    // Truncating replaces the file WriteContent() made, and binary mode keeps the line ends and
    // the noise exactly as given.
    if (auto text = GetParam().text()) std::ofstream(file, std::ios::binary | std::ios::trunc) << *text;
    else std::filesystem::remove(file);
    // The content stays enciphered with its own key while the configuration holds another, along
    // with the file that key came from. Both are set before Launch(), which has to work with them.
    if (GetParam().keyFrom != nullptr) {
        SalonConfig::Current().cipherKey = "Abcd";
        SalonConfig::Current().cipherKeyFrom = GetParam().keyFrom;
    }
    Launch();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_NE(Unusable().find(GetParam().says), std::string::npos) << Unusable();
    // The message has to name the file that can be put right: the settings file if it supplied the
    // key, otherwise the scene list itself.
    const std::string named = GetParam().keyFrom != nullptr ? GetParam().keyFrom : file.string();
    EXPECT_NE(Unusable().find(named), std::string::npos) << Unusable();
}

// An undamaged list, for the case where only the configured key differs. It is a free function
// because the cases run it without a fixture, so it enciphers the paths itself instead of using
// Enc().
std::optional<std::string> Shipped() {
    const auto enc = [](const std::string& path) { return EncryptEntry(path, "Rwmt"); };
    return "Common " + enc("Atlas/commonatlas.ab") + " " + enc("commonmockups.ab") + "\nstart " +
           enc("Atlas/startatlas.ab") + " " + enc("startmockups.ab") + "\n";
}

// The file with two line ends is not zero bytes long, yet it counts as empty because no line names
// a scene. The last argument names each test after its case, so case names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSceneList,
    testing::Values(
        SceneListCase{"Missing", [] { return std::optional<std::string>(); },
                      "is missing; it lists the game's scenes: build the content again with scripts/build"},
        SceneListCase{"Empty", [] { return std::optional<std::string>("\n\n"); }, "is empty"},
        SceneListCase{"Garbage",
                      [] {
                          std::string noise;
                          // The noise is the same on every run and holds values from 1 to 251, so
                          // no zero byte: i = 0 gives 1, and i = 1 gives 7919 % 251 + 1 = 139. As
                          // 251 is prime, any 251 steps in a row meet every value, spaces and line
                          // ends included, so the noise also falls into lines and words.
                          for (int i = 0; i < 2000; ++i) noise += static_cast<char>((i * 7919) % 251 + 1);
                          return std::optional<std::string>(noise);
                      },
                      "has no line for the start page \"start\" (it names no content package at all)"},
        SceneListCase{"NoStartLine",
                      [] {
                          // The one line is well formed and its paths decipher, so the fault left
                          // to report is the absent start page and not the key.
                          return std::optional<std::string>("spa " + EncryptEntry("Atlas/spaatlas.ab", "Rwmt") + " " +
                                                            EncryptEntry("spamockups.ab", "Rwmt") + "\n");
                      },
                      "has no line for the start page \"start\" (the file is damaged)"},
        SceneListCase{"ContentOfAnotherKey",
                      [] {
                          // The line has the right shape and the right scene name, but its paths
                          // were enciphered with another key. The configuration still holds its
                          // default key here, so the message points to the content and not to a
                          // settings file.
                          return std::optional<std::string>("start " + EncryptEntry("Atlas/startatlas.ab", "Zzzz") +
                                                            " " + EncryptEntry("startmockups.ab", "Zzzz") + "\n");
                      },
                      "does not decipher with the shipped cipher_key; build the content again"},
        SceneListCase{"AKeyFromTheSettingsFile", Shipped,
                      "the content does not decipher with cipher_key from my.ini; the shipped key is the default",
                      "my.ini"}),
    [](const testing::TestParamInfo<SceneListCase>& p) { return std::string(p.param.name); });

// One way to spoil a package on disk. damage receives the full path of a file that has already
// been written, and says has to follow directly after that path and a colon in the log.
struct PackageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    const char* says;
    friend void PrintTo(const PackageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedPackage : public DamagedContentTest, public testing::WithParamInterface<PackageCase> {};

// A package that does not open is named with its fault; a scene whose template
// package it was goes back to the scene before it, and the start page stops the program.
TEST_P(DamagedPackage, IsNamedWithItsFaultAndTheChildIsNotLeftOnADeadScreen) {
    struct Where {
        std::string file;
        std::string scene;
        std::string goesTo; // "": the program stops
    };
    // Each row gives the package to spoil, the scene to show and the scene expected in its place.
    // spa falls back to choosegame, and choosegame to start. The last row spoils an atlas instead
    // of templates, and spa gives way just the same.
    for (const Where& where : {Where{"spamockups.ab", "spa", "choosegame"},
                               Where{"choosegamemockups.ab", "choosegame", "start"},
                               Where{"startmockups.ab", "start", ""}, Where{"Atlas/spaatlas.ab", "spa", "choosegame"}}) {
        SCOPED_TRACE(where.file);
        // Four packages are tried in one test body, so the report, the engine and the files are
        // made anew each round. Otherwise the fault or the damaged file of one round would carry
        // over into the next.
        ContentReport::Reset();
        NewEngine();
        PrepareEngine();
        WriteContent();
        GetParam().damage(Root() / where.file);
        LogCapture log;
        ResourcesManager& rm = Launch();
        Show(rm, where.scene);
        const std::string line = (Root() / where.file).string() + ": " + GetParam().says;
        if (where.goesTo.empty()) {
            EXPECT_TRUE(engine->QuitRequested());
            // The start page has no scene before it, so the message must name both the page and
            // the package that kept it from being composed, whichever way that package was
            // damaged.
            EXPECT_NE(Unusable().find("\"start\" cannot be composed"), std::string::npos) << Unusable();
            EXPECT_NE(Unusable().find("startmockups.ab"), std::string::npos) << Unusable();
        } else {
            EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
            EXPECT_EQ(rm.nextSceneName, where.goesTo);
        }
        EXPECT_NE(log.Text().find("Content: " + line), std::string::npos) << log.Text();
        size_t lines = 0;
        // Counts every place the line occurs, searching on from one character past each hit. A
        // fault logged again on a later attempt to open the package would make the count 2.
        for (size_t at = log.Text().find(line); at != std::string::npos; at = log.Text().find(line, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << "once: " << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPackage,
    testing::Values(PackageCase{"Empty", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc); },
                                "the file is empty (0 bytes)"},
                    PackageCase{"ShorterThanItsPrefix",
                                [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 20); },
                                "the file is truncated: it has 20 bytes, no more than its"},
                    PackageCase{"Truncated",
                                [](const std::filesystem::path& f) {
                                    // Only the last 10 bytes go, so the prefix stays whole and the
                                    // fault lies in what follows it. The case before cuts the file
                                    // to 20 bytes, which leaves nothing after the prefix.
                                    std::filesystem::resize_file(f, std::filesystem::file_size(f) - 10);
                                },
                                "the file is truncated or corrupt"},
                    PackageCase{"Missing", [](const std::filesystem::path& f) { std::filesystem::remove(f); },
                                "the file is missing"}),
    [](const testing::TestParamInfo<PackageCase>& p) { return std::string(p.param.name); });

// A package that opens but is wrong inside: one line names the package and
// the entry, and the scene that needs it gives way to the game choice.
class DamagedEntry;

// One way for a package to open and still be wrong inside. damage is handed the fixture so that it
// can write a replacement package. The struct and the fixture refer to each other, which is why
// the class is declared ahead of both.
struct EntryCase {
    const char* name;
    std::function<void(DamagedEntry&)> damage;
    const char* says;
    friend void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }
};

// The lambdas in the cases are not members of the fixture, so the helpers are made public here for
// them to call.
class DamagedEntry : public DamagedContentTest, public testing::WithParamInterface<EntryCase> {
public:
    using DamagedContentTest::Root;
    using DamagedContentTest::Write;
    using DamagedContentTest::WriteAtlas;
    using DamagedContentTest::WriteTemplates;
};

TEST_P(DamagedEntry, IsNamedWithItsEntryAndTheSceneGivesWay) {
    WriteContent();
    GetParam().damage(*this);
    LogCapture log;
    ResourcesManager& rm = Launch();
    Show(rm, "spa");
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
    EXPECT_EQ(rm.nextSceneName, "choosegame") << log.Text();
    const std::string& text = log.Text();
    const size_t at = text.find(GetParam().says);
    ASSERT_NE(at, std::string::npos) << text;
    // The first and the last place found being the same shows that the fault is logged once.
    EXPECT_EQ(at, text.rfind(GetParam().says)) << "once: " << text;
    // Finds the start of the line that holds the fault. If that is the first line of the log,
    // rfind() gives npos, and npos + 1 wraps round to 0, the start of the text.
    const size_t lineStart = text.rfind('\n', at) + 1;
    EXPECT_EQ(text.compare(lineStart, 9, "Content: "), 0) << "a content line: " << text.substr(lineStart, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEntry,
    testing::Values(
        EntryCase{"PictureEntryMissing",
                  [](DamagedEntry& test) {
                      engine::PackageWriter writer("spaatlas.ab");
                      engine::SpriteInfo sprite;
                      // The sprite refers to its picture by name only, so the package can be
                      // written without it. The gap shows when the sprite and the picture have to
                      // be brought together.
                      sprite.textureName = "spaatlas.ab_0";
                      sprite.width = sprite.height = 8;
                      writer.AddSprite("spa_bg", sprite); // its picture is not in the package
                      test.Write(writer, "Atlas/spaatlas.ab");
                  },
                  "package spaatlas.ab: the picture \"spaatlas.ab_0\" its sprites are cut from is missing"},
        EntryCase{"AnotherScenesPackage",
                  [](DamagedEntry& test) {
                      // A readable package under the wrong file name: the name stored inside
                      // differs from the one the path promises. Its picture is 2 x 2 pixels of
                      // four bytes, hence the 16 bytes.
                      engine::PackageWriter writer("choosegameatlas.ab");
                      writer.AddTexture("choosegameatlas.ab_0",
                                        engine::EncodePng(engine::Image{2, 2, std::vector<std::uint8_t>(16, 200)}));
                      test.Write(writer, "Atlas/spaatlas.ab");
                  },
                  "/ContentPack/Atlas/spaatlas.ab: holds the package \"choosegameatlas.ab\", not \"spaatlas.ab\""},
        EntryCase{"TemplateDoesNotParse",
                  [](DamagedEntry& test) {
                      // Cards breaks off in the middle of a key, while both roots of the scene are
                      // whole. One template that does not parse is enough for the scene to give
                      // way.
                      test.WriteTemplates("spamockups.ab",
                                          {{"UI", kUi}, {"Game", kGame}, {"Cards", R"({"name": "Cards", "chil)"}});
                  },
                  "package spamockups.ab: the template \"Cards\" does not parse"}),
    [](const testing::TestParamInfo<EntryCase>& p) { return std::string(p.param.name); });

// A page whose common template is missing or does not read hides the button
// that would open it: one line names the package, the template and what goes.
// A play root and a panel that reach their parts by path, as the play scenes do.
class PartsGame : public GameContainer {
protected:
    // Asks for parts in three ways: by a path through a parent, with a component on the object,
    // and as the object alone. The last two name the same object, so a model without a
    // SpriteRenderer fails one and meets the other.
    void OnCreated() override {
        GameContainer::OnCreated();
        parts.Need("allFun/comb");
        parts.Need<SpriteRenderer>("model");
        parts.Need("model");
    }
};
class PartsPanel : public UIContainer {
protected:
    // The panel's single need lets a message list a part of the UI root next to parts of the Game
    // root.
    void OnCreated() override {
        UIContainer::OnCreated();
        parts.Need("saveBtn");
    }
};

// Called before Launch(), so that the type names PartsGame and PartsPanel in the templates can be
// matched to these classes when a scene is composed.
void RegisterParts() {
    RegisterRenderComponents(ComponentRegistry::Instance());
    ComponentRegistry::Instance().Register<PartsGame>("PartsGame").Base<GameContainer>();
    ComponentRegistry::Instance().Register<PartsPanel>("PartsPanel").Base<UIContainer>();
}

TEST_F(DamagedContentTest, PartsAScenesTemplatesLackAreNamedTogetherAndTheSceneGivesWay) {
    RegisterParts();
    WriteContent();
    // model is there without a SpriteRenderer, and allFun has a dryer but no comb, so two of the
    // three needs of PartsGame fail. The UI root below has no saveBtn, which makes the third
    // missing part.
    const std::string game = R"({"name": "Game", "components": [{"type": "PartsGame"}],
                                 "children": [{"name": "model"}, {"name": "allFun", "children": [{"name": "dryer"}]}]})";
    WriteTemplates("spamockups.ab", {{"UI", R"({"name": "UI", "components": [{"type": "PartsPanel"}]})"}, {"Game", game}});
    LogCapture log;
    ResourcesManager& rm = Launch();
    Show(rm, "spa");
    EXPECT_EQ(rm.nextSceneName, "choosegame") << log.Text();
    // The three parts share one line, each with its full path; the panel's part is listed under
    // Canvas. The plain need for "model" is met and must not appear.
    const std::string said = "its templates have no \"Game/allFun/comb\", \"Game/model (SpriteRenderer)\", \"Canvas/UI/saveBtn\", "
                             "so the game scene \"spa\" cannot be played; going back to \"choosegame\"";
    const size_t at = log.Text().find(said);
    ASSERT_NE(at, std::string::npos) << log.Text();
    EXPECT_EQ(at, log.Text().rfind(said)) << "once: " << log.Text();
    EXPECT_EQ(log.Text().compare(log.Text().rfind('\n', at) + 1, 9, "Content: "), 0) << log.Text();
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
}

TEST_F(DamagedContentTest, PartsTheStartPageLacksStopTheProgramSinceThereIsNowhereToGoBackTo) {
    RegisterParts();
    WriteContent();
    // Only the UI root lacks something, as kGame is the ordinary root. One missing part on this
    // page is therefore enough to stop the program.
    WriteTemplates("startmockups.ab", {{"UI", R"({"name": "UI", "components": [{"type": "PartsPanel"}]})"}, {"Game", kGame}});
    Show(Launch(), "start");
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_NE(Unusable().find("startmockups.ab: its templates have no \"Canvas/UI/saveBtn\", so the game scene \"start\" "
                              "cannot be played; build the content again with scripts/build"),
              std::string::npos)
        << Unusable();
}

TEST_F(DamagedContentTest, APageThatIsNotThereIsNamedWithTheButtonThatGoes) {
    WriteContent();
    // PhotoPage is present but cut off, and shotPage is not there at all. Both count as unreadable
    // and hide their button, and the first also gets a line saying that it does not parse.
    WriteTemplates("commonmockups.ab", {{"txt", R"({"name": "txt"})"}, {"PhotoPage", R"({"name": "Photo)"}});
    LogCapture log;
    const ResourcesManager& rm = Launch();
    EXPECT_TRUE(rm.HasCommonPage("txt", "nothing goes"));
    EXPECT_FALSE(rm.HasCommonPage("PhotoPage", "the album button is hidden"));
    EXPECT_FALSE(rm.HasCommonPage("shotPage", "the camera is hidden"));
    // Asked a second time on purpose: the answer stays false, but the log line checked at the end
    // must still appear only once.
    EXPECT_FALSE(rm.HasCommonPage("shotPage", "the camera is hidden"));
    const std::string file = (Root() / "commonmockups.ab").string();
    EXPECT_NE(log.Text().find("Content: " + file + ": has no readable template \"PhotoPage\"; the album button is hidden"),
              std::string::npos)
        << log.Text();
    EXPECT_NE(log.Text().find("Content: package commonmockups.ab: the template \"PhotoPage\" does not parse"),
              std::string::npos)
        << log.Text();
    const std::string camera = "Content: " + file + ": has no readable template \"shotPage\"; the camera is hidden";
    EXPECT_NE(log.Text().find(camera), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find(camera), log.Text().rfind(camera)) << "once: " << log.Text();
}

TEST_F(DamagedContentTest, AnEmptyCommonTemplatePackageIsNamedOnceAndPagesSayWhyTheyDoNotOpen) {
    WriteContent();
    // Opening the file with trunc and writing nothing leaves it with 0 bytes, replacing the good
    // package from WriteContent().
    std::ofstream(Root() / "commonmockups.ab", std::ios::trunc);
    LogCapture log;
    ResourcesManager& rm = Launch();
    EXPECT_NE(log.Text().find("commonmockups.ab: the file is empty (0 bytes); the pages over the panels"),
              std::string::npos)
        << log.Text();
    // Five requests for the same page each give null. The list of missing things is later asked
    // for up to five entries and must hold just one, so repeated requests add nothing to it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rm.GetCommonObject("GameSetting"), nullptr);
    EXPECT_NE(log.Text().find("commonmockups.ab: could not be opened, so \"GameSetting\" cannot open"),
              std::string::npos)
        << log.Text();
    EXPECT_FALSE(log.Contains("not loaded yet")) << "it will never be";
    EXPECT_EQ(ContentReport::FirstMissing(5), (std::vector<std::string>{"template \"GameSetting\""}));
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt) << "the game can still be played";
}

TEST_F(DamagedContentTest, MissingSpritesAndTemplatesAreCountedOnceEachInTheOrderMet) {
    WriteContent();
    ResourcesManager& rm = Launch();
    Show(rm, "spa");
    // Capturing starts after the scene has been composed, so the log holds only what the lookups
    // below cause.
    LogCapture log;
    EXPECT_NE(rm.GetSprite("spa_bg"), nullptr);
    EXPECT_EQ(ContentReport::MissingCount(), 0u) << "what is there does not count";
    // Three rounds of a sprite and then a template make six failed lookups but only two entries.
    // The sprite comes first because it was missed first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rm.GetSprite("hood9_1"), nullptr);
        EXPECT_EQ(rm.GetObject("Tools"), nullptr);
    }
    EXPECT_TRUE(log.Contains("未找到hood9_1资源")) << "the system's own line stays";
    EXPECT_EQ(ContentReport::FirstMissing(5), (std::vector<std::string>{"sprite \"hood9_1\"", "template \"Tools\""}));
}

} // namespace
