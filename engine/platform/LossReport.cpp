/*
 * Gathers descriptions of losses in two process-wide tallies, one for files and one for the rest,
 * and joins them into a single line on request. Recording, counting and resetting all act on the
 * same state, and no lock guards it.
 */
#include "engine/platform/LossReport.h"

#include "engine/core/Tally.h"

#include <vector>

namespace engine {

namespace {

constexpr std::size_t kFilesNamed = 3;

struct Losses {
    Tally files;
    Tally others;
};

// Built at the first call, so a loss can be recorded however early it comes.
Losses& State() {
    static Losses losses;
    return losses;
}

} // namespace

void LossReport::LostFile(std::string path) { State().files.Add(path); }

void LossReport::Lost(std::string what) { State().others.Add(what); }

std::size_t LossReport::Count() { return State().files.Size() + State().others.Size(); }

std::string LossReport::Summary() {
    const Losses& losses = State();
    const std::size_t files = losses.files.Size();
    std::string summary;
    if (files > 0) {
        summary = files == 1 ? "1 file (" : std::to_string(files) + " files (";
        const std::vector<std::string> named = losses.files.First(kFilesNamed);
        for (std::size_t i = 0; i < named.size(); ++i) summary += (i == 0 ? "" : ", ") + named[i];
        // Five files a to e give "5 files (a, b, c, and 2 more)".
        if (files > kFilesNamed) summary += ", and " + std::to_string(files - kFilesNamed) + " more";
        summary += ")";
    }
    for (const std::string& other : losses.others.First(losses.others.Size())) {
        summary += (summary.empty() ? "" : "; ") + other;
    }
    return summary;
}

void LossReport::Reset() { State() = {}; }

} // namespace engine
