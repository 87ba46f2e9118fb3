/*
 * Checks the text form in which times are stored: what Format writes, which forms Parse takes or
 * refuses, and when IsDayDue says a day has passed.
 */
#include "base/StoredTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

namespace {

TEST(StoredTimeTest, AfternoonTimesReadBackAsWritten) {
    // An afternoon hour shows whether the 24-hour clock is kept. Read back as 03:04:05, this time
    // would seem 25 hours old after only 13, and the day would be due too early.
    const DateTime afternoon{2026, 12, 23, 15, 4, 5, 0};
    EXPECT_EQ(StoredTime::Format(afternoon), "2026/12/23 15:04:05");
    auto back = StoredTime::Parse(StoredTime::Format(afternoon));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, afternoon);
    // So a day is due after 24 hours, not after 12.
    EXPECT_FALSE(StoredTime::IsDayDue(*back, afternoon.AddSeconds(13 * 3600)));
    // Exactly 24 hours already counts as due.
    EXPECT_TRUE(StoredTime::IsDayDue(*back, afternoon.AddSeconds(24 * 3600)));
}

TEST(StoredTimeTest, ReadsOlderAndOtherCommonForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Missing parts count as zero, so a bare date is midnight. With a marker the hour is on the
    // 12-hour clock: 03 PM becomes 15 and 12 AM becomes 0.
    const Case cases[] = {
        {"2026/12/23 03:04:05", {2026, 12, 23, 3, 4, 5, 0}}, // a 12-hour value, hour at face value
        {"2026-12-23 15:04:05", {2026, 12, 23, 15, 4, 5, 0}},
        {"2026/1/2 3:04", {2026, 1, 2, 3, 4, 0, 0}},
        {"2026/12/23 03:04:05 PM", {2026, 12, 23, 15, 4, 5, 0}},
        {"2026/12/23 12:00:00 AM", {2026, 12, 23, 0, 0, 0, 0}},
        {"2026/12/23", {2026, 12, 23, 0, 0, 0, 0}},
        {"2026-12-23T15:04:05", {2026, 12, 23, 15, 4, 5, 0}},
    };
    for (const Case& c : cases) {
        auto parsed = StoredTime::Parse(c.text);
        // Ends the test on a refused text, since the next line reads the value.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(StoredTimeTest, RefusesWhatIsNotATime) {
    // February 30 has a day number that fits other months, so the day must be checked against its
    // month. An hour of 13 does not go with PM, and text left over after a full time spoils the
    // whole value.
    for (const char* bad : {"", "yesterday", "2026/13/01 00:00:00", "2026/02/30 10:00:00", "2026/12/23 25:00:00",
                            "2026/12/23 10:00:00 XM", "2026/12/23 13:00 PM", "2026/12/23 10:00:00 trailing"}) {
        EXPECT_FALSE(StoredTime::Parse(bad)) << bad;
    }
}

} // namespace
