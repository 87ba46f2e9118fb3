// The built program, run as a user or CI would run it, on a fresh data folder.
#include "SalonVersion.h"
#include "TempFolder.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with these arguments; its output and errors together.
// withDisplay false runs the program as on a machine without any display.
ProgramRun RunSalon(const std::string& arguments, bool withDisplay = true, const std::string& program = SALON_PROGRAM) {
    // Photos go to the data folder's stand-in gallery, never to the user's own pictures.
    const std::string command = std::string("env -u XDG_PICTURES_DIR ") +
                                (withDisplay ? "" : "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + program + " " +
                                arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::optional<engine::Image> ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.empty()) return std::nullopt;
    return engine::DecodePng(bytes);
}

// The lines "[error] Content: ..." that say `says`, leaving out the count of repeats, a line of its own.
int ContentLinesSaying(const std::string& output, const std::string& says) {
    int lines = 0;
    std::istringstream log(output);
    for (std::string line; std::getline(log, line);) {
        lines += line.starts_with("[error] Content: ") && line.find(says) != std::string::npos &&
                 line.find("times in all") == std::string::npos;
    }
    return lines;
}

// The play scenes and game choices the autoplay played, in order.
std::vector<std::string> ScenesPlayed(const std::string& output) {
    std::vector<std::string> played;
    const std::string mark = "autoplay: playing \"";
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        const std::string scene = output.substr(from, output.find('"', from) - from);
        if (scene != "start" && scene != "Launch") played.push_back(scene);
    }
    return played;
}

// Where nothing is drawn the screen keeps the camera's clear colour; beside a screen of a
// shape the game does not take, the bars' colour.
bool IsBare(const engine::Image& shot, int x, int y) {
    const std::uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4];
    const auto is = [p](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return p[0] == r && p[1] == g && p[2] == b; };
    return is(255, 240, 245) || is(246, 226, 238);
}

// Every screenshot of a run is the window's size, its picture reaching every edge.
void ExpectEveryShotFillsTheWindow(const std::filesystem::path& shots, int width, int height) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        const auto shot = ReadPng(entry.path());
        ASSERT_TRUE(shot.has_value()) << entry.path();
        ++count;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(shot->width, width) << name;
        EXPECT_EQ(shot->height, height) << name;
        if (shot->width != width || shot->height != height) continue;
        int bare = 0;
        for (int x = 0; x < width; ++x) bare += IsBare(*shot, x, 0) + IsBare(*shot, x, height - 1);
        for (int y = 0; y < height; ++y) bare += IsBare(*shot, 0, y) + IsBare(*shot, width - 1, y);
        EXPECT_EQ(bare, 0) << name << ": the picture does not reach the window's edges";
    }
    EXPECT_GT(count, 150);
}

// No milestone of the run showed a control cut by the edge, over another or over her face or hands.
void ExpectNoLayoutFaults(const std::string& output) {
    std::istringstream log(output);
    for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("autoplay: layout at "), std::string::npos) << line;
}

// A run of the shipped content logs no warning: a warning always means something is wrong.
void ExpectNoWarnings(const std::string& output) {
    std::istringstream log(output);
    for (std::string line; std::getline(log, line);) EXPECT_FALSE(line.starts_with("[warning]")) << line;
}

TEST(Program, AutoplayPlaysTheWholeGameAndEachGameAgainFromTheGameChoice) {
    test::TempFolder folder;
    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --screenshots " +
                             (folder / "shots").string() + " --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("salon: autoplay reached its goal: the whole game was played"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("relaunch"), std::string::npos) << "every scene is played in one launch";
    EXPECT_EQ(run.output.find("stuck"), std::string::npos) << run.output;
    // The shipped content has everything the run asked for.
    EXPECT_EQ(run.output.find("Content:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the content lacked"), std::string::npos) << run.output;

    // The first game goes through the salon from the spa to the dressing room by
    // the next buttons, and on to the game choice; then each game is played once
    // more from its own tile.
    const std::vector<std::string> played = ScenesPlayed(run.output);
    const std::vector<std::string> expected = {"spa",        "cutgame",    "makeup",     "dressup",    "choosegame",
                                               "choosegame", "choosegame", "choosegame", "spa",        "choosegame",
                                               "cutgame",    "choosegame", "makeup",     "choosegame", "dressup",
                                               "choosegame"};
    EXPECT_EQ(played, expected) << run.output;

    for (const char* name :
         {"launch-intro", "start-page", "start-settings", "start-settings-language", "start-rating", "spa-start",
          "spa-foam", "spa-hood", "spa-perfume", "spa-photo-saved", "cutgame-start", "cutgame-cut", "cutgame-restyled",
          "cutgame-combed", "cutgame-machine-done", "cutgame-fringe", "cutgame-saved", "cutgame-photo-saved",
          "makeup-start", "makeup-mid-stroke", "makeup-lipstick", "makeup-jewels", "makeup-saved", "makeup-photo-saved",
          "dressup-start", "dressup-wand", "dressup-wand-off", "dressup-photoset", "dressup-background-opened",
          "dressup-photo-saved", "choosegame-page", "choosegame-album", "choosegame-dailybonus", "choosegame-diamonds",
          "spa-photo-saved-visit2", "cutgame-photo-saved-visit2", "makeup-photo-saved-visit2",
          "dressup-photo-saved-visit2", "choosegame-album-end", "choosegame-album-photo"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / "shots" / (std::string(name) + ".png"))) << name;
    }
    ExpectEveryShotFillsTheWindow(folder / "shots", 1280, 720);
    ExpectNoLayoutFaults(run.output);
    ExpectNoWarnings(run.output);
    // What the child earned is kept: each visit of the spa pays 15 diamonds (3 each
    // for combing, conditioning, brushing and blushing, and 3 at the end), of the
    // hair salon 9 (3 for the tenth cut, growth or restyle, 3 for the last page, 3 at
    // the end), of the makeup table 3 (its save) and of the dressing room 6 (3 for the
    // eighth item tapped, 3 as the photo set opens); each is visited twice; and the
    // day's bonus is 10.
    const engine::KeyValueStore store(folder / "data");
    EXPECT_EQ(store.GetInt("firstGame"), 1);
    EXPECT_EQ(store.GetInt("diamondNum"), 2 * (15 + 9 + 3 + 6) + 10);
    EXPECT_FALSE(store.GetString("dailybonusTime").empty());
    // Every visit saved its photo: eight pictures named by their 14-digit stamps, each
    // also in the gallery.
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        if (entry.path().extension() != ".png" || entry.path().stem().string().size() != 14) continue;
        ++photos;
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / "Gallery" / entry.path().filename())) << entry.path();
    }
    EXPECT_EQ(photos, 8);
}

struct ScreenShape {
    int width, height;
    friend void PrintTo(const ScreenShape& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

class EveryScreenShape : public testing::TestWithParam<ScreenShape> {};

// The whole game in a window of each other shape a tablet has, 4:3 to 21:9 (the run above
// is 16:9): the autoplay reaches its goal, the layout has no fault and every picture fills
// the window.
TEST_P(EveryScreenShape, TheWholeGamePlaysAndEveryPictureFillsTheWindow) {
    const ScreenShape shape = GetParam();
    test::TempFolder folder;
    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --size " + std::to_string(shape.width) +
                                    "x" + std::to_string(shape.height) + " --screenshots " + (folder / "shots").string() +
                                    " --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("salon: autoplay reached its goal: the whole game was played"), std::string::npos)
        << run.output;
    ExpectNoLayoutFaults(run.output);
    ExpectNoWarnings(run.output);
    ExpectEveryShotFillsTheWindow(folder / "shots", shape.width, shape.height);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryScreenShape,
                         testing::Values(ScreenShape{960, 540}, ScreenShape{1024, 768}, ScreenShape{1280, 800},
                                         ScreenShape{1920, 1200}, ScreenShape{2560, 1080}),
                         [](const testing::TestParamInfo<ScreenShape>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

// A store file that does not read (a card pulled out mid-write, say) is moved
// aside with one line, and the whole game plays and keeps its diamonds in a fresh one.
TEST(Program, ACorruptStoreIsMovedAsideAndTheWholeGamePlaysOnAFreshOne) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "prefs.db", std::ios::binary) << std::string("SQLite format 3\0", 16)
                                                                    << std::string(8176, 'Z');
    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --data-dir " +
                                    (folder / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t moved = run.output.find("moved it to");
    EXPECT_NE(moved, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("moved it to", moved + 1), std::string::npos) << "said once: " << run.output;
    const engine::KeyValueStore store(folder / "data");
    EXPECT_EQ(store.GetInt("diamondNum"), 2 * (15 + 9 + 3 + 6) + 10);
}

TEST(Program, EndsAfterTheGivenGameTimeWithoutAWarning) {
    test::TempFolder folder;
    const ProgramRun run = RunSalon("--headless --fast --quit-after 5 --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectNoWarnings(run.output);
}

TEST(Program, VersionAndHelpAnswerWithoutStartingTheGame) {
    const ProgramRun version = RunSalon("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("salon ") + salon::Version + "\n");
    const ProgramRun help = RunSalon("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
}

TEST(Program, RefusesWhatItCannotUseWithOneLineAndADistinctStatus) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "a-folder");
    std::ofstream(folder / "a-file") << "not a folder";
    ASSERT_EQ(mkfifo((folder / "a-pipe").c_str(), 0600), 0);
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--size huge", 2, "WIDTHxHEIGHT"},
        {"--headless --config " + (folder / "nothing.ini").string(), 2, "nothing.ini does not exist"},
        {"--headless --config " + (folder / "a-folder").string(), 2, "is a folder, not a settings file"},
        {"--headless --config /dev/zero", 2, "/dev/zero is a device, not a settings file"},
        {"--headless --config " + (folder / "a-pipe").string(), 2, "a-pipe is a pipe, not a settings file"},
        {"--headless --quit-after 1e308", 2, "--quit-after wants a number of seconds from 0 to 31536000"},
        {"--headless --screenshots " + (folder / "a-file" / "shots").string(), 2, "Not a directory"},
        {"--quit-after 1 --data-dir " + (folder / "data").string(), 2, "no display"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunSalon(c.args, c.says != "no display");
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
        const size_t said = run.output.find(c.says);
        EXPECT_EQ(run.output.find(c.says, said + 1), std::string::npos) << "said once: " << run.output;
    }
}

// A copy of the program beside a copy of its content, for a test to damage.
std::filesystem::path CopyOfTheGame(const std::filesystem::path& folder) {
    const std::filesystem::path program = SALON_PROGRAM;
    std::filesystem::create_directories(folder);
    std::error_code error;
    std::filesystem::create_hard_link(program, folder / "salon", error);
    if (error) std::filesystem::copy_file(program, folder / "salon");
    for (const char* part : {"ShippedFiles", "Resources"}) {
        std::filesystem::copy(program.parent_path() / part, folder / part, std::filesystem::copy_options::recursive);
    }
    return folder / "salon";
}

TEST(Program, DamagedContentIsNamedWithItsFaultAndEndsTheRunWithTheRightStatus) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage; // given the folder of the copy
        int status;
        std::string says;
        std::string options;
    };
    const auto empty = [](const char* file) {
        return [file](const std::filesystem::path& game) { std::ofstream(game / file, std::ios::trunc); };
    };
    const Case cases[] = {
        {"no scene list",
         [](const auto& game) { std::filesystem::remove(game / "ShippedFiles/ContentPack/SceneInfor/SceneInfor.txt"); },
         3, "SceneInfor.txt is missing; it lists the game's scenes: build the content again with scripts/build"},
        {"another cipher_key",
         [](const auto& game) { std::ofstream(game / "key.ini") << "[content]\ncipher_key = Abcd\n"; }, 3,
         "key.ini; the shipped key is the default", "--config KEY"},
        {"an empty start page", empty("ShippedFiles/ContentPack/startmockups.ab"), 3,
         "startmockups.ab: there is no template \"UI\", so the game scene \"start\" cannot be composed"},
        {"an empty game choice", empty("ShippedFiles/ContentPack/choosegamemockups.ab"), 1,
         "choosegamemockups.ab: the file is empty (0 bytes)"},
        {"a corrupt common atlas",
         [](const auto& game) {
             const auto file = game / "ShippedFiles/ContentPack/Atlas/commonatlas.ab";
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             out.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
             out << std::string(4000, '\0');
         },
         1, "package commonatlas.ab: texture \"common\" is not a readable PNG"},
        {"a broken text table",
         [](const auto& game) { std::ofstream(game / "Resources/Language/UI_Language.json") << "{ broken"; }, 1,
         "UI_Language.json: the file is not valid JSON; texts show their keys"},
        {"no built-in resources", [](const auto& game) { std::filesystem::remove_all(game / "Resources"); }, 1,
         "Resources: the built-in resources are missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::filesystem::path program = CopyOfTheGame(folder / "game");
        c.damage(folder / "game");
        std::string options = c.options;
        if (const size_t at = options.find("KEY"); at != std::string::npos) {
            options.replace(at, 3, (folder / "game" / "key.ini").string());
        }
        const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --data-dir " +
                                            (folder / "data").string() + " " + options,
                                        true, program.string());
        EXPECT_EQ(run.status, c.status) << run.output;
        const size_t last = run.output.rfind("\nsalon: ");
        ASSERT_NE(last, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n', last + 1), run.output.size() - 1)
            << "the verdict is the last line: " << run.output;
        EXPECT_NE(run.output.find(c.says, last), std::string::npos) << "the last line says it: " << run.output;
        EXPECT_LE(ContentLinesSaying(run.output, c.says), 1) << "named once in the log: " << run.output;
    }
}

// Damage that a download or a bad disk could do to a play scene's packages.
using Damage = std::function<void(const std::filesystem::path&)>;
const Damage kTruncate = [](const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
};
const Damage kEmpty = [](const std::filesystem::path& file) { std::ofstream(file, std::ios::trunc); };
const Damage kRemove = [](const std::filesystem::path& file) { std::filesystem::remove(file); };
// Zeros over the middle: the package opens, but its picture does not decode.
const Damage kSpoilThePicture = [](const std::filesystem::path& file) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
    out << std::string(4000, '\0');
};

struct PlaySceneDamage {
    const char* name;
    const char* file; // under ShippedFiles/ContentPack
    Damage damage;
    std::string says;
    std::vector<std::string> playedBefore; // the play scenes finished before the damaged one
    friend void PrintTo(const PlaySceneDamage& c, std::ostream* out) { *out << c.name; }
};

class DamagedPlayScene : public testing::TestWithParam<PlaySceneDamage> {};

// The whole autoplay over a copy of the game with one play scene's package
// damaged: the child plays up to that scene, the game names the package and
// takes her back to the game choice, and what she earned before is kept.
TEST_P(DamagedPlayScene, TakesTheChildBackToTheGameChoiceKeepingWhatSheEarned) {
    const PlaySceneDamage& c = GetParam();
    test::TempFolder folder;
    const std::filesystem::path program = CopyOfTheGame(folder / "game");
    c.damage(folder / "game" / "ShippedFiles" / "ContentPack" / c.file);
    const ProgramRun run =
        RunSalon("--headless --fast --autoplay --lang English --screenshots " + (folder / "shots").string() +
                     " --data-dir " + (folder / "data").string(),
                 true, program.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const size_t last = run.output.rfind("\nsalon: ");
    ASSERT_NE(last, std::string::npos) << run.output;
    const std::string verdict = run.output.substr(last + 1);
    EXPECT_NE(verdict.find("the content is damaged: "), std::string::npos) << verdict;
    EXPECT_NE(verdict.find(c.says), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("the game went on to \"choosegame\""), std::string::npos) << verdict;
    EXPECT_EQ(run.output.find("stuck"), std::string::npos) << run.output;
    EXPECT_EQ(ContentLinesSaying(run.output, c.says), 1) << "named once in the log: " << run.output;
    EXPECT_TRUE(ReadPng(folder / "shots" / "choosegame-after-damage.png").has_value());

    EXPECT_EQ(ScenesPlayed(run.output), c.playedBefore) << run.output;
    // Each finished scene paid its diamonds and kept its photo.
    // The hair salon pays 3 for its tenth cut, growth or restyle, 3 at the last page and 3 for the saved look.
    const std::map<std::string, int> pays = {{"spa", 15}, {"cutgame", 9}, {"makeup", 3}};
    int diamonds = 0;
    for (const std::string& scene : c.playedBefore) diamonds += pays.at(scene);
    const engine::KeyValueStore store(folder / "data");
    EXPECT_EQ(store.GetInt("diamondNum"), diamonds);
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        photos += entry.path().extension() == ".png" && entry.path().stem().string().size() == 14;
    }
    EXPECT_EQ(photos, static_cast<int>(c.playedBefore.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPackage, DamagedPlayScene,
    testing::Values(
        PlaySceneDamage{"SpaTemplates", "spamockups.ab", kTruncate, "spamockups.ab: the file is truncated or corrupt", {}},
        PlaySceneDamage{"SpaPictures", "Atlas/spaatlas.ab", kSpoilThePicture, "spaatlas.ab: texture", {}},
        PlaySceneDamage{"ModelPictures", "Atlas/modelatlas.ab", kRemove, "modelatlas.ab: the file is missing", {}},
        PlaySceneDamage{"HairTemplates", "cutgamemockups.ab", kEmpty, "cutgamemockups.ab: the file is empty (0 bytes)",
                        {"spa"}},
        PlaySceneDamage{"HairPictures", "Atlas/cutgameatlas.ab", kTruncate,
                        "cutgameatlas.ab: the file is truncated or corrupt", {"spa"}},
        PlaySceneDamage{"MakeupTemplates", "makeupmockups.ab", kRemove, "makeupmockups.ab: the file is missing",
                        {"spa", "cutgame"}},
        PlaySceneDamage{"MakeupPictures", "Atlas/makeupatlas.ab", kEmpty,
                        "makeupatlas.ab: the file is empty (0 bytes)", {"spa", "cutgame"}},
        PlaySceneDamage{"DressupTemplates", "dressupmockups.ab", kTruncate,
                        "dressupmockups.ab: the file is truncated or corrupt", {"spa", "cutgame", "makeup"}},
        PlaySceneDamage{"DressupPictures", "Atlas/dressupatlas.ab", kSpoilThePicture, "dressupatlas.ab: texture",
                        {"spa", "cutgame", "makeup"}}),
    [](const testing::TestParamInfo<PlaySceneDamage>& p) { return std::string(p.param.name); });

std::vector<std::uint8_t> BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Photos in the data folder that a crash, a full card or a stray copy left
// damaged: the whole game still plays, the album leaves them out and says so,
// and neither they nor the good photo beside them are touched.
TEST(Program, DamagedPhotosAreLeftOutOfTheAlbumAndTheWholeGameStillPlays) {
    test::TempFolder folder;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data / "GamePicture"); // the photos of the "save to the gallery" kind
    engine::Image picture{64, 36, std::vector<std::uint8_t>(64 * 36 * 4, 200)};
    const std::vector<std::uint8_t> png = engine::EncodePng(picture);
    ASSERT_FALSE(png.empty());
    const auto write = [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    };
    const std::vector<std::uint8_t> halfWritten(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::string text = "not a picture";
    const std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> damaged = {
        {data / "20200101120000.png", {}},
        {data / "20200101120001.png", halfWritten},
        {data / "20200101120002.png", {text.begin(), text.end()}},
        {data / "GamePicture" / "20200101120003.png", halfWritten},
    };
    for (const auto& [file, bytes] : damaged) write(file, bytes);
    const std::filesystem::path good = data / "20200101115959.png";
    write(good, png);
    std::filesystem::create_directories(data / "20200101120004.png"); // a folder with a photo's name

    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --data-dir " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("salon: autoplay reached its goal: the whole game was played"), std::string::npos)
        << run.output;
    for (const auto& [file, bytes] : damaged) {
        const size_t said = run.output.find("\"" + file.string() + "\" cannot be read as a picture");
        EXPECT_NE(said, std::string::npos) << file << "\n" << run.output;
        EXPECT_NE(run.output.find("; left out", said), std::string::npos)
            << file << "\n"
            << run.output;
        EXPECT_EQ(BytesOf(file), bytes) << file << " is the family's file: it is left as it was";
    }
    EXPECT_EQ(run.output.find("\"" + good.string() + "\" cannot be read"), std::string::npos) << run.output;
    EXPECT_EQ(BytesOf(good), png);
    EXPECT_TRUE(std::filesystem::is_directory(data / "20200101120004.png"));
    // The eight photos of this run are kept beside them, each one whole.
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".png" || entry.path().stem().string() < "2021") continue;
        ++photos;
        const auto photo = ReadPng(entry.path());
        ASSERT_TRUE(photo.has_value()) << entry.path();
        EXPECT_EQ(photo->width, 1280) << entry.path();
    }
    EXPECT_EQ(photos, 8);
}

// A small file system of its own for the data folder (a 2 MB tmpfs), so a
// full or read-only disk is real; mounting needs root, so elsewhere the case is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& at) : path(at) {
        std::filesystem::create_directories(path);
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted; }
    // Takes every byte left.
    void Fill() const {
        std::ofstream filler(path / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    bool MakeReadOnly() const {
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=2m") == 0;
    }

private:
    std::filesystem::path path;
    bool mounted = false;
};

// Where the run's photos and diamonds go cannot take them: the whole game still
// plays, each photo that did not go on the disk is named, and the run does not end 0.
struct NotKeptCase {
    const char* name;
    bool smallDisk;      // the data folder is a 2 MB file system of its own
    bool storeBefore;    // the data folder holds a store with 70 diamonds before the run
    bool fillFirst;      // the disk is full before the run starts
    bool readOnly;       // the disk is read-only
    bool dataIsAFile;    // --data-dir names a file
    int photosAtLeast;   // photos of the run the summary names at the least
    const char* store;   // what the summary says of the store, if anything
};

class NotKept : public ::testing::TestWithParam<NotKeptCase> {};

TEST_P(NotKept, TheRunNamesWhatItCouldNotKeepAndDoesNotEndZero) {
    const NotKeptCase& c = GetParam();
    test::TempFolder folder;
    const std::filesystem::path disk = folder / "disk";
    const std::filesystem::path data = c.smallDisk ? disk / "data" : folder / "data";
    std::optional<SmallDisk> small;
    if (c.smallDisk) {
        small.emplace(disk);
        if (!small->Mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    if (c.storeBefore) engine::KeyValueStore(data).SetInt("diamondNum", 70);
    if (c.fillFirst) small->Fill();
    if (c.readOnly) {
        ASSERT_TRUE(small->MakeReadOnly());
    }
    if (c.dataIsAFile) std::ofstream(data) << "a file, not a folder";

    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --data-dir " + data.string());
    EXPECT_EQ(run.status, 4) << run.output;
    EXPECT_NE(run.output.find("salon: autoplay played the whole game, but not all of it was kept"), std::string::npos)
        << run.output;
    const std::string mark = "salon: the run could not keep on the disk: ";
    const size_t at = run.output.rfind(mark);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string summary = run.output.substr(at + mark.size(), run.output.find('\n', at) - at - mark.size());
    EXPECT_EQ(run.output.find('\n', at) + 1, run.output.size()) << "the verdict is the last line: " << run.output;
    int files = 0;
    if (summary.find(" files (") != std::string::npos) files = std::stoi(summary);
    EXPECT_GE(files, c.photosAtLeast) << summary;
    EXPECT_NE(summary.find((data / "2").string()), std::string::npos) << "a photo is named: " << summary;
    if (c.store != nullptr) {
        EXPECT_NE(summary.find(c.store), std::string::npos) << summary;
    }
    // The diamonds that were on the disk are still there, whatever the run could not add.
    if (c.storeBefore) {
        EXPECT_EQ(engine::KeyValueStore(data, engine::KeyValueStore::Access::ReadOnly).GetInt("diamondNum"), 70);
        EXPECT_NE(run.output.find("are read, but changes are kept only until the game ends"), std::string::npos)
            << "the child sees her diamonds: " << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, NotKept,
    ::testing::Values(
        // A fresh data folder on a 2 MB disk: the first photos fit, the others do not.
        NotKeptCase{"TwoMegabytes", true, false, false, false, false, 4, nullptr},
        // The next run on that disk, full: no photo fits and no diamond change can be saved.
        NotKeptCase{"FullFromTheStart", true, true, true, false, false, 8, "changes to the store in "},
        NotKeptCase{"ReadOnly", true, true, false, true, false, 8, "changes to the store in "},
        NotKeptCase{"DataDirIsAFile", false, false, false, false, true, 8, "changes to the store in "}),
    [](const ::testing::TestParamInfo<NotKeptCase>& one) { return std::string(one.param.name); });

} // namespace
