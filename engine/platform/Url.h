#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// "file://" followed by the absolute path, with characters that would end or
// change a URL (space, '#', '?', '%', control bytes) percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

// The URL's scheme in lower case ("https"), or empty when it has none.
std::string UrlScheme(std::string_view url);

} // namespace engine
