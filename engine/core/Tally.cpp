/*
 * Counts repeats of each string while keeping the order of first arrival.
 */
#include "engine/core/Tally.h"

#include <algorithm>

namespace engine {

bool Tally::Add(const std::string& what) {
    // The size is the slot the push below fills: the third distinct string gets index 2.
    const auto [at, first] = index.try_emplace(what, entries.size());
    if (!first) {
        ++entries[at->second].count;
        return false;
    }
    entries.push_back({what});
    return true;
}

std::vector<std::string> Tally::First(std::size_t count) const {
    std::vector<std::string> first;
    for (std::size_t i = 0; i < std::min(count, entries.size()); ++i) first.push_back(entries[i].what);
    return first;
}

void Tally::Clear() {
    entries.clear();
    index.clear();
}

} // namespace engine
