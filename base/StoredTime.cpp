/*
 * Writes times as fixed-width text and reads them back more leniently. Parse moves one position
 * through the text, and each helper advances it past what it accepted. The day check works on the
 * seconds between two times.
 */
#include "base/StoredTime.h"

#include <cctype>
#include <cstdio>

namespace StoredTime {

std::string Format(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

namespace {

// Reads an unsigned number of 1 to maxDigits digits at pos.
bool Number(const std::string& s, size_t& pos, int maxDigits, int& out) {
    // Stops at maxDigits even if more digits follow: "20240105" yields 2024, and the date then
    // fails for want of a separator.
    int digits = 0;
    out = 0;
    while (pos < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool Separator(const std::string& s, size_t& pos, const char* allowed) {
    if (pos >= s.size()) return false;
    for (const char* a = allowed; *a != '\0'; ++a) {
        if (s[pos] == *a) {
            ++pos;
            return true;
        }
    }
    return false;
}

void SkipSpaces(const std::string& s, size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
}

} // namespace

std::optional<engine::DateTime> Parse(const std::string& text) {
    engine::DateTime t;
    size_t pos = 0;
    SkipSpaces(text, pos);
    if (!Number(text, pos, 4, t.year) || !Separator(text, pos, "/-.") || !Number(text, pos, 2, t.month) ||
        !Separator(text, pos, "/-.") || !Number(text, pos, 2, t.day)) {
        return std::nullopt;
    }
    // A date alone is accepted; the time fields then keep the values DateTime starts with.
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        SkipSpaces(text, pos);
        if (!Number(text, pos, 2, t.hour) || !Separator(text, pos, ":") || !Number(text, pos, 2, t.minute)) {
            return std::nullopt;
        }
        // Seconds are optional, but a colon with no digit after it rejects the text.
        if (pos < text.size() && text[pos] == ':' && !(++pos, Number(text, pos, 2, t.second))) return std::nullopt;
        SkipSpaces(text, pos);
        if (pos < text.size()) {
            const std::string marker = text.substr(pos, 2);
            const bool pm = marker == "PM" || marker == "pm";
            const bool am = marker == "AM" || marker == "am";
            if (!pm && !am) return std::nullopt;
            // A marker needs an hour from 1 to 12. 12 AM becomes 0, 12 PM stays 12 and 1 PM
            // becomes 13.
            if (t.hour < 1 || t.hour > 12) return std::nullopt;
            if (am && t.hour == 12) t.hour = 0;
            if (pm && t.hour != 12) t.hour += 12;
            pos += 2;
        }
    }
    SkipSpaces(text, pos);
    // Leftover characters reject the text. Number checks only the digit count, so a month of 99
    // gets this far and is left to IsValid.
    if (pos != text.size() || !t.IsValid()) return std::nullopt;
    return t;
}

double SecondsBetween(const engine::DateTime& earlier, const engine::DateTime& now) { return now.SecondsSince(earlier); }

bool IsDayDue(const engine::DateTime& earlier, const engine::DateTime& now) {
    // Counts elapsed time, not calendar days: from 23:00 to 01:00 is two hours, so not due.
    return SecondsBetween(earlier, now) >= 24.0 * 3600.0;
}

} // namespace StoredTime
