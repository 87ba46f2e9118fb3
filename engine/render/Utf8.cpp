/*
 * Converts text between UTF-8 bytes and code points, with no state between calls. Decoding sorts
 * each lead byte by its high bits, gathers six bits from each byte after it, then refuses values
 * that the sequence length or Unicode does not allow; a refusal uses up one byte, so the loop
 * moves on through any input. Encoding picks one to four bytes by the size of the code point.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
} // namespace

bool DecodeUtf8(std::string_view text, std::u32string& codePoints) {
    codePoints.clear();
    bool valid = true;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        // The lowest value that needs this many bytes. C0 80 decodes to 0, below 0x80, so it
        // counts as overlong.
        char32_t smallest = 0;
        if (lead < 0x80) {
            codePoints.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, smallest = 0x10000;
        }
        // A stray continuation byte leaves length at 0 and fails here, as does a sequence cut off
        // by the end of the text, before the loop could read past it.
        bool good = length != 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) good = false;
            // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        if (good && (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) good = false;
        if (!good) {
            // One replacement for the lead byte; what follows is read afresh.
            codePoints.push_back(kReplacement);
            valid = false;
            ++i;
            continue;
        }
        codePoints.push_back(value);
        i += static_cast<size_t>(length);
    }
    return valid;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace engine
