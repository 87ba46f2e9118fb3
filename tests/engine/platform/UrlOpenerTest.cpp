#include "engine/platform/UrlOpener.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <thread>

namespace {

using engine::LogCapture;

class UrlOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this, so it has to be removed before the fixture is destroyed.
    void TearDown() override { engine::SetUrlOpener({}); }

    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OnlyWebLinksReachTheBrowser) {
    // The last three lack a full web prefix: one has the scheme without slashes, one is empty and
    // one has no scheme.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/", "mailto:a@example.org",
                            "https:no-slashes", "", "example.org"}) {
        SCOPED_TRACE(url);
        LogCapture capture;
        EXPECT_FALSE(engine::OpenUrl(url));
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains("refused")) << capture.Text();
    }
    EXPECT_TRUE(opened.empty());

    LogCapture capture;
    EXPECT_TRUE(engine::OpenUrl("https://example.org/page?a=1&b=two words"));
    EXPECT_TRUE(engine::OpenUrl("HTTP://example.org"));
    // Accepted links arrive unchanged: the space is not escaped, and the upper-case scheme is
    // recognised but not rewritten.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page?a=1&b=two words", "HTTP://example.org"}));
    EXPECT_TRUE(capture.Contains("opening https://example.org/page")) << capture.Text();
}

TEST_F(UrlOpenerTest, OpenerAnswerIsPassedOn) {
    engine::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(engine::OpenUrl("https://example.org"));
}

TEST(LaunchDetached, ProgramRunsAndLeavesNoChildBehind) {
    test::TempFolder folder;
    const auto marker = folder / "ran";
    ASSERT_TRUE(engine::LaunchDetached({"touch", marker.string()}));
    // No child of ours is left, running or zombie: the program was handed to init.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means there are no children at all; a child still running would have made waitpid
    // return 0.
    EXPECT_EQ(errno, ECHILD);
    // The program runs on its own after LaunchDetached returns, so its marker may appear later.
    // The wait ends early on success and gives up after about 500 x 10 ms, five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST(LaunchDetached, MissingProgramIsReported) {
    LogCapture capture;
    EXPECT_FALSE(engine::LaunchDetached({"no-such-program-for-salon-tests"}));
    EXPECT_FALSE(engine::LaunchDetached({}));
    EXPECT_EQ(capture.Lines(), 2) << capture.Text();
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// The folder opener shows only a whole, existing folder, and says so in one line where the desktop has no opener.
TEST(OpenFolder, HandsOverOnlyAnExistingFolderNamedInFull) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "album");
    std::ofstream(folder / "photo.png") << "png";
    std::vector<std::filesystem::path> shown;
    engine::SetFolderOpener([&shown](const std::filesystem::path& path) {
        shown.push_back(path);
        return true;
    });
    EXPECT_TRUE(engine::CanOpenFolders());
    LogCapture capture;
    EXPECT_TRUE(engine::OpenFolder(folder / "album"));
    // A relative name, a plain file and a missing folder are each refused with one line, which
    // makes the three counted below.
    EXPECT_FALSE(engine::OpenFolder("album"));
    EXPECT_FALSE(engine::OpenFolder(folder / "photo.png"));
    EXPECT_FALSE(engine::OpenFolder(folder / "missing"));
    EXPECT_EQ(shown, std::vector<std::filesystem::path>{folder / "album"});
    EXPECT_EQ(capture.Lines(), 3) << capture.Text();
    // The opener refers to the local vector, so it must not outlive this test.
    engine::SetFolderOpener({});
}

TEST(OpenFolder, WithoutADesktopOpenerNothingStartsAndOneLineSaysWhy) {
    test::TempFolder folder;
    const char* saved = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string path = saved != nullptr ? saved : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    LogCapture capture;
    EXPECT_FALSE(engine::CanOpenFolders());
    EXPECT_FALSE(engine::OpenFolder(folder.Path()));
    ::setenv("PATH", path.c_str(), 1);
    // The single line comes from OpenFolder: with PATH naming an empty folder no opener can be
    // found, and merely asking CanOpenFolders logs nothing.
    EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("no xdg-open")) << capture.Text();
}

} // namespace

// A picture is handed over only as an existing file named in full; the desktop itself takes none.
TEST(HandOverPicture, TakesOnlyAnExistingFileNamedInFull) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "album");
    std::ofstream(folder / "photo.png") << "png";
    EXPECT_FALSE(engine::CanHandOverPictures()) << "the desktop shows its gallery folder instead";
    {
        LogCapture capture;
        EXPECT_FALSE(engine::HandOverPicture(folder / "photo.png"));
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    }
    std::vector<std::filesystem::path> taken;
    engine::SetPictureTaker([&taken](const std::filesystem::path& picture) {
        taken.push_back(picture);
        return true;
    });
    EXPECT_TRUE(engine::CanHandOverPictures());
    LogCapture capture;
    EXPECT_TRUE(engine::HandOverPicture(folder / "photo.png"));
    for (const std::filesystem::path& refused : {std::filesystem::path("photo.png"), folder / "album", folder / "missing.png"}) {
        EXPECT_FALSE(engine::HandOverPicture(refused)) << refused;
    }
    engine::SetPictureTaker({});
    EXPECT_EQ(taken, std::vector<std::filesystem::path>{folder / "photo.png"});
    EXPECT_EQ(capture.Lines(), 3) << capture.Text();
}
