// The built program, run as a user or CI would run it, on a fresh data folder.
#include "SalonVersion.h"
#include "TempFolder.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with these arguments; its output and errors together.
// withDisplay false runs the program as on a machine without any display.
ProgramRun RunSalon(const std::string& arguments, bool withDisplay = true) {
    const std::string command = std::string(withDisplay ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                SALON_PROGRAM + " " + arguments + " 2>&1";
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

TEST(Program, AutoplayPlaysTheSpaThenGoesOnFromTheGameChoice) {
    test::TempFolder folder;
    const ProgramRun run = RunSalon("--headless --fast --autoplay --lang English --screenshots " +
                             (folder / "shots").string() + " --data-dir " + (folder / "data").string());
    // The first game goes to the spa, which is played to its end, and on to the
    // hair salon; the player then starts the game again, goes on from the game
    // choice to the makeup table, plays it to its end and stops at the dressing room.
    EXPECT_EQ(run.status, 1) << run.output;
    const size_t firstEnd = run.output.find("GameEnd");
    const size_t relaunch = run.output.find("the game goes on to \"cutgame\"");
    ASSERT_NE(firstEnd, std::string::npos) << run.output;
    ASSERT_NE(relaunch, std::string::npos) << run.output;
    EXPECT_LT(firstEnd, relaunch) << "the first game plays the spa before any relaunch";
    const size_t makeup = run.output.find("autoplay: playing \"makeup\"");
    ASSERT_NE(makeup, std::string::npos) << run.output;
    EXPECT_LT(relaunch, makeup);
    EXPECT_NE(run.output.find("the game went on to the scene \"dressup\", which the player cannot play yet"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stuck"), std::string::npos) << run.output;

    for (const char* name : {"launch-intro", "start-page", "start-settings", "start-settings-language", "spa-start",
                             "spa-apron", "spa-combed", "spa-foam", "spa-rinsed", "spa-dried", "spa-brushed",
                             "spa-hood", "spa-cream", "spa-blush", "spa-perfume", "spa-celebration", "spa-photo",
                             "spa-photo-saved", "choosegame-page", "choosegame-album",
                             "choosegame-dailybonus", "choosegame-diamonds", "makeup-start", "makeup-mid-stroke",
                             "makeup-lipstick", "makeup-blinglip", "makeup-jewels", "makeup-saved", "makeup-photo",
                             "makeup-photo-saved"}) {
        const auto shot = ReadPng(folder / "shots" / (std::string(name) + ".png"));
        ASSERT_TRUE(shot.has_value()) << name;
        EXPECT_EQ(shot->width, 1280) << name;
        EXPECT_EQ(shot->height, 720) << name;
    }
    // What the child earned is kept: the spa visit pays 15 diamonds (3 each for
    // combing, conditioning, brushing and blushing, and 3 at the end), the day's
    // bonus 10 and the makeup table's save 3.
    const engine::KeyValueStore store(folder / "data");
    EXPECT_EQ(store.GetInt("firstGame"), 1);
    EXPECT_EQ(store.GetInt("diamondNum"), 15 + 10 + 3);
    EXPECT_FALSE(store.GetString("dailybonusTime").empty());
    // The spa and the makeup table each saved a photo: two pictures named by their 14-digit stamps.
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        if (entry.path().extension() == ".png" && entry.path().stem().string().size() == 14) ++photos;
    }
    EXPECT_EQ(photos, 2);
}

TEST(Program, EndsAfterTheGivenGameTime) {
    test::TempFolder folder;
    const ProgramRun run = RunSalon("--headless --fast --quit-after 5 --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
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
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--size huge", 2, "WIDTHxHEIGHT"},
        {"--headless --config " + (folder / "nothing.ini").string(), 2, "nothing.ini does not exist"},
        {"--headless --config " + (folder / "a-folder").string(), 2, "is a folder, not a settings file"},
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

} // namespace
