/*
 * Drives the device-side calls (ad ids, gallery copies, permission requests, quitting) through
 * their public entry points and checks the files, log lines, stored values and callbacks that
 * result. The fixture gives each test a temporary data folder and a made-up set of environment
 * variables, because the plug-in and the quit request are reached through static calls and would
 * carry state from one test to the next. Gallery tests name a method to CallInternal and look at
 * the folder afterwards. Permission tests ask through PluginManager and must Step the engine
 * before an answer can arrive.
 */
#include "AdsFixture.h"
#include "FakeEnvironment.h"
#include "TempFolder.h"

#include "ads/native/AdsInterface.h"
#include "ads/native/AdsInterfaceAdapter.h"
#include "ads/native/AndroidHelper.h"
#include "ads/native/NativePlugin.h"
#include "ads/native/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// fails when the file is absent.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folders first, since ofstream creates none. The stream is a temporary, so the
// file is closed before the caller goes on to read or copy it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts folders as well as files, at every depth. A folder not yet created counts as 0; the
// iterator would throw on it.
size_t FileCount(const fs::path& folder) {
    if (!fs::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator{}));
}

// The plug-in stand-in over a persistent data folder of the test's own.
class NativeBridgeTest : public salon_test::AdsTest {
protected:
    test::TempFolder temp;
    // Built from temp, so it has to stay declared after it.
    fs::path data = temp / "data";

    void SetUp() override {
        AdsTest::SetUp();
        engine->Get<engine::Platform>().Configure({data, temp / "cache", {}, {}});
        // Starts with no variables at all, so HOME or XDG_PICTURES_DIR of the machine running the
        // tests cannot send gallery copies into somebody's real pictures.
        UseEnvironment({});
    }
    void TearDown() override {
        AdsTest::TearDown();
        NativePlugin::Instance().SetEnvironment({});
        // The quit test raises this static flag; left up, it would still be raised when the next
        // test starts.
        engine::Application::ClearQuitRequest();
    }

    static void UseEnvironment(std::map<std::string, std::string> variables) {
        NativePlugin::Instance().SetEnvironment(test::FakeEnvironment(std::move(variables)));
    }
    // Asks again on every call, so the answer follows the latest UseEnvironment.
    static fs::path Gallery() { return AndroidHelper::CallInternal("getSdCardPath"); }
    static void RefreshDCIM(const fs::path& file) { AndroidHelper::CallInternal("refreshDCIM", {file.string()}); }
};

TEST_F(NativeBridgeTest, AdIdsComeFromTheSettingsFile) {
    SalonConfig& settings = SalonConfig::Current();
    settings.googleAppId = "app";
    settings.bannerId = "banner";
    settings.interstitialId = "inter";
    settings.rewardId = "video";
    AdsInterface& ids = AdsInterface::Instance();
    EXPECT_EQ(ids.GetGoogleAppID(), "app");
    EXPECT_EQ(ids.GetGoogleBannerID(), "banner");
    EXPECT_EQ(ids.GetGoogleInterstitialID(), "inter");
    EXPECT_EQ(ids.GetGoogleRewardID(), "video");
    // The other networks have no units on this device.
    AdsInterfaceAdapter& adapter = AdsInterfaceAdapter::Instance();
    EXPECT_EQ(adapter.GetCSJBannerID(), "");
    EXPECT_EQ(adapter.GetVungleRewardID(), "");
}

TEST_F(NativeBridgeTest, TheInternalObjectIsLookedUpOnceAndLogged) {
    AdsInterfaceAdapter::Instance().GetGoogleAppID(); // whatever ran before, the cache is warm now
    // Forgetting comes before the capture and the first call after it, so the log holds one real
    // lookup. With a warm cache the three lines would be absent.
    AndroidHelper::ForgetLookups();
    engine::LogCapture log;
    NativeObject* first = AndroidHelper::GetInternalAndroidObject();
    NativeObject* again = AndroidHelper::GetInternalAndroidObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    const std::string lines[] = {
        "getInternalAndroidObject1: com.common.android.ext.InternalInterfaceManager",
        "getInternalAndroidObject2: class com.common.android.ext.InternalInterfaceManager#1",
        "getInternalAndroidObject3: com.common.android.ext.InternalInterfaceManager@1",
    };
    for (const auto& line : lines) {
        const auto at = log.Text().find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log.Text();
        // Equal pointers alone would not reveal a second lookup that found the same object; a
        // repeated log line does.
        EXPECT_EQ(log.Text().find(line, at + 1), std::string::npos) << "logged twice: " << line;
    }
    for (auto* helper : {AndroidHelper::GetAdAndroidObject(), AndroidHelper::GetAnalyticsAndroidObject(),
                         AndroidHelper::GetMoreGamesAndroidObject(), AndroidHelper::GetPermissionManagerAndroidObject()}) {
        EXPECT_NE(helper, nullptr);
    }
}

struct GalleryCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string userDirs;  // written to $XDG_CONFIG_HOME/user-dirs.dirs when not empty
    std::string expected;  // "" for the data folder's Gallery
    // Makes a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const GalleryCase& c, std::ostream* out) { *out << c.name; }
};

class GalleryRoot : public NativeBridgeTest, public testing::WithParamInterface<GalleryCase> {};

TEST_P(GalleryRoot, FollowsThePicturesFolder) {
    auto environment = GetParam().environment;
    // Only cases with a user-dirs text get XDG_CONFIG_HOME. The text is written before
    // UseEnvironment, so the file is in place when the gallery path is asked for.
    if (!GetParam().userDirs.empty()) {
        environment["XDG_CONFIG_HOME"] = (temp / "config").string();
        WriteAll(temp / "config" / "user-dirs.dirs", GetParam().userDirs);
    }
    UseEnvironment(environment);
    // In "UserDirs", $HOME/Bilder with HOME=/home/kid gives /home/kid/Bilder, and the album folder
    // "Sunny Salon" goes under it. In "SwitchedOff" the entry is the home folder itself, which by
    // the xdg-user-dirs convention means no pictures folder, so the data folder's Gallery is used.
    const fs::path expected = GetParam().expected.empty() ? data / "Gallery" : fs::path(GetParam().expected);
    EXPECT_EQ(Gallery(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GalleryRoot,
    testing::Values(
        GalleryCase{"Variable", {{"XDG_PICTURES_DIR", "/pics"}, {"HOME", "/home/kid"}}, "", "/pics/Sunny Salon"},
        GalleryCase{"UserDirs", {{"HOME", "/home/kid"}},
                    "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                    "/home/kid/Bilder/Sunny Salon"},
        GalleryCase{"SwitchedOff", {{"HOME", "/home/kid"}}, "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        GalleryCase{"Nothing", {}, "", ""}),
    [](const testing::TestParamInfo<GalleryCase>& p) { return p.param.name; });

TEST_F(NativeBridgeTest, RefreshDcimCopiesIntoTheGalleryAndKeepsEveryPhoto) {
    const fs::path photo = data / "1767258000000.png";
    WriteAll(photo, "first photo");
    RefreshDCIM(photo);
    EXPECT_EQ(ReadAll(Gallery() / photo.filename()), "first photo");
    EXPECT_TRUE(fs::exists(photo)) << "the photo stays where it was written";

    RefreshDCIM(photo); // the same file again adds nothing
    EXPECT_EQ(FileCount(Gallery()), 1u);

    // The name is now taken by different bytes, so the new photo goes in under the suffix -2 and
    // the earlier copy is not overwritten. The repeat above had equal bytes and therefore added no
    // -2.
    WriteAll(photo, "another photo of the same name");
    RefreshDCIM(photo);
    EXPECT_EQ(ReadAll(Gallery() / "1767258000000.png"), "first photo");
    EXPECT_EQ(ReadAll(Gallery() / "1767258000000-2.png"), "another photo of the same name");
}

TEST_F(NativeBridgeTest, RefreshDcimOfAFileInTheGalleryOrOfNoFileChangesNothing) {
    const fs::path album = Gallery() / "GamePicture" / "1.png";
    WriteAll(album, "album photo");
    RefreshDCIM(album);
    EXPECT_EQ(FileCount(Gallery()), 2u); // the folder and its photo

    // Capturing starts after the album refresh, so both messages belong to the two calls below: a
    // path with no file behind it, and a call with no path at all.
    engine::LogCapture log;
    RefreshDCIM(data / "missing.png");
    AndroidHelper::CallInternal("refreshDCIM");
    EXPECT_EQ(FileCount(Gallery()), 2u);
    EXPECT_TRUE(log.Contains("no file at")) << log.Text();
    EXPECT_TRUE(log.Contains("needs a file path")) << log.Text();
}

// The parameter is the storagePermission setting, and also the answer expected from it.
class PermissionAnswer : public NativeBridgeTest, public testing::WithParamInterface<bool> {};

TEST_P(PermissionAnswer, ComesOnTheNextFrameAsTheSettingsSay) {
    SalonConfig::Current().storagePermission = GetParam();
    // Marks the tip as already shown, so this test is about the answer alone.
    engine->Get<engine::Platform>().Store().SetInt("StorageTip", 1);
    PluginManager* manager = PluginManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "[PluginManager]");
    std::vector<bool> answers;
    manager->OnPermissionAction = [&answers](bool granted) { answers.push_back(granted); };

    engine::LogCapture log;
    manager->RequestPermission();
    EXPECT_TRUE(log.Contains("AndroidHelper.getPermissionManagerAndroidObject"));
    // RequestPermission must return before the callback runs; callers may not count on an answer
    // within the call.
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, std::vector<bool>{GetParam()});
    EXPECT_TRUE(log.Contains(GetParam() ? "onPermissionGranted 100" : "onPermissionDenied 100")) << log.Text();
    // Further frames must not deliver the same answer again.
    Step(3);
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, PermissionAnswer, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Granted" : "Refused"; });

TEST_F(NativeBridgeTest, FirstPermissionRequestWaitsForTheTipPage) {
    PluginManager* manager = PluginManager::Instance();
    std::vector<bool> answers;
    manager->OnPermissionAction = [&answers](bool granted) { answers.push_back(granted); };
    int tips = 0;
    std::function<void()> goOn;
    // Stands in for the tip page: it keeps the continuation for the test to call later and returns
    // true, meaning the page did open.
    manager->showStorageTip = [&](std::function<void()> onAskPermission) {
        ++tips;
        goOn = std::move(onAskPermission);
        return true;
    };

    manager->RequestPermission();
    EXPECT_EQ(tips, 1);
    // Game time stands still while the page is open, and the tip is recorded as shown when it
    // opens, not when it is answered.
    EXPECT_EQ(engine->Time().timeScale, 0);
    EXPECT_EQ(engine->Get<engine::Platform>().Store().GetInt("StorageTip"), 1);
    Step(3);
    EXPECT_TRUE(answers.empty()) << "nothing is asked while the tip page is open";

    // Plays the child's tap on the page. It restarts game time and sends the request, whose answer
    // still needs a frame.
    goOn();
    EXPECT_EQ(engine->Time().timeScale, 1);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // StorageTip is 1 by now, so the second request skips the page: tips stays at 1 while a second
    // answer comes in.
    manager->RequestPermission();
    Step();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// No opener, or an opener that could not show the page: the request goes out at once.
TEST_F(NativeBridgeTest, WithoutATipPageTheRequestGoesOutAtOnce) {
    PluginManager* manager = PluginManager::Instance();
    // Both rounds share one manager and one store. The first must leave StorageTip at 0, or the
    // second would never reach the hook that returns false.
    for (const bool hooked : {false, true}) {
        if (hooked) manager->showStorageTip = [](std::function<void()>) { return false; };
        int answers = 0;
        manager->OnPermissionAction = [&answers](bool) { ++answers; };
        manager->RequestPermission();
        Step();
        EXPECT_EQ(answers, 1) << hooked;
        EXPECT_EQ(engine->Time().timeScale, 1) << hooked;
        EXPECT_EQ(engine->Get<engine::Platform>().Store().GetInt("StorageTip"), 0) << "the tip is still owed";
    }
}

TEST_F(NativeBridgeTest, PluginManagerIsOneObjectAndQuitsTheGame) {
    PluginManager* manager = PluginManager::Instance();
    auto& second = SceneNow().CreateObject("another");
    // A second PluginManager gives way by destroying the object it was added to; Instance keeps
    // pointing at the first.
    second.AddComponent<PluginManager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(PluginManager::Instance(), manager);

    manager->QuitGame();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_TRUE(engine::Application::QuitRequested());
}

} // namespace
