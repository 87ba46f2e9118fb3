#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What the child did that could not be kept on the disk in this process: a
// photo the writer could not write, changes the key-value store could not
// save. Whoever loses something logs its own line and records it here, so the
// program can say at the end what was lost and not end as if all went well; the
// same loss recorded again (a file that failed twice) counts once.
// Kept for the whole process (a relaunch of the game keeps counting); main thread only.
class LossReport {
public:
    // A file that could not be written.
    static void LostFile(std::string path);
    // Anything else, as a short phrase ("3 changes to prefs.db (...)").
    static void Lost(std::string what);
    static std::size_t Count();
    // Everything lost, in one line: the files first (the first few named), then the rest in the order they came.
    static std::string Summary();
    // Forgets everything (for tests).
    static void Reset();
};

} // namespace engine
