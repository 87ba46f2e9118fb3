#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ReadsEveryOptionOfTheCommandLine) {
    std::string error;
    auto o = salon::ParseOptions({"--headless", "--fast", "--autoplay", "--size", "1920x1080", "--quit-after", "2.5",
                                  "--screenshots", "shots", "--data-dir", "d", "--lang", "Korean", "--config", "c.ini"},
                                 error);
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
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"}, {"--size", "10x10"}, {"--size", "1280x720x3"}, {"--quit-after", "soon"},
        {"--quit-after", "-1"}, {"--lang"}, {"--fast"}, {"--colour"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(salon::ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
