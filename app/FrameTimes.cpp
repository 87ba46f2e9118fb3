/*
 * Collects two time samples per frame, work and present, under the name of the scene, and turns
 * them into report lines. Add appends to both sample maps under the same key and records first
 * appearances in order, which later sets the order of the lines. Nothing is summed up while frames
 * come in: Lines sends the stored samples through Summarise, by scene and then pooled.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace salon {

bool FrameTimes::Add(const std::string& scene, double workMs, double presentMs) {
    auto [it, fresh] = work.try_emplace(scene);
    if (fresh) order.push_back(scene);
    // Decided before the push, or the new frame would be compared with itself. A scene's first
    // frame counts as slowest.
    const bool slowest = it->second.empty() || workMs > *std::max_element(it->second.begin(), it->second.end());
    it->second.push_back(static_cast<float>(workMs));
    present[scene].push_back(static_cast<float>(presentMs));
    return slowest;
}

// Takes a copy because it sorts; the stored samples keep their frame order.
FrameTimes::Figures FrameTimes::Summarise(std::vector<float> values) {
    Figures figures;
    figures.frames = values.size();
    if (values.empty()) return figures;
    std::sort(values.begin(), values.end());
    // Nearest rank: the value at or below which that share of the frames lies.
    auto rank = [&values](double share) {
        // With 10 values, 0.5 gives rank 5 (index 4) and 0.99 gives 9.9, rounded up to rank 10
        // (index 9), the largest.
        const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
        return static_cast<double>(values[std::clamp<size_t>(at, 1, values.size()) - 1]);
    };
    figures.median = rank(0.5);
    figures.p99 = rank(0.99);
    figures.max = values.back();
    // The sorted values past the budget; a frame exactly on it is not counted.
    figures.overBudget = static_cast<size_t>(
        values.end() - std::upper_bound(values.begin(), values.end(), static_cast<float>(kBudgetMs)));
    return figures;
}

FrameTimes::Figures FrameTimes::Of(const Samples& samples, const std::string& scene) {
    const auto it = samples.find(scene);
    return it != samples.end() ? Summarise(it->second) : Figures{};
}

// Pools the frames of all scenes, so long scenes weigh more; percentiles of separate scenes cannot
// be combined.
FrameTimes::Figures FrameTimes::Whole(const Samples& samples) {
    std::vector<float> all;
    for (const auto& [scene, values] : samples) all.insert(all.end(), values.begin(), values.end());
    return Summarise(std::move(all));
}

std::vector<std::string> FrameTimes::Lines() const {
    auto line = [](const std::string& name, const Figures& w, const Figures& p) {
        char text[320];
        // Cuts off text beyond the buffer, so a very long scene name costs figures at the end.
        std::snprintf(text, sizeof text,
                      "%s: %zu frames, work median %.2f ms, 99th percentile %.2f, max %.2f, %zu over %.1f ms; "
                      "present median %.2f ms, 99th percentile %.2f, max %.2f",
                      name.c_str(), w.frames, w.median, w.p99, w.max, w.overBudget, kBudgetMs, p.median, p.p99, p.max);
        return std::string(text);
    };
    std::vector<std::string> lines;
    for (const std::string& scene : order) {
        std::string text = line(scene, Work(scene), Present(scene));
        if (const auto what = slowestWhat.find(scene); what != slowestWhat.end()) {
            text += " (the slowest: " + what->second + ")";
        }
        lines.push_back(text);
    }
    std::string whole = line("whole run", WholeWork(), WholePresent()) + "; " + std::to_string(copiesMade) +
                        " resized copies made";
    if (leftOut > 0) whole += " (" + std::to_string(leftOut) + " frames that wrote a screenshot left out)";
    lines.push_back(whole);
    return lines;
}

} // namespace salon
