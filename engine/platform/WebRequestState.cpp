/*
 * Puts a request into its final state and words the shared refusals; success is done with an empty
 * error, so callers set the error before Finish.
 */
#include "engine/platform/WebRequestState.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"

#include <utility>

namespace engine {

void WebRequestState::Refuse(std::string why) {
    error = std::move(why);
    body = {};
    done = true;
    Log::Warning("web request refused: " + url + ": " + error);
}

// Leaves the body alone, so a 404 keeps its page beside the error "HTTP status 404".
void WebRequestState::Finish() {
    done = true;
    if (!error.empty()) Log::Warning("web request failed: " + url + ": " + error);
}

void WebRequestState::Abandon() {
    done = true;
    error = "aborted: the web client closed";
    body = {};
}

std::string SchemeRefusal(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    if (scheme == "http" || scheme == "https" || scheme == "file") return {};
    return "only http, https and file URLs are allowed";
}

std::string BodyOverCap(std::size_t maxBytes) { return "body larger than " + std::to_string(maxBytes) + " bytes"; }

} // namespace engine
