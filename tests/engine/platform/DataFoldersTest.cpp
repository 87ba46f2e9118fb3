/*
 * Checks where an app's saved data, cache and shipped content are looked for, and how paths and
 * addresses are turned into URLs and schemes. The folder tests pass in a made-up environment and a
 * temporary root, so the user's real folders play no part. Constructing DataFolders is enough to
 * create the folders it settles on, which is why the tests look at the disk straight afterwards.
 */
#include "engine/platform/DataFolders.h"

#include "FakeEnvironment.h"
#include "TempFolder.h"
#include "engine/platform/Url.h"

#include <gtest/gtest.h>

namespace {

using engine::DataFolders;
namespace fs = std::filesystem;

TEST(DataFolders, XdgFoldersAreUsedAndCreated) {
    test::TempFolder root;
    const DataFolders folders("some-app", {},
                              test::FakeEnvironment({{"XDG_DATA_HOME", (root / "data").string()},
                                           {"XDG_CACHE_HOME", (root / "cache").string()},
                                           {"HOME", (root / "home").string()}}));
    EXPECT_EQ(folders.Persistent(), root / "data" / "some-app");
    EXPECT_EQ(folders.Cache(), root / "cache" / "some-app");
    EXPECT_TRUE(fs::is_directory(folders.Persistent()));
    EXPECT_TRUE(fs::is_directory(folders.Cache()));
    // HOME is set but must stay untouched while both XDG variables are usable.
    EXPECT_FALSE(fs::exists(root / "home"));
}

// The base-folder rules say a relative or empty XDG variable is to be ignored.
TEST(DataFolders, HomeIsTheFallback) {
    test::TempFolder root;
    // The first pass leaves the XDG variables unset, the second sets one to a relative path and
    // the other to nothing. Both share one HOME, so the second pass also meets folders that
    // already exist.
    for (const auto& xdg : {std::map<std::string, std::string>{},
                            std::map<std::string, std::string>{{"XDG_DATA_HOME", "relative/data"},
                                                               {"XDG_CACHE_HOME", ""}}}) {
        auto variables = xdg;
        variables["HOME"] = (root / "home").string();
        const DataFolders folders("some-app", {}, test::FakeEnvironment(variables));
        EXPECT_EQ(folders.Persistent(), root / "home" / ".local" / "share" / "some-app");
        EXPECT_EQ(folders.Cache(), root / "home" / ".cache" / "some-app");
        EXPECT_TRUE(fs::is_directory(folders.Persistent()));
        EXPECT_TRUE(fs::is_directory(folders.Cache()));
    }
    // A relative value taken at its word would have created this folder in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataFolders, GivenFolderWinsAndShippedFoldersSitBesideTheProgram) {
    test::TempFolder root;
    const DataFolders folders("some-app", root / "mine" / "data",
                              test::FakeEnvironment({{"XDG_DATA_HOME", (root / "data").string()},
                                           {"XDG_CACHE_HOME", (root / "cache").string()}}));
    // A given folder is used exactly as it stands, without the app name added, and its missing
    // parent "mine" is created too.
    EXPECT_EQ(folders.Persistent(), root / "mine" / "data");
    EXPECT_TRUE(fs::is_directory(folders.Persistent()));
    EXPECT_FALSE(fs::exists(root / "data"));

    EXPECT_TRUE(fs::exists(DataFolders::ProgramFolder() / "platform_tests"));
    EXPECT_EQ(folders.ShippedFiles(), DataFolders::ProgramFolder() / "ShippedFiles");
    EXPECT_EQ(folders.Resources(), DataFolders::ProgramFolder() / "Resources");
}

// A build keeps its content beside the program; an install at any prefix keeps it in share/<app>.
TEST(DataFolders, ContentIsFoundBesideTheProgramOrInItsPrefixesShareFolder) {
    test::TempFolder root;
    fs::create_directories(root / "build" / "ShippedFiles");
    fs::create_directories(root / "opt" / "games" / "bin");
    fs::create_directories(root / "opt" / "games" / "share" / "some-app" / "ShippedFiles");
    fs::create_directories(root / "bare" / "bin");
    // Content of another app under the same prefix must not be taken for this one's.
    fs::create_directories(root / "bare" / "share" / "other-app" / "ShippedFiles");

    EXPECT_EQ(DataFolders::ContentFolder(root / "build", "some-app"), root / "build");
    EXPECT_EQ(DataFolders::ContentFolder(root / "opt" / "games" / "bin", "some-app"),
              root / "opt" / "games" / "share" / "some-app");
    // Nothing found: the program's own folder, so the missing content is named where a build puts it.
    EXPECT_EQ(DataFolders::ContentFolder(root / "bare" / "bin", "some-app"), root / "bare" / "bin");
}

TEST(Url, FileUrlsEscapeWhatWouldBreakThem) {
    EXPECT_EQ(engine::FileUrl("/data/photos/a.png"), "file:///data/photos/a.png");
    // Left as they are, "#" would start a fragment, "?" a query and "%" an escape, so the path
    // would be cut short or misread. Slashes stay, since they separate the folders.
    EXPECT_EQ(engine::FileUrl("/my photos/#1?50%.png"), "file:///my%20photos/%231%3F50%25.png");
    // Escaping goes byte by byte over the UTF-8 text: "ü" is the two bytes C3 BC and becomes two
    // escapes.
    EXPECT_EQ(engine::FileUrl("/grüße"), "file:///gr%C3%BC%C3%9Fe");
    // A relative path is made absolute first. The expected text is not escaped, so this holds
    // where the working folder's own path needs no escaping.
    EXPECT_EQ(engine::FileUrl("relative.png"), "file://" + (fs::current_path() / "relative.png").string());
}

TEST(Url, SchemeIsReadCaseBlind) {
    // A scheme must start with a letter and end at a colon, so "1http" and ":empty" have none, and
    // neither does a path whose colon comes after a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"HTTPS://example.org", "https"}, {"file:///x", "file"}, {"javascript:alert(1)", "javascript"},
        {"svn+ssh://host", "svn+ssh"},    {"no scheme", ""},     {":empty", ""},
        {"1http://x", ""},                {"", ""},              {"/path/with:colon", ""},
    };
    for (const auto& [url, scheme] : cases) EXPECT_EQ(engine::UrlScheme(url), scheme) << url;
}

} // namespace
