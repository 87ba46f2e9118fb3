#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// What an app sends with every advert load: who its audience is and which
// adverts suit it.
struct AdRequest {
    // The app is meant for children: only adverts fit for them, no profiling.
    bool childDirected = false;
    // Further options by name, such as "max_ad_content_rating" = "G".
    std::map<std::string, std::string> extras;
    // Devices that get test adverts only.
    std::vector<std::string> testDevices;

    // One line for the log, e.g. "child-directed, max_ad_content_rating=G, test device SIMULATOR".
    std::string Describe() const;
};

} // namespace engine
