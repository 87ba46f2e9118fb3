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
ProgramRun RunSalon(const std::string& arguments) {
    const std::string command = std::string(SALON_PROGRAM) + " " + arguments + " 2>&1";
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
    // choice into the spa once more, and stops at the hair salon.
    EXPECT_EQ(run.status, 1) << run.output;
    const size_t firstEnd = run.output.find("GameEnd");
    const size_t relaunch = run.output.find("the game goes on to \"cutgame\"");
    ASSERT_NE(firstEnd, std::string::npos) << run.output;
    ASSERT_NE(relaunch, std::string::npos) << run.output;
    EXPECT_LT(firstEnd, relaunch) << "the first game plays the spa before any relaunch";
    EXPECT_NE(run.output.find("the game went on to the scene \"cutgame\", which the player cannot play yet"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stuck"), std::string::npos) << run.output;

    for (const char* name : {"launch-intro", "start-page", "start-settings", "start-settings-language", "spa-start",
                             "spa-apron", "spa-combed", "spa-foam", "spa-rinsed", "spa-dried", "spa-brushed",
                             "spa-hood", "spa-cream", "spa-blush", "spa-perfume", "spa-celebration", "choosegame-page",
                             "choosegame-dailybonus", "choosegame-diamonds"}) {
        const auto shot = ReadPng(folder / "shots" / (std::string(name) + ".png"));
        ASSERT_TRUE(shot.has_value()) << name;
        EXPECT_EQ(shot->width, 1280) << name;
        EXPECT_EQ(shot->height, 720) << name;
    }
    // What the child earned is kept: a spa visit pays 15 diamonds (3 each for
    // combing, conditioning, brushing and blushing, and 3 at the end), twice,
    // and the day's bonus 10.
    const engine::KeyValueStore store(folder / "data");
    EXPECT_EQ(store.GetInt("firstGame"), 1);
    EXPECT_EQ(store.GetInt("diamondNum"), 15 + 10 + 15);
    EXPECT_FALSE(store.GetString("dailybonusTime").empty());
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

TEST(Program, RefusesWhatItCannotRead) {
    test::TempFolder folder;
    EXPECT_EQ(RunSalon("--size huge").status, 2);
    const ProgramRun missing = RunSalon("--headless --config " + (folder / "nothing.ini").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("nothing.ini"), std::string::npos) << missing.output;
}

} // namespace
