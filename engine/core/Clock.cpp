/*
 * Converts between calendar fields and a count of milliseconds, and reads the machine's clocks.
 * Date arithmetic goes through that count, so carries over midnight, month ends and leap days come
 * from the std::chrono calendar. Elapsed time is read from the steady clock and the date from the
 * system clock, so setting the machine's date does not disturb RealSeconds.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

int64_t MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int64_t DateTime::ToMilliseconds() const {
    using namespace std::chrono;
    // A day past the month's end still converts, counting on from the first: 30 February 2026
    // becomes 2 March. IsValid is the check that refuses it.
    const sys_days days{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    const int64_t dayMs = static_cast<int64_t>(days.time_since_epoch().count()) * 86'400'000;
    return dayMs + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::FromMilliseconds(int64_t milliseconds) {
    using namespace std::chrono;
    int64_t days = milliseconds / 86'400'000;
    int64_t rest = milliseconds % 86'400'000;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest and a day is
    // borrowed: -1 becomes day -1 with 86,399,999 ms, which is 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += 86'400'000;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    DateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3'600'000);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest millisecond: 0.0006 s adds 1 ms, 0.0004 s adds nothing.
    return FromMilliseconds(ToMilliseconds() + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ToMilliseconds() - earlier.ToMilliseconds()) / 1000.0;
}

bool DateTime::IsValid() const {
    using namespace std::chrono;
    // Ranges come first because the casts below would turn a negative field into a large unsigned
    // number; ok() then refuses days such as 31 April.
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    return ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

SystemClock::SystemClock() : startNanoseconds(MonotonicNanoseconds()) {}

double SystemClock::RealSeconds() const {
    return static_cast<double>(MonotonicNanoseconds() - startNanoseconds) / 1e9;
}

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Taken from the same reading as the seconds, so the two cannot disagree across a second's
    // edge.
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

} // namespace engine
