/*
 * Checks DateTime's calendar arithmetic and the two readings of ManualClock, the settable date and
 * the running count of seconds. Dates are compared as whole values, so a wrong carry in one field
 * fails the test.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ClockTest, DateArithmeticCrossesDaysMonthsAndLeapYears) {
    const DateTime evening{2024, 2, 28, 23, 30, 0, 0};
    EXPECT_EQ(evening.AddSeconds(3600), (DateTime{2024, 2, 29, 0, 30, 0, 0}));
    // A day and an hour from 23:30 on 28 February passes through the whole leap day and lands on 1
    // March.
    EXPECT_EQ(evening.AddSeconds(86400 + 3600), (DateTime{2024, 3, 1, 0, 30, 0, 0}));
    EXPECT_DOUBLE_EQ(DateTime({2026, 1, 2, 13, 0, 0, 0}).SecondsSince({2026, 1, 1, 13, 0, 0, 0}), 86400.0);
    // Half a second before 1970, where a count from that year is negative, must survive the round
    // trip with its 500 ms intact.
    EXPECT_EQ(DateTime::FromMilliseconds(DateTime{1969, 12, 31, 23, 59, 59, 500}.ToMilliseconds()),
              (DateTime{1969, 12, 31, 23, 59, 59, 500}));
    EXPECT_FALSE((DateTime{2023, 2, 29, 0, 0, 0, 0}).IsValid());
    EXPECT_TRUE((DateTime{2024, 2, 29, 0, 0, 0, 0}).IsValid());
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock({2026, 12, 23, 10, 0, 0, 0});
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 23, 10, 0, 0, 0}));
    clock.Advance(90);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 90);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 23, 10, 1, 30, 0}));
    clock.SetNow({2026, 12, 24, 9, 0, 0, 0});
    clock.Advance(1);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 24, 9, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 91) << "setting the date must not move the monotonic clock";
}

} // namespace
