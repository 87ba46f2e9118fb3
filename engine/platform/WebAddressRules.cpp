// The rules on web addresses that hold on every target; the parser itself is
// each target's own (WebAddress.cpp, web/WebAddressWeb.cpp).
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(std::string(host));
    if (lower == "localhost" || lower == "[::1]" || lower == "::1") return true;
    // 127.x.y.z written out as an address, not a name that merely starts so.
    if (!lower.starts_with("127.") || std::count(lower.begin(), lower.end(), '.') != 3) return false;
    return lower.find_first_not_of("0123456789.") == std::string::npos;
}

bool RedirectAllowed(const std::string& from, const std::string& to, std::string& why) {
    std::string unused;
    const std::optional<WebAddress> source = ParseWebAddress(from, unused);
    const std::optional<WebAddress> target = ParseWebAddress(to, why);
    if (!target) return false;
    if (target->hasUserInfo) {
        why = "the address carries user info";
        return false;
    }
    if (target->scheme == "https") return true;
    if (target->scheme == "http" && IsLoopbackHost(target->host) && source && IsLoopbackHost(source->host)) {
        return true;
    }
    why = "only https, or http between loopback hosts, may be redirected to";
    return false;
}

} // namespace engine
