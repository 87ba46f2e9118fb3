#pragma once

#include <string>

// The three folder URLs the game reads by, fixed on first use in a run.
class PathUtil {
public:
    // The packaged-files folder, read by URL, with a trailing "/".
    static const std::string& shippedFilePath();
    // "file://" + the persistent data folder + "/".
    static const std::string& persistentDataPath();
    // "file://" + the temporary cache folder + "/".
    static const std::string& temporaryCachePath();
    // The packaged-files folder as a plain path (for direct file access).
    static const std::string& shippedFileFolder();
};
