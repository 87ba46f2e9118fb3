#pragma once

#include "engine/platform/WebClient.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a request holds on any target; each web client's request state adds
// its transfer to it. The ends of a request are here too, so that both
// clients refuse, fail and log alike.
struct WebRequestState {
    std::string url;
    bool done = false;
    long status = 0;
    std::string error;
    std::vector<std::uint8_t> body;
    WebHeaders headers;

    // Ends a request refused before any transfer, with its one log line.
    void Refuse(std::string why);
    // Ends a request whose transfer is over; a failed one is logged.
    void Finish();
    // Ends a request whose client closed under it.
    void Abandon();
};

// Why a request for the URL is refused at once; empty when its scheme is one a request may use.
std::string SchemeRefusal(std::string_view url);
// The error of a body past its cap.
std::string BodyOverCap(std::size_t maxBytes);

} // namespace engine
