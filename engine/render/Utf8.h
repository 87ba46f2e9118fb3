#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points, each bad byte (or overlong, surrogate or
// out-of-range sequence) becoming U+FFFD; false when there was any.
bool DecodeUtf8(std::string_view text, std::u32string& codePoints);
std::string EncodeUtf8(std::u32string_view codePoints);

} // namespace engine
