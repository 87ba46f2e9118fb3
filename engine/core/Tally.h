#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The distinct things a report has met, in the order first met, each with how often it
// came: what the process-wide reports (of damaged content, of what the disk could not
// keep) record as the run goes and tell at its end. Main thread only.
class Tally {
public:
    // Counts `what`; true the first time it comes.
    bool Add(const std::string& what);
    // How many distinct things.
    std::size_t Size() const { return entries.size(); }
    // The first `count` of them, in the order met.
    std::vector<std::string> First(std::size_t count) const;
    // Calls tell(what, timesInAll) for each thing that came again since the last flush.
    template <class Tell>
    void FlushRepeats(Tell&& tell) {
        for (Entry& entry : entries) {
            if (entry.count == entry.told) continue;
            tell(entry.what, entry.count);
            entry.told = entry.count;
        }
    }
    void Clear();

private:
    struct Entry {
        std::string what;
        int count = 1;
        int told = 1; // the count last told
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index; // what -> its entry
};

} // namespace engine
