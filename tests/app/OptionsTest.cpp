/*
 * Checks how the command line becomes options and what the help text says. A parse takes the
 * arguments and an error string: a good line gives back the filled options, a bad one gives back
 * nothing and leaves its reason in the string. Messages are matched by a part only, so the wording
 * around that part may change.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ReadsEveryOptionOfTheCommandLine) {
    std::string error;
    auto o = salon::ParseOptions({"--headless", "--fast", "--autoplay", "--size", "1920x1080", "--quit-after", "2.5",
                                  "--screenshots", "shots", "--data-dir", "d", "--lang", "Korean", "--config", "c.ini"},
                                 error);
    // Stops the test here on a refusal, since the lines below read through the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->fast && o->autoplay);
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    EXPECT_DOUBLE_EQ(o->quitAfter, 2.5);
    EXPECT_EQ(o->screenshotDir, "shots");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->language, "Korean");
    EXPECT_EQ(o->configFile, "c.ini");
}

TEST(OptionsTest, RefusesBadInputWithOneClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string says; // part of the message
    };
    // Several values would pass a lenient number reader: strtod skips the blank in " 5", stops
    // quietly at the "s" of "5s" and takes 1e3 as 1000, which is in range and refused for its
    // notation alone. 31536000.5 is over the limit by half a second, so cutting it to whole
    // seconds before comparing would let it in.
    const std::vector<Case> bad = {
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "WIDTHxHEIGHT"},
        {{"--size", "+1280x720"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "out of range: from 320x180 to 16384x16384"},
        {{"--size", "20000x720"}, "out of range"},
        {{"--quit-after", "soon"}, "seconds"},
        {{"--quit-after", "-1"}, "seconds"},
        {{"--quit-after", "1e3"}, "seconds"},
        {{"--quit-after", " 5"}, "seconds"},
        {{"--quit-after", "5s"}, "seconds"},
        {{"--quit-after", "1e308"}, "seconds from 0 to 31536000, written with digits"},
        {{"--quit-after", "31536000.5"}, "from 0 to 31536000"},
        {{"--lang"}, "needs a value"},
        {{"--data-dir", ""}, "not an empty one"},
        {{"--data-dir", "--headless"}, "the next argument is the option --headless"},
        {{"--fast"}, "--headless"},
        {{"--colour"}, "unknown option"},
    };
    for (const Case& c : bad) {
        // Fresh for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(salon::ParseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(OptionsTest, HelpNamesTheLanguagesAndTheExitCodes) {
    const std::string help = salon::HelpText({"English", "German"});
    EXPECT_NE(help.find("English, German"), std::string::npos) << help;
    EXPECT_NE(help.find("Exit status"), std::string::npos) << help;
    // Installed, the program is sunny-salon, and its man page is made from this text.
    EXPECT_EQ(salon::HelpText({"English"}, "sunny-salon").rfind("Usage: sunny-salon [options]\n", 0), 0u);
}

} // namespace
