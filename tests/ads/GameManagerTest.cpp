/*
 * Checks how the remote advert switch moves GameManager's on/off flag and the priority map in
 * PluginManagerAD. The tests first hand document text straight to ApplySwitchDocument, then serve
 * the same kind of text from a local HTTP server and let the manager's own start-up routine fetch
 * it. A refused document must leave both the flag and the map as they were, so those tests compare
 * the two together. PluginManagerAD is placed before GameManager here, because the switch works on
 * its map.
 */
#include "AdsFixture.h"
#include "LoopbackServer.h"

#include "ads/GameManager.h"
#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace {

using AdsType = PluginManagerAD::AdsType;
using Priorities = std::map<int, AdsType>;

const Priorities kDefault{{1, AdsType::Admob}, {2, AdsType::CSJ}, {3, AdsType::Vungle}};
// Must equal what SwitchUrl appends to the host, since the local server gives its canned answer
// for this path and query.
constexpr const char* kSwitchPath = "/more/MoreGame/test2.php?platform=csj";

class GameManagerTest : public salon_test::AdsTest {
protected:
    // The project ID is set before the object joins the scene, so it is already there when the
    // manager wakes. The move passes on ownership only; the component stays where it is and the
    // returned reference remains good.
    GameManager& PlaceGameManager(const std::string& projectID = "salon") {
        auto object = engine::SceneObject::Create("GameManager");
        auto& manager = object->AddComponent<GameManager>();
        manager.projectID = projectID;
        SceneNow().Add(std::move(object));
        return manager;
    }
};

TEST_F(GameManagerTest, TakesTheGrownUpFlagAndStoreIdFromTheSettingsAndKeepsItself) {
    // The settings are written first because the manager takes them over while it is being placed:
    // the checks below run before any frame has been stepped.
    SalonConfig::Current().isChild = true;
    SalonConfig::Current().bundleID = "com.example.salon";
    GameManager& manager = PlaceGameManager();
    EXPECT_EQ(GameManager::Instance(), &manager);
    EXPECT_TRUE(manager.isChild);
    EXPECT_EQ(manager.bundleID, "com.example.salon");
    EXPECT_TRUE(manager.GetisShwoCSJ());
    // Living in the persistent scene is what carries the manager over a change of scene.
    EXPECT_EQ(manager.Object().GetScene(), &engine->PersistentScene());
    Step();
    EXPECT_EQ(manager.RoutineCount(), 0) << "no catalogue host, no switch document";
}

TEST(GameManagerSwitchUrl, IsHttpsExceptOnLoopback) {
    const std::pair<const char*, const char*> cases[] = {
        {"games.example.com", "https://games.example.com/more/MoreGame/test2.php?platform=csj"},
        {" https://games.example.com/ ", "https://games.example.com/more/MoreGame/test2.php?platform=csj"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/more/MoreGame/test2.php?platform=csj"},
        {"http://localhost", "http://localhost/more/MoreGame/test2.php?platform=csj"},
        {"http://[::1]:99", "http://[::1]:99/more/MoreGame/test2.php?platform=csj"},
        {"http://games.example.com", ""},
        {"http://127.0.0.1.example.com", ""},
        {"ftp://games.example.com", ""},
        {"", ""},
        {"http://127.0.0.1:80@192.0.2.7", ""},
        {"https://user@games.example.com", ""},
        {"https://games.example.com/?next=elsewhere", ""},
        {"https://games.example.com#@192.0.2.7", ""},
        {"http://LocalHost:8080/", "http://LocalHost:8080/more/MoreGame/test2.php?platform=csj"},
        {"https://games.example.com/maker/", "https://games.example.com/maker/more/MoreGame/test2.php?platform=csj"},
    };
    for (auto [host, url] : cases) EXPECT_EQ(GameManager::SwitchUrl(host), url) << "host \"" << host << "\"";
}

struct Document {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string body;
    // GoogleTest finds this by argument-dependent lookup and shows the short name instead of the
    // body in its output.
    friend void PrintTo(const Document& c, std::ostream* out) { *out << c.name; }
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSwitchDocument : public GameManagerTest, public testing::WithParamInterface<Document> {};

// Starting from a switched-off, rearranged state, a bad document must leave every bit of it.
TEST_P(BadSwitchDocument, ChangesNothing) {
    PluginManagerAD& ads = PlaceManager();
    GameManager& manager = PlaceGameManager();
    // Both the flag and the map differ from their starting values, so a fall back to the defaults
    // would show up just as a half-applied document would.
    manager.isshowCSJ = false;
    const Priorities arranged{{1, AdsType::Vungle}, {2, AdsType::Admob}, {3, AdsType::CSJ}};
    ads.adsPriority = arranged;
    EXPECT_FALSE(manager.ApplySwitchDocument(GetParam().body));
    EXPECT_FALSE(manager.isshowCSJ);
    EXPECT_EQ(ads.adsPriority, arranged);
}

// Several bodies are good up to one point, to prove that the check covers the whole document
// before anything is applied. "MixedList" holds a valid entry for this app but also a 7, and
// "PriorityNotANumber" gives a usable Admob value before the bad Csj one.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadSwitchDocument,
    testing::Values(
        Document{"Empty", ""}, Document{"Html", "<html><body>502 Bad Gateway</body></html>"},
        Document{"Garbage", "[{\"ProjectID\": \"salon\", \"Switch\": \"1\""},
        Document{"LeadingSpace", " [{\"ProjectID\": \"salon\", \"Switch\": \"1\"}]"},
        Document{"ObjectNotList", "{\"ProjectID\": \"salon\", \"Switch\": \"1\"}"},
        Document{"ListOfNumbers", "[1, 2, 3]"},
        Document{"MixedList", "[{\"ProjectID\": \"salon\", \"Switch\": \"1\"}, 7]"},
        Document{"NoEntryForUs", "[{\"ProjectID\": \"other\", \"Switch\": \"1\", \"Admob\": \"1\"}]"},
        Document{"SwitchNotText", "[{\"ProjectID\": \"salon\", \"Switch\": true}]"},
        Document{"PriorityNotANumber", "[{\"ProjectID\": \"salon\", \"Switch\": \"1\", \"Admob\": \"1\", \"Csj\": \"x\"}]"},
        Document{"PriorityNotWhole", "[{\"ProjectID\": \"salon\", \"Switch\": \"1\", \"Admob\": \"1.5\"}]"},
        Document{"PriorityNotText", "[{\"ProjectID\": \"salon\", \"Switch\": \"1\", \"Vungle\": {\"p\": 1}}]"}),
    [](const testing::TestParamInfo<Document>& p) { return p.param.name; });

TEST_F(GameManagerTest, SwitchDocumentFillsPrioritiesFromTheFreeList) {
    // The map starts as kDefault. This document never writes key 2, so CSJ stays there from the
    // start, stands at 3 as well, and Admob ends up with no place. Blanks around a number and
    // after the list are accepted, unlike a blank before it.
    PluginManagerAD& ads = PlaceManager();
    GameManager& manager = PlaceGameManager();
    // Numbers as numbers are read as their digits; the first entry for this app counts.
    EXPECT_TRUE(manager.ApplySwitchDocument(
        "[{\"ProjectID\": \"other\", \"Switch\": \"0\"},"
        " {\"ProjectID\": \"salon\", \"Switch\": \"1\", \"Admob\": \"\", \"Csj\": 3, \"Vungle\": \" 1 \"},"
        " {\"ProjectID\": \"salon\", \"Switch\": \"0\"}]  \n"));
    EXPECT_TRUE(manager.isshowCSJ);
    // Admob takes 3 from the free list [3, 2, 1]; CSJ then replaces it at 3; Vungle takes 1.
    EXPECT_EQ(ads.adsPriority, (Priorities{{1, AdsType::Vungle}, {2, AdsType::CSJ}, {3, AdsType::CSJ}}));
}

// The switch over a real HTTP exchange with a local server, as at start.
class RemoteSwitch : public GameManagerTest {
protected:
    test::LoopbackServer server;

    void SetUp() override {
        GameManagerTest::SetUp();
        ASSERT_TRUE(server.IsListening());
        // Has to follow the base SetUp, which resets the settings, and precede the placing of the
        // manager. The address may be plain http because it is loopback.
        SalonConfig::Current().catalogueHost = server.Url("");
    }

    // Places both managers as the first scene holds them and lets the switch run to its end.
    void RunSwitch(test::CannedResponse answer) {
        server.Answer(kSwitchPath, std::move(answer));
        ads = &PlaceManager();
        manager = &PlaceGameManager();
        Step();
        ASSERT_EQ(manager->RoutineCount(), 1) << "the switch starts with the game";
        // Server and game share this thread, so each needs its turn or the exchange would stand
        // still. The short sleep gives the sockets real time, and the limit of 3000 frames turns a
        // hang into a failure.
        for (int frame = 0; frame < 3000 && manager->RoutineCount() > 0; ++frame) {
            server.Step();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(manager->RoutineCount(), 0) << "the switch did not finish";
        // One request also for an error answer: the switch does not try again.
        EXPECT_EQ(server.RequestsSeen(), 1);
    }

    // Both are null until RunSwitch has placed the managers; the scenes own the objects.
    PluginManagerAD* ads = nullptr;
    GameManager* manager = nullptr;
    engine::LogCapture log;
};

TEST_F(RemoteSwitch, OnWithPrioritiesReordersTheNetworks) {
    // Admob takes 3 and Csj takes 1, which leaves 2 for Vungle with its empty value. The text/html
    // label does not stop the body from being read as JSON.
    RunSwitch({200, {{"Content-Type", "text/html; charset=UTF-8"}},
               "[{\"ProjectID\":\"salon\",\"Switch\":\"1\",\"Admob\":\"3\",\"Csj\":\"1\",\"Vungle\":\"\"}]"});
    EXPECT_TRUE(manager->isshowCSJ);
    EXPECT_EQ(ads->adsPriority, (Priorities{{1, AdsType::CSJ}, {2, AdsType::Vungle}, {3, AdsType::Admob}}));
    for (const char* line : {"CSJAD-------------------[{", "ShowADs------------------", "3----------------Admob",
                             "1----------------CSJ"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
    }
    EXPECT_TRUE(log.Contains(manager->txtUrl));

    // AdMob still serves from its new place.
    StepSeconds(1);
    // The second stepped above covers the 0.5 s load delay, and the fixture sets the gap between
    // interstitials to 0, so nothing else holds this one back.
    ads->ShowInterstitial();
    EXPECT_TRUE(PageShown());
}

TEST_F(RemoteSwitch, OffStopsInterstitialsAndKeepsPriorities) {
    // With the switch at 0 the Admob value is ignored, although it would be valid in a document
    // that switches on.
    RunSwitch({200, {}, "[{\"ProjectID\":\"salon\",\"Switch\":\"0\",\"Admob\":\"3\"}]"});
    EXPECT_FALSE(manager->isshowCSJ);
    EXPECT_EQ(ads->adsPriority, kDefault);
    EXPECT_TRUE(log.Contains("HideADs------------------"));
}

TEST_F(RemoteSwitch, AnHtmlErrorPageChangesNothing) {
    RunSwitch({500, {{"Content-Type", "text/html"}}, "<html><h1>500 Internal Server Error</h1></html>"});
    EXPECT_TRUE(manager->isshowCSJ);
    EXPECT_EQ(ads->adsPriority, kDefault);
}

TEST_F(RemoteSwitch, GarbageChangesNothing) {
    // Admob's 2 is usable but must not be applied, because Csj's value is no number.
    RunSwitch({200, {}, "[{\"ProjectID\":\"salon\",\"Switch\":\"1\",\"Admob\":\"2\",\"Csj\":\"first\"}]"});
    EXPECT_TRUE(manager->isshowCSJ);
    EXPECT_EQ(ads->adsPriority, kDefault);
    EXPECT_FALSE(log.Contains("ShowADs"));
}

} // namespace
