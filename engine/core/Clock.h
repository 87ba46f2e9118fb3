#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A local calendar date and time of day, without a time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // Milliseconds since 1970-01-01 00:00:00 of the same (local) calendar.
    int64_t ToMilliseconds() const;
    static DateTime FromMilliseconds(int64_t milliseconds);
    DateTime AddSeconds(double seconds) const;
    // this - earlier, in seconds.
    double SecondsSince(const DateTime& earlier) const;
    // True when the fields name a real calendar date and time.
    bool IsValid() const;
    bool operator==(const DateTime&) const = default;
    // "yyyy-MM-dd HH:mm:ss", for log lines.
    std::string ToString() const;
};

// The one source of time: nothing else reads the system clock, so tests can
// step frames with a fixed delta and set the date.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary start; never goes back.
    virtual double RealSeconds() const = 0;
    // Local date and time now.
    virtual DateTime Now() const = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    DateTime Now() const override;

private:
    int64_t startNanoseconds;
};

// A clock that moves only when told; Advance moves both real time and "now".
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = {2026, 1, 1, 9, 0, 0, 0}) : now(start) {}
    double RealSeconds() const override { return seconds; }
    DateTime Now() const override { return now.AddSeconds(seconds - nowSetAt); }

    void Advance(double deltaSeconds) { seconds += deltaSeconds; }
    void SetNow(DateTime value) {
        now = value;
        nowSetAt = seconds;
    }

private:
    double seconds = 0;
    DateTime now;
    double nowSetAt = 0;
};

} // namespace engine
