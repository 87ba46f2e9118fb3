/*
 * Collects content problems in one process-wide record and answers queries about them.
 * Damaged-file faults are logged when first met and only counted afterwards, until a flush writes
 * the totals that have grown. Missing names are recorded without a log line, and an
 * unusable-content message also asks the running engine to quit.
 */
#include "engine/content/ContentReport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {

struct Record {
    struct Fault {
        std::string file;
        std::string fault;
        int count = 1;
        int written = 1; // the count the log has last been told
    };
    std::vector<Fault> damaged; // in the order first met
    // Serves only to spot repeats; missing keeps the texts in the order met, which a set would
    // lose.
    std::set<std::pair<int, std::string>> missingSeen;
    std::vector<std::string> missing;
    std::optional<std::string> unusable;
};

Record& State() {
    static Record record;
    return record;
}

} // namespace

const char* ContentReport::KindName(Kind kind) {
    switch (kind) {
    case Kind::Sprite: return "sprite";
    case Kind::Template: return "template";
    case Kind::Sound: return "sound";
    case Kind::Text: return "text key";
    }
    return "?";
}

void ContentReport::Damaged(const std::string& file, const std::string& fault) {
    for (auto& known : State().damaged) {
        // Both texts must match, so a second fault in the same file gets its own entry and log
        // line.
        if (known.file == file && known.fault == fault) {
            ++known.count;
            return;
        }
    }
    State().damaged.push_back({file, fault});
    Log::Error("Content: " + file + ": " + fault);
}

void ContentReport::Missing(Kind kind, const std::string& name) {
    // The kind is part of the key: a sprite and a sound of the same name count as two.
    if (!State().missingSeen.insert({static_cast<int>(kind), name}).second) return;
    State().missing.push_back(std::string(KindName(kind)) + " \"" + name + "\"");
}

void ContentReport::Unusable(const std::string& message) {
    if (!State().unusable) State().unusable = message;
    // Without a running engine only the message is kept.
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

size_t ContentReport::DamagedCount() { return State().damaged.size(); }

std::string ContentReport::FirstDamaged() {
    const auto& all = State().damaged;
    return all.empty() ? std::string() : all.front().file + ": " + all.front().fault;
}

size_t ContentReport::MissingCount() { return State().missing.size(); }

std::vector<std::string> ContentReport::FirstMissing(size_t count) {
    const auto& all = State().missing;
    // Clamped to what exists: asking for 10 with 3 recorded returns 3.
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

const std::optional<std::string>& ContentReport::UnusableMessage() { return State().unusable; }

void ContentReport::Flush() {
    for (auto& known : State().damaged) {
        // A fault met three times has count 3 and written 1, so it is logged once with 3; another
        // Flush stays silent until the count grows again.
        if (known.count == known.written) continue;
        Log::Error("Content: " + known.file + ": " + known.fault + " (" + std::to_string(known.count) +
                   " times in all)");
        known.written = known.count;
    }
}

void ContentReport::Reset() { State() = Record(); }

} // namespace engine
