#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the content got wrong in this process: damaged files, names it was
// asked for and did not have, and content that cannot be used at all. Kept
// for the whole process (a relaunch of the game keeps counting), so the
// program and the autoplay player can say at the end what went wrong.
class ContentReport {
public:
    enum class Kind { Sprite, Template, Sound, Text };

    // A file that is damaged or does not match: one line "Content: <file>: <fault>"
    // the first time; the same fault of the same file again is only counted, and
    // Flush writes the count.
    static void Damaged(const std::string& file, const std::string& fault);
    // A name the content asked for and did not have; each name counts once.
    static void Missing(Kind kind, const std::string& name);
    // The content cannot be used at all: the message says which file and what
    // to do. The running engine is asked to quit; the first message is kept,
    // for the program to write as its last line.
    static void Unusable(const std::string& message);

    // Distinct damaged-file faults so far, and the first of them as "file: fault".
    static size_t DamagedCount();
    static std::string FirstDamaged();
    // Distinct missing names so far.
    static size_t MissingCount();
    // The first `count` missing names, as "sprite \"x\"", in the order they were met.
    static std::vector<std::string> FirstMissing(size_t count);
    static const std::optional<std::string>& UnusableMessage();
    // One line for each damaged-file fault that came more than once, with its count.
    static void Flush();
    // Forgets everything (for tests).
    static void Reset();

    static const char* KindName(Kind kind);
};

} // namespace engine
