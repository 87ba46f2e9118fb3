// The frame figures the autoplay logs: per scene and for the whole run, the
// work and the present apart, and the frames over the budget.
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

using salon::FrameTimes;

TEST(FrameTimesTest, EachSceneAndTheWholeRunHaveTheirMedianPercentileMaximumAndFramesOverBudget) {
    FrameTimes times;
    // 100 spa frames of 1..100 ms of work, each presenting in a tenth of that.
    for (int ms = 100; ms >= 1; --ms) times.Add("spa", ms, ms / 10.0);
    // Three start frames, one just over the budget and one exactly at it.
    times.Add("start", 2, 0);
    times.Add("start", FrameTimes::kBudgetMs, 0);
    times.Add("start", 16.8, 30);

    const FrameTimes::Figures spa = times.Work("spa");
    EXPECT_EQ(spa.frames, 100u);
    EXPECT_FLOAT_EQ(spa.median, 50);
    EXPECT_FLOAT_EQ(spa.p99, 99);
    EXPECT_FLOAT_EQ(spa.max, 100);
    EXPECT_EQ(spa.overBudget, 84u) << "17..100 ms";
    EXPECT_FLOAT_EQ(times.Present("spa").max, 10);

    const FrameTimes::Figures start = times.Work("start");
    EXPECT_EQ(start.overBudget, 1u) << "a frame of exactly the budget is on time";
    EXPECT_NEAR(start.median, FrameTimes::kBudgetMs, 1e-4);
    EXPECT_FLOAT_EQ(times.Present("start").max, 30) << "the present is apart from the work";

    const FrameTimes::Figures whole = times.WholeWork();
    EXPECT_EQ(whole.frames, 103u);
    EXPECT_EQ(whole.overBudget, 85u);
    EXPECT_FLOAT_EQ(whole.max, 100);
    EXPECT_EQ(times.Work("dressup").frames, 0u);
}

TEST(FrameTimesTest, TheLinesNameEachSceneInTheOrderTheyCameTheSlowestFrameAndWhatWasLeftOut) {
    FrameTimes times;
    EXPECT_TRUE(times.Add("launch", 3, 0));
    EXPECT_TRUE(times.Add("start", 5, 0));
    EXPECT_FALSE(times.Add("start", 4, 0));
    EXPECT_TRUE(times.Add("start", 20, 0));
    times.NoteSlowest("start", "Tap \"play\"");
    times.LeaveOut();
    times.CountCopies(2);
    times.CountCopies(1);

    const std::vector<std::string> lines = times.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("launch: 1 frames, work median 3.00 ms", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("start: 3 frames, work median 5.00 ms, 99th percentile 20.00, max 20.00, 1 over 16.7 ms", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("(the slowest: Tap \"play\")"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("whole run: 4 frames", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("; 3 resized copies made"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("1 frames that wrote a screenshot left out"), std::string::npos) << lines[2];
}
