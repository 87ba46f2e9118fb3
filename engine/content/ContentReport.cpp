/*
 * Gathers content faults in one process-wide Record that the functions reach through State().
 * Damaged and Missing feed two tallies, which the query functions read back. A damage line is
 * logged when its text is first added, and Flush later writes the totals of the repeated ones.
 */
#include "engine/content/ContentReport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tally.h"

namespace engine {

namespace {

struct Record {
    Tally damaged; // "file: fault"
    Tally missing; // "sprite \"name\""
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
    const std::string what = file + ": " + fault;
    if (State().damaged.Add(what)) Log::Error("Content: " + what);
}

void ContentReport::Missing(Kind kind, const std::string& name) {
    State().missing.Add(std::string(KindName(kind)) + " \"" + name + "\"");
}

void ContentReport::Unusable(const std::string& message) {
    // A later message does not replace the first, yet each call asks for the quit; with no engine
    // running, only the message is kept.
    if (!State().unusable) State().unusable = message;
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

size_t ContentReport::DamagedCount() { return State().damaged.Size(); }

std::string ContentReport::FirstDamaged() {
    const std::vector<std::string> first = State().damaged.First(1);
    return first.empty() ? std::string() : first.front();
}

size_t ContentReport::MissingCount() { return State().missing.Size(); }

std::vector<std::string> ContentReport::FirstMissing(size_t count) { return State().missing.First(count); }

const std::optional<std::string>& ContentReport::UnusableMessage() { return State().unusable; }

void ContentReport::Flush() {
    State().damaged.FlushRepeats([](const std::string& what, int times) {
        Log::Error("Content: " + what + " (" + std::to_string(times) + " times in all)");
    });
}

// Assigning a fresh Record clears both tallies and the message in place, so a reference from
// UnusableMessage stays valid and reads empty.
void ContentReport::Reset() { State() = Record(); }

} // namespace engine
