/*
 * Turns an advert request into one log line, with the extras sorted by name because std::map
 * orders them.
 */
#include "engine/adnetwork/AdRequest.h"

namespace engine {

std::string AdRequest::Describe() const {
    std::string out = childDirected ? "child-directed" : "not child-directed";
    for (const auto& [name, value] : extras) out += ", " + name + "=" + value;
    for (const auto& device : testDevices) out += ", test device " + device;
    return out;
}

} // namespace engine
