#include "engine/platform/LossReport.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kFilesNamed = 3;

struct Losses {
    std::vector<std::string> files;
    std::vector<std::string> others;
};

Losses& State() {
    static Losses losses;
    return losses;
}

} // namespace

void LossReport::LostFile(std::string path) { State().files.push_back(std::move(path)); }

void LossReport::Lost(std::string what) { State().others.push_back(std::move(what)); }

std::size_t LossReport::Count() { return State().files.size() + State().others.size(); }

std::string LossReport::Summary() {
    const Losses& losses = State();
    std::string summary;
    if (!losses.files.empty()) {
        summary = losses.files.size() == 1 ? "1 file (" : std::to_string(losses.files.size()) + " files (";
        for (std::size_t i = 0; i < losses.files.size() && i < kFilesNamed; ++i) {
            summary += (i == 0 ? "" : ", ") + losses.files[i];
        }
        if (losses.files.size() > kFilesNamed) {
            summary += ", and " + std::to_string(losses.files.size() - kFilesNamed) + " more";
        }
        summary += ")";
    }
    for (const std::string& other : losses.others) summary += (summary.empty() ? "" : "; ") + other;
    return summary;
}

void LossReport::Reset() { State() = {}; }

} // namespace engine
