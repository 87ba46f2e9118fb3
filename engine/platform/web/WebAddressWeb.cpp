// Web addresses in the browser build, read by the browser's own URL parser:
// the one its fetch connects by, so what the game checks is what it reaches.
#include "engine/platform/WebAddress.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The parts, one a line (scheme without ":", host, port, user info 0/1,
// query 0/1, the whole address), or "!" and why it does not read; freed by the caller.
EM_JS(char*, salon_parse_url, (const char* text), {
    let answer;
    try {
        const url = new URL(UTF8ToString(text));
        answer = [ url.protocol.slice(0, -1), url.hostname, url.port, url.username || url.password ? "1" : "0",
                   url.search || url.hash ? "1" : "0", url.href ].join("\n");
    } catch (e) {
        answer = "!" + ((e && e.message) || "not a web address");
    }
    const size = lengthBytesUTF8(answer) + 1;
    const memory = _malloc(size);
    stringToUTF8(answer, memory, size);
    return memory;
});

} // namespace

namespace engine {

std::optional<WebAddress> ParseWebAddress(std::string_view url, std::string& why) {
    if (url.find('\0') != std::string_view::npos) {
        why = "it holds a NUL byte";
        return std::nullopt;
    }
    char* text = salon_parse_url(std::string(url).c_str());
    const std::string answer = text != nullptr ? text : "!out of memory";
    std::free(text);
    if (answer.starts_with("!")) {
        why = answer.substr(1);
        return std::nullopt;
    }
    std::string parts[6];
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        const std::size_t end = i < 5 ? answer.find('\n', at) : answer.size();
        parts[i] = answer.substr(at, end - at);
        at = end + 1;
    }
    WebAddress address;
    address.scheme = parts[0];
    // The browser writes IPv6 hosts in brackets, as the desktop's parser does.
    address.host = parts[1];
    address.port = parts[2];
    address.hasUserInfo = parts[3] == "1";
    address.hasQuery = parts[4] == "1";
    address.url = parts[5];
    return address;
}

} // namespace engine
