/*
 * Checks how scene packages are listed, loaded, looked up and composed into a play scene, and how
 * the singletons behind the game live and die. The content tests write atlases, template packages
 * and a scene table to disk, launch the manager, ask for a scene by name and step frames until its
 * packages are in. What they compare is the manager's maps and lists, the active scene and the
 * captured log. Content has to be written before Launch, because the scene table is read at
 * start-up. The singleton tests at the end use a bare engine without any content.
 */
#include "ContentFixture.h"

#include "frame/TransitionScene.h"
#include "base/ComponentSingleton.h"
#include "base/GameContainer.h"
#include "base/PathUtil.h"
#include "base/SalonConfig.h"
#include "base/SelfManagedSingleton.h"
#include "base/Singleton.h"
#include "base/TxtEncryption.h"
#include "base/UIContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

// The template's own name is "ui-template", but its clone is looked up as "UI", the name it is
// packed under. The difference shows which of the two the composed object gets.
constexpr const char* kUi = R"({"name": "ui-template", "components": [{"type": "UIContainer"}]})";
// Gives no name for its root at all, so the clone can be found as "Game" only through the name in
// the package.
constexpr const char* kGame = R"({"components": [{"type": "StartGame"}], "children": [{"name": "bg"}]})";

class ResourcesManagerTest : public salon_test::ContentTest {
protected:
    // Common atlas and templates, and a "spa" scene of two atlases and one template package.
    void WriteStandardContent(const std::string& lineEnd = "\n") {
        // The sizes tell the packages apart. "star" is 4 wide here and 5 in aatlas, and "bg" is 8
        // wide in aatlas and 9 in batlas, so a width shows which package answered a lookup.
        WriteAtlas("Atlas/commonatlas.ab", {{"star", 4, 4}, {"diamond", 6, 6}}, 10);
        WriteTemplates("commonmockups.ab", {{"txt", R"({"name": "txt"})"}});
        WriteAtlas("Atlas/aatlas.ab", {{"bg", 8, 8}, {"star", 5, 5}}, 100);
        WriteAtlas("Atlas/batlas.ab", {{"bg", 9, 9}, {"tool", 3, 3}}, 150);
        WriteTemplates("pmockups.ab", {{"UI", kUi}, {"Game", kGame}});
        // One line per scene: its name, then its packages, separated by blanks. Entries may be
        // encoded, as on the first two lines, or plain, as on the "start" line. The "spa" line
        // lists aatlas twice on purpose, so duplicates can be checked.
        WriteSceneInfor("Common " + Enc("Atlas/commonatlas.ab") + " " + Enc("commonmockups.ab") + lineEnd +
                        "spa " + Enc("Atlas/aatlas.ab") + " " + Enc("Atlas/batlas.ab") + " " + Enc("Atlas/aatlas.ab") +
                        " " + Enc("pmockups.ab") + lineEnd + "start Atlas/aatlas.ab pmockups.ab" + lineEnd);
    }

    // A case of a table: a fresh engine and report on the standard content, as `change` leaves it.
    ResourcesManager& LaunchCase(const std::function<void()>& change) {
        // Clears the faults counted by an earlier case, so a case sees only its own.
        ContentReport::Reset();
        NewEngine();
        PrepareEngine();
        WriteStandardContent();
        // Runs after the standard files are written and before the launch, so a case can overwrite
        // or remove one of them and the manager will start with the result.
        change();
        return Launch();
    }
};

TEST_F(ResourcesManagerTest, StartUpReadsTheSceneTableAndOpensTheCommonPackages) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    ASSERT_EQ(rm.sceneMap.count("spa"), 1u);
    const SceneInfor& spa = rm.sceneMap["spa"];
    // Four entries on the line become two atlases and one template package. The order of first
    // mention is kept, which matters because the earlier package wins a lookup.
    EXPECT_EQ(spa.resName, (std::vector<std::string>{"Atlas/aatlas.ab", "Atlas/batlas.ab"})) << "duplicates dropped";
    EXPECT_EQ(spa.mockupsName, (std::vector<std::string>{"pmockups.ab"}));
    EXPECT_EQ(rm.sceneMap["start"].resName, (std::vector<std::string>{"Atlas/aatlas.ab"})) << "a plain entry is used as is";
    // Common sprites are kept in a map of their own, under the fixed prefix "Common" instead of
    // one taken from the package name.
    EXPECT_NE(rm.commonSpritesMap.Get("Common/star"), nullptr);
    ASSERT_NE(rm.GetCommonObject("txt"), nullptr);

    LogCapture log;
    // A miss gives nullptr and a log line naming the object. The two lookups word it differently,
    // so the log tells which one was used.
    EXPECT_EQ(rm.GetObject("txt"), nullptr) << "common templates come only through GetCommonObject";
    EXPECT_TRUE(log.Contains("找不到txt，请检查名字或查看ab原始资源"));
    EXPECT_EQ(rm.GetCommonObject("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("找不到Common中nothing，请检查名字或查看ab原始资源"));
}

TEST_F(ResourcesManagerTest, PackagesLoadOneAtATimeInOrderWithProgress) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    int ended = 0;
    // Added before the change of scene, so the end of the load cannot be missed.
    rm.OnLoadEnded.Add([&] { ++ended; });
    rm.ChangeScene("spa", true, false);
    // The change takes effect in the next frame; until then the old scene is still the active one.
    Step();
    EXPECT_EQ(engine->ActiveScene().Name(), "TransitionScene");
    EXPECT_FALSE(TransitionScene::withAds);

    LogCapture log;
    auto data = rm.LoadNextScene();
    // The first value is read as soon as LoadNextScene returns, and it is expected to be 1/3
    // already. The share counts the package being worked on, out of two atlases and one template
    // package.
    std::vector<float> progress{data->progress};
    for (int i = 0; i < 20 && ended == 0; ++i) {
        Step();
        // Records a value only when it changes, so a package that takes several frames still adds
        // one entry and the list can be compared exactly.
        if (progress.back() != data->progress) progress.push_back(data->progress);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    const std::string& text = log.Text();
    const size_t a = text.find("LoadRes aatlas.ab 完成"), b = text.find("LoadRes batlas.ab 完成");
    const size_t p = text.find("pmockups.ab 完成"), all = text.find("Load All 完成");
    ASSERT_NE(all, std::string::npos) << text;
    // The log positions prove the order: both atlases as listed, then the templates, and the
    // closing line last.
    EXPECT_TRUE(a < b && b < p && p < all) << text;
    EXPECT_EQ(rm.resList.size(), 2u);
    EXPECT_EQ(rm.objectsList.size(), 1u);
}

TEST_F(ResourcesManagerTest, AManualAtlasAlsoOnTheLineIsLoadedOnce) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    LogCapture log;
    rm.ChangeScene("spa", false, false, {"A"}); // becomes "Atlas/aatlas.ab", which the line lists too
    // Without the loading screen the manager loads by itself, so stepping frames is enough and
    // LoadNextScene is not called.
    Step(10);
    EXPECT_EQ(rm.resList.size(), 2u);
    const std::string& text = log.Text();
    // The first and the last match lie at the same place, so the line was written once. The list
    // size above rules out that it was not written at all.
    EXPECT_EQ(text.find("LoadRes aatlas.ab 完成"), text.rfind("LoadRes aatlas.ab 完成"));
    // Manually added packages serve one change only; left in place, they would be loaded again
    // with the next scene.
    EXPECT_TRUE(rm.manualRes.empty());
}

TEST_F(ResourcesManagerTest, CommonSpritesWinAndEarlierScenePackagesComeFirst) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    rm.ChangeScene("spa", false, false);
    Step(10);
    ASSERT_EQ(engine->ActiveScene().Name(), "GameScene");
    auto star = rm.GetSprite("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Rect().width, 4) << "the common sprite wins over the scene's";
    // Both scene atlases have a "bg". Without a prefix the one loaded first answers, which is
    // aatlas with its width of 8.
    EXPECT_EQ(rm.GetSprite("bg")->Rect().width, 8) << "the earlier-loaded package wins";
    ASSERT_NE(rm.GetSprite("b/bg"), nullptr) << "a key is the package prefix and the sprite name";
    // The prefix is the package name up to "atlas.ab", so "b/bg" reaches the sprite that the plain
    // name hides.
    EXPECT_EQ(rm.GetSprite("b/bg")->Rect().width, 9);
    ASSERT_NE(rm.GetSprite("B/bg"), nullptr) << "the package part is matched in lower case";
    // Textures are looked up by their full name in the package, with no prefix cut from it.
    EXPECT_NE(rm.GetTexture2D("aatlas.ab_0"), nullptr);
    LogCapture log;
    EXPECT_EQ(rm.GetSprite("ghost"), nullptr);
    EXPECT_TRUE(log.Contains("未找到ghost资源"));
}

TEST_F(ResourcesManagerTest, CompositionClonesLinksAndClosesThePackagesWhileLookupsStillAnswer) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    rm.ChangeScene("spa", false, false);
    Step(10);
    SceneObject* canvas = engine->FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    SceneObject* ui = canvas->Find("UI");
    ASSERT_NE(ui, nullptr) << "the panel root is a child of the composer, named UI";
    SceneObject* game = engine->FindObject("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Parent(), nullptr) << "the play root is at the top level";
    // The two roots refer to each other, and the play root also to the canvas, so game code can
    // get from any one of them to the others.
    EXPECT_EQ(ui->GetComponent<UIContainer>()->gameContainer(), game);
    auto* play = game->GetComponent<GameContainer>();
    EXPECT_EQ(play->uiContainer(), ui);
    EXPECT_EQ(play->canvas.Get(), canvas);
    EXPECT_NE(game->GetComponent<Native2DLayerScaler>(), nullptr);

    // Composition closes the packages, but what was read from them is kept. The lookups below must
    // therefore answer from memory.
    for (auto& package : rm.resList) EXPECT_FALSE(package->IsOpen());
    for (auto& package : rm.objectsList) EXPECT_FALSE(package->IsOpen());
    EXPECT_NE(rm.GetSprite("tool"), nullptr);
    EXPECT_NE(rm.GetObject("UI"), nullptr);
    EXPECT_NE(rm.GetTexture2D("batlas.ab_0"), nullptr);
}

class PlacedPanel : public UIContainer {};

TEST_F(ResourcesManagerTest, APanelRootAlreadyInTheSceneIsUsedUnchanged) {
    WriteStandardContent();
    // Naming the base lets a search for UIContainer find this subclass, which is what the composer
    // needs to notice the placed panel.
    ComponentRegistry::Instance().Register<PlacedPanel>("PlacedPanel").Base<UIContainer>();
    // Builds the play scene by hand, with a panel root in it before the composer on the canvas
    // begins its work.
    engine->RegisterScene("GameScene", [](Scene& s) {
        s.CreateObject("placed").AddComponent<PlacedPanel>();
        s.CreateObject("Canvas").AddComponent<GameController>();
    });
    ResourcesManager& rm = Launch();
    rm.ChangeScene("spa", false, false);
    Step(10);
    SceneObject* placed = engine->FindObject("placed");
    ASSERT_NE(placed, nullptr);
    // No second panel may be cloned from the template, and the play root must be linked to the
    // placed one.
    EXPECT_EQ(engine->FindObject("Canvas")->Find("UI"), nullptr);
    EXPECT_EQ(engine->FindObject("Game")->GetComponent<GameContainer>()->uiContainer(), placed);
}

// The launch loads the start page while its intro plays: the scene loaded
// ahead is not gone to until asked for, and then at once, without a load.
TEST_F(ResourcesManagerTest, AGameSceneLoadedAheadComesOnlyWhenAskedForAndThenAtOnce) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    // Remembered so the check below can show that loading ahead leaves the active scene alone.
    const std::string launch = engine->ActiveScene().Name();
    rm.LoadAhead("spa");
    Step(10);
    EXPECT_EQ(rm.resList.size(), 2u) << "its packages are in";
    EXPECT_EQ(engine->ActiveScene().Name(), launch) << "not gone to before it is asked for";
    EXPECT_EQ(rm.LoadingAhead(), "spa");
    rm.ChangeScene("spa", false, false);
    // One frame is enough because the packages are already in. A load started anew would take
    // several, as the other tests step ten for it.
    Step();
    EXPECT_EQ(engine->ActiveScene().Name(), "GameScene");
    EXPECT_EQ(rm.composedSceneName, "spa");
    // Once gone to, the scene is no longer one loaded ahead, so the name is cleared.
    EXPECT_EQ(rm.LoadingAhead(), "");
}

// Asked for while it still loads, it comes when the load ends.
TEST_F(ResourcesManagerTest, AGameSceneAskedForWhileLoadingAheadComesWhenItsLoadEnds) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    rm.LoadAhead("spa");
    rm.ChangeScene("spa", false, false);
    // Empty at once, before any frame: from here the load belongs to a normal change of scene and
    // goes to its scene when it ends.
    EXPECT_EQ(rm.LoadingAhead(), "");
    Step(10);
    EXPECT_EQ(rm.composedSceneName, "spa");
}

// A change to another scene drops the load ahead: that scene comes, not the one loading.
TEST_F(ResourcesManagerTest, AChangeToAnotherSceneDropsTheLoadAhead) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    rm.LoadAhead("spa");
    // One frame lets the load get under way, so the change below interrupts it instead of merely
    // replacing a request.
    Step();
    rm.ChangeScene("start", false, false);
    // Cleared by the change itself, not by the end of the new load.
    EXPECT_EQ(rm.LoadingAhead(), "");
    Step(10);
    EXPECT_EQ(rm.composedSceneName, "start");
    EXPECT_EQ(rm.resList.size(), 1u) << "the start page's one atlas, the spa's load dropped";
}

TEST_F(ResourcesManagerTest, WindowsLineEndsStillLoad) {
    // With these line ends a carriage return follows the last name on each line. Kept, it would
    // make "pmockups.ab" a different name and its file would not be found.
    WriteStandardContent("\r\n");
    ResourcesManager& rm = Launch();
    EXPECT_EQ(rm.sceneMap["spa"].mockupsName, (std::vector<std::string>{"pmockups.ab"}));
    EXPECT_NE(rm.GetCommonObject("txt"), nullptr);
}

TEST_F(ResourcesManagerTest, AMissingSceneIsReportedSoTheLoadingScreenCanGoBack) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    int failed = 0, ended = 0;
    rm.OnLoadFailed.Add([&] { ++failed; });
    rm.OnLoadEnded.Add([&] { ++ended; });
    // Nothing checks the name at this point. The scene is looked up only when the loading screen
    // asks for its packages, which is why the failure is expected from LoadNextScene.
    rm.ChangeScene("nowhere", true, true);
    Step();
    LogCapture log;
    auto data = rm.LoadNextScene();
    Step(5);
    EXPECT_TRUE(log.Contains("nowhere 未找到对应场景"));
    // Polling the data and listening to the event must both tell of the failure, while the event
    // for a finished load stays silent.
    EXPECT_TRUE(data->failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ended, 0);
}

// The load goes on past a bad package, whether it does not open or its picture
// does not decode; a play scene without it cannot be played, so it gives way
// to the game choice.
TEST_F(ResourcesManagerTest, ABadPackageIsSkippedTheRestLoadsAndThePlaySceneGivesWay) {
    // One way to damage batlas.ab. The function is run by LaunchCase over the standard content, so
    // the other packages are good in both cases.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        size_t opened; // packages of the spa's two atlases that open
        const char* says; // the content report's line, "" for none beside the scene's
    };
    const std::vector<Case> cases = {
        {"the file does not open",
         [this] { std::ofstream(Root() / "Atlas" / "batlas.ab", std::ios::binary) << std::string(80, 'x'); },
         1, "batlas.ab: the file is truncated or corrupt"},
        {"its picture does not decode",
         [this] {
             // The package itself is well formed and opens, but its texture is only a short run of
             // filler behind the first bytes of a PNG. This brings the fault out at decoding,
             // later than in the first case.
             PackageWriter writer("batlas.ab");
             std::vector<uint8_t> notPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
             notPng.resize(64, 0x5a);
             writer.AddTexture("batlas.ab_0", notPng);
             SpriteInfo tool;
             // The sprite refers to the texture that cannot be decoded, so it must not appear in
             // the sprite map either.
             tool.textureName = "batlas.ab_0";
             tool.width = tool.height = 3;
             writer.AddSprite("tool", tool);
             Write(writer, "Atlas/batlas.ab");
         },
         2, "package batlas.ab: texture \"batlas.ab_0\" is not a readable PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcesManager& rm = LaunchCase(c.spoil);
        LogCapture log;
        rm.ChangeScene("spa", false, false);
        Step(12);
        // A package that opened stays in the list even if its picture is bad: 1 for the file that
        // does not open, 2 for the bad picture.
        EXPECT_EQ(rm.resList.size(), c.opened);
        EXPECT_NE(rm.GetSprite("bg"), nullptr);
        // Only the texture of aatlas is registered; the damaged one leaves no empty entry behind.
        EXPECT_EQ(rm.textureMap.Size(), 1u);
        EXPECT_EQ(rm.damagedScenePackages,
                  std::vector<std::string>{ResourcesManager::ContentpackPath() + "/Atlas/batlas.ab"});
        const std::string& text = log.Text();
        // Equal first and last positions mean the fault is written once, though both the load and
        // the composition come across it.
        EXPECT_EQ(text.find(c.says), text.rfind(c.says)) << "once: " << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_TRUE(log.Contains("batlas.ab: could not be read, so the game scene \"spa\" cannot be played; going back "
                                 "to \"choosegame\"")) << text;
        // The choice falls back before the play scene is composed, so composedSceneName was not
        // set at any time.
        EXPECT_EQ(rm.nextSceneName, "choosegame");
        EXPECT_EQ(rm.composedSceneName, "") << "the spa never showed";
    }
}

// An atlas's pictures are decoded off the frame: its sprites come in a frame
// after it opened, and the next package is asked for only then.
TEST_F(ResourcesManagerTest, AnAtlasPicturesComeInALaterFrameThanItsOpening) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    LogCapture log;
    rm.ChangeScene("spa", false, false);
    // -1 means not seen yet. Each variable keeps the first frame in which its sign appears: the
    // log line for the opening, or the sprite under its key for the registering.
    int opened = -1, registered = -1, nextOpened = -1;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        if (opened < 0 && log.Contains("LoadRes aatlas.ab")) opened = frame;
        if (registered < 0 && rm.spritesMap.Get("a/bg") != nullptr) registered = frame;
        if (nextOpened < 0 && log.Contains("LoadRes batlas.ab")) nextOpened = frame;
    }
    ASSERT_GE(opened, 0) << log.Text();
    // Strictly later, since the pictures are decoded outside the frame that opened the package.
    EXPECT_GT(registered, opened);
    // The same frame is allowed here: the next package may open as soon as the sprites are
    // registered, but not before.
    EXPECT_GE(nextOpened, registered);
    EXPECT_EQ(engine->ActiveScene().Name(), "GameScene");
}

// Another scene asked for while an atlas of the last one is being decoded: the
// last load goes no further and leaves nothing of it in the tables.
TEST_F(ResourcesManagerTest, ALoadGivenUpWhileItsPicturesDecodeLeavesNothingBehind) {
    WriteStandardContent();
    ResourcesManager& rm = Launch();
    LogCapture log;
    rm.ChangeScene("spa", false, false);
    // Stops in the frame that opened the atlas, the gap in which its pictures are not yet
    // registered. Stepping a fixed number of frames could miss it.
    for (int i = 0; i < 12 && !log.Contains("LoadRes aatlas.ab"); ++i) Step();
    ASSERT_TRUE(log.Contains("LoadRes aatlas.ab")) << log.Text();
    ASSERT_EQ(rm.spritesMap.Size(), 0u) << "its pictures are still on their way";
    // Both scenes use aatlas, so a late result of the first load could pass for one of the second.
    // The counts below would show it.
    rm.ChangeScene("start", false, false);
    for (int i = 0; i < 20 && rm.composedSceneName != "start"; ++i) Step();
    EXPECT_EQ(rm.composedSceneName, "start");
    // Some frames past the composition, in case something from the dropped load still arrives.
    Step(5);
    EXPECT_EQ(rm.resList.size(), 1u);
    EXPECT_EQ(rm.textureMap.Size(), 1u);
    EXPECT_NE(rm.GetTexture2D("aatlas.ab_0"), nullptr);
    EXPECT_EQ(rm.GetTexture2D("batlas.ab_0"), nullptr) << "the spa's load went no further";
    // Two sprites, the "bg" and "star" of the one atlas. A third would be "tool" from the dropped
    // load, or another entry from batlas.
    EXPECT_EQ(rm.spritesMap.Size(), 2u);
}

// A backdrop the scene loads itself, by URL: its sprite in a later frame, or nullptr after one
// line when the file is not there (in the browser: the site did not answer) or holds another.
TEST_F(ResourcesManagerTest, ABackdropComesAloneOrIsOneLineAndNullptr) {
    // says is a part of the expected log line. damaged is kept apart from it, because a missing
    // file is logged without counting as a damaged one.
    struct Case {
        const char* name;
        std::function<void()> write;
        bool comes;
        const char* says; // the one line naming the fault, "" for none
        size_t damaged;   // the content report's faults
    };
    const std::vector<Case> cases = {
        {"it is there", [this] { WriteAtlas("Atlas/placeatlas.ab", {{"place", 12, 6}}); }, true, "", 0},
        {"the file is missing", [this] { std::filesystem::remove(Root() / "Atlas" / "placeatlas.ab"); }, false,
         "web request failed: file://", 0},
        {"another package under its name",
         [this] {
             WriteAtlas("Atlas/otheratlas.ab", {{"place", 12, 6}});
             // The package keeps its inner name "otheratlas.ab" under the new file name, and the
             // loader must compare the two. The sprite "place" is in it, so a check for the sprite
             // alone would let it pass.
             std::filesystem::rename(Root() / "Atlas" / "otheratlas.ab", Root() / "Atlas" / "placeatlas.ab");
         },
         false, "holds the package \"otheratlas.ab\", not \"placeatlas.ab\"; the picture place is not shown", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcesManager& rm = LaunchCase(c.write);
        LogCapture log;
        int calls = 0;
        std::shared_ptr<Sprite> got;
        rm.LoadBackdrop("place", [&](std::shared_ptr<Sprite> sprite) {
            ++calls;
            got = std::move(sprite);
        });
        EXPECT_EQ(calls, 0) << "never in the asking frame";
        Step(12);
        // The handler is called once in every case, also on failure, so a scene waiting for its
        // backdrop learns that none will come.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got != nullptr, c.comes);
        if (got != nullptr) {
            EXPECT_EQ(got->Name(), "place");
        }
        // The lines about it, past the request's own debug line.
        std::vector<std::string> lines;
        std::istringstream text(log.Text());
        for (std::string line; std::getline(text, line);) {
            // The request's debug line holds the same file name and would be counted as a second
            // line about the fault.
            if (line.find("placeatlas.ab") != std::string::npos && !line.starts_with("web request: GET")) {
                lines.push_back(line);
            }
        }
        // An empty says means that no line is expected, so a backdrop that arrives must leave the
        // log quiet.
        ASSERT_EQ(lines.size(), *c.says != 0 ? 1u : 0u) << log.Text();
        if (!lines.empty()) {
            EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        }
        EXPECT_EQ(ContentReport::DamagedCount(), c.damaged);
    }
}

// A scene change drops a backdrop still on its way.
TEST_F(ResourcesManagerTest, ABackdropOnItsWayIsDroppedByASceneChange) {
    WriteStandardContent();
    WriteAtlas("Atlas/placeatlas.ab", {{"place", 12, 6}});
    ResourcesManager& rm = Launch();
    int calls = 0;
    rm.LoadBackdrop("place", [&](std::shared_ptr<Sprite>) { ++calls; });
    // Asked for in the same frame as the backdrop, so the backdrop cannot have arrived before the
    // change.
    rm.ChangeScene("start", false, false);
    Step(20);
    EXPECT_EQ(rm.composedSceneName, "start");
    // Not even a call with nullptr: the handler belongs to a scene that is being left, and what it
    // refers to may be gone by then.
    EXPECT_EQ(calls, 0);
}

TEST_F(ResourcesManagerTest, NoSceneInformationFileMeansNoScenes) {
    // Opened before the launch, because the line about the file is written during start-up.
    LogCapture log;
    ResourcesManager& rm = Launch();
    // Start-up still finishes, so code waiting for isInitDone is not stuck; the table is just
    // empty.
    EXPECT_TRUE(rm.isInitDone);
    EXPECT_TRUE(rm.sceneMap.empty());
    EXPECT_TRUE(log.Contains("SceneInfor.txt"));
}

TEST(PackagePrefixTest, PrefixDependsOnTheFileNameLength) {
    // The names have 11 and 12 characters. With the same key, one character more moves the start
    // of the content from 43 to 56 bytes.
    EXPECT_EQ(PackagePrefixLength("abcatlas.ab", "Rwmt"), 43u);
    EXPECT_EQ(PackagePrefixLength("abcdatlas.ab", "Rwmt"), 56u);
}

TEST_F(ResourcesManagerTest, ElevenAndTwelveCharacterPackagesOpenAtTheirPrefix) {
    WriteAtlas("Atlas/abcatlas.ab", {{"eleven", 2, 2}});
    WriteAtlas("Atlas/abcdatlas.ab", {{"twelve", 2, 2}});
    WriteTemplates("commonmockups.ab", {{"txt", "{}"}});
    // Plain entries in one Common line, so the two lengths are the only thing that differs between
    // the atlases.
    WriteSceneInfor("Common Atlas/abcatlas.ab Atlas/abcdatlas.ab commonmockups.ab\n");
    ResourcesManager& rm = Launch();
    // A prefix of the wrong length would make the package unreadable and the sprite missing, so
    // finding both shows that writer and reader agree.
    EXPECT_NE(rm.GetSprite("eleven"), nullptr);
    EXPECT_NE(rm.GetSprite("twelve"), nullptr);
}

// Adds nothing of its own; it only gives the base a type to look for.
class Keeper : public ComponentSingleton<Keeper> {};

// A plain singleton of the test's own that counts its live instances.
class Tally : public Singleton<Tally> {
public:
    Tally() { ++alive; }
    ~Tally() { --alive; }
    // Static, so the count outlives the instances and can be read after the engine that held them
    // is gone.
    static inline int alive = 0;
    int value = 0;
};

class Scheduler : public SelfManagedSingleton<Scheduler> {
public:
    static constexpr const char* kObjectName = "[Schedule]";
    // Counts calls of the creation hook, to show that the rejected second instance does not run it
    // on the first.
    int created = 0;

protected:
    void OnSingletonCreated() override { ++created; }
};

class SingletonTest : public salon_test::EngineTest {};

TEST_F(SingletonTest, ComponentSingletonFindsOnlyWhatExistsAndMakesItPersistent) {
    // A lookup does not create this kind of singleton, so callers must be ready for nullptr.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    SceneObject& o = engine->CreateObject("keeper");
    auto& keeper = o.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &keeper) << "a later lookup finds one placed afterwards";
    // The lookup above moved the object here, which keeps it through scene changes.
    EXPECT_EQ(o.GetScene(), &engine->PersistentScene());
    Keeper::Destroy();
    // The destroyed object is gone after the next frame, so the lookup is repeated only then.
    Step();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, ASecondSelfManagedInstanceDestroysItsOwnObject) {
    Scheduler* first = Scheduler::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "[Schedule]");
    SceneObject& second = engine->CreateObject("second");
    // Taken before the component is added, because that call destroys the object. Afterwards the
    // plain reference must not be used, while the Ref can still be asked.
    Ref<SceneObject> secondRef = &second;
    second.AddComponent<Scheduler>();
    EXPECT_FALSE(secondRef.IsAlive());
    // The later instance gives way: the first stays in place with its object and its state.
    EXPECT_EQ(Scheduler::Instance(), first);
    EXPECT_EQ(first->created, 1);
}

TEST_F(SingletonTest, AnInstanceLivesAndDiesWithItsEngine) {
    Tally& first = Tally::Instance();
    // Changed from its default, so that the new instance under the next engine can be told from
    // the old one.
    first.value = 7;
    EXPECT_EQ(&Tally::Instance(), &first);
    EXPECT_EQ(Tally::alive, 1);
    NewEngine();
    EXPECT_EQ(Tally::alive, 0) << "the old engine took its instance with it";
    EXPECT_EQ(Tally::Instance().value, 0);
    EXPECT_EQ(Tally::alive, 1);
}

TEST_F(SingletonTest, TheGamesRunStateIsGoneUnderTheNextEngine) {
    test::TempFolder folder;
    const auto shipFrom = [&folder](const char* name) {
        PlatformPaths paths;
        paths.shippedFiles = folder / name;
        // Changes only the platform's folders. Whether PathUtil follows depends on whether it has
        // already read them under this engine.
        Platform::Get().Configure(paths);
    };
    shipFrom("first");
    // Differs from the configured key, so the check after NewEngine fails if the old instance is
    // still in use.
    TxtEncryption::Instance().encryptKey = "Abcd";
    EXPECT_EQ(PathUtil::shippedFileFolder(), (folder / "first").string());
    shipFrom("second");
    EXPECT_EQ(PathUtil::shippedFileFolder(), (folder / "first").string()) << "the folders are fixed for the run";

    NewEngine();
    // Configured before the first lookup under the new engine, since that lookup fixes the folder
    // for the rest of the run.
    shipFrom("second");
    EXPECT_EQ(TxtEncryption::Instance().encryptKey, SalonConfig::Current().cipherKey);
    EXPECT_EQ(PathUtil::shippedFileFolder(), (folder / "second").string());
}

} // namespace
