#include "engine/platform/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of the parsed address; none when the address has no such part.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

// Schemes and host names do not depend on case.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url, std::string& why) {
    // The parser reads C strings: an address with a NUL inside is not one.
    if (url.find('\0') != std::string_view::npos) {
        why = "it holds a NUL byte";
        return std::nullopt;
    }
    const std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed) {
        why = "out of memory";
        return std::nullopt;
    }
    if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0);
        code != CURLUE_OK) {
        why = curl_url_strerror(code);
        return std::nullopt;
    }
    WebAddress address;
    address.scheme = Lower(Part(parsed.get(), CURLUPART_SCHEME).value_or(""));
    address.host = Lower(Part(parsed.get(), CURLUPART_HOST).value_or(""));
    address.port = Part(parsed.get(), CURLUPART_PORT).value_or("");
    address.hasUserInfo = Part(parsed.get(), CURLUPART_USER) || Part(parsed.get(), CURLUPART_PASSWORD) ||
                          Part(parsed.get(), CURLUPART_OPTIONS);
    address.hasQuery = Part(parsed.get(), CURLUPART_QUERY) || Part(parsed.get(), CURLUPART_FRAGMENT);
    address.url = Part(parsed.get(), CURLUPART_URL).value_or("");
    return address;
}

} // namespace engine
