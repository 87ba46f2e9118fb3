#pragma once

#include "engine/platform/WebClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a request holds on any target; each web client's request state adds
// its transfer to it.
struct WebRequestState {
    std::string url;
    bool done = false;
    long status = 0;
    std::string error;
    std::vector<std::uint8_t> body;
    WebHeaders headers;
};

} // namespace engine
