/*
 * Builds file URLs from paths and extracts the scheme that decides how a URL may be used.
 */
#include "engine/platform/Url.h"

#include <cctype>

namespace engine {

std::string FileUrl(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute, it is used as given.
    const std::string text = error ? path.string() : absolute.string();
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    url.reserve(url.size() + text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte, so a UTF-8 "ü" (C3 BC) becomes "%C3%BC" and a space "%20". Encoding
        // '%' itself keeps a literal "%20" in a file name from being read as a space.
        const bool plain = byte > 0x20 && byte < 0x7f && c != '#' && c != '?' && c != '%';
        if (plain) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(hex[byte >> 4]);
            url.push_back(hex[byte & 0x0f]);
        }
    }
    return url;
}

std::string UrlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

} // namespace engine
