#pragma once

#include "engine/core/Clock.h"

#include <optional>
#include <string>

// Times kept in the key-value store (daily bonus, rating prompt). They are
// written on a 24-hour clock, "yyyy/MM/dd HH:mm:ss"; older values written on a
// 12-hour clock without a marker read back as they stand, hour at face value.
namespace StoredTime {

std::string Format(const engine::DateTime& time);
// Reads "yyyy/MM/dd H:mm[:ss]" (also with '-' or '.' between the date parts,
// 'T' before the time, and an optional AM/PM marker); none for anything else.
std::optional<engine::DateTime> Parse(const std::string& text);
// Whole seconds from `earlier` to `now`.
double SecondsBetween(const engine::DateTime& earlier, const engine::DateTime& now);
// True when at least 24 hours have passed since `earlier`.
bool IsDayDue(const engine::DateTime& earlier, const engine::DateTime& now);

} // namespace StoredTime
