/*
 * Ciphers short texts for storage as text: UTF-8 becomes UTF-16LE, is padded and encrypted with
 * DES in CBC mode, and comes out as Base64; DecryptEntry walks the same steps backwards. The key's
 * eight bytes also start the chain, so a given text and key give the same result each time. Both
 * entry functions return the text unchanged when the key or the content does not fit, so callers
 * get no error. The helpers below them report failure through an empty optional instead.
 */
#include "engine/content/Cipher.h"

#include "engine/core/Log.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace engine {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes the code point at text[pos] and moves pos past it; a malformed
// sequence yields nothing and leaves pos where it was.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    // The caller makes sure that pos is inside the text.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
        return std::nullopt;
    }
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Refuses values written longer than needed: C0 AF would give 0x2F, which is below the
    // two-byte minimum of 0x80.
    if (codePoint < smallest || codePoint > 0x10FFFF || IsSurrogate(codePoint)) return std::nullopt;
    pos += length;
    return codePoint;
}

// Calls visit for every code point, with U+FFFD for each byte that does not
// start a well-formed sequence.
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (auto codePoint = NextCodePoint(text, pos)) {
            visit(*codePoint);
        } else {
            visit(ReplacementCharacter);
            // Moves on by one byte only, as the next may start a good sequence: E2 82 41 gives
            // U+FFFD, U+FFFD and 'A'.
            ++pos;
        }
    }
}

// Counts what Utf8ToUtf16Le would write, in units: two for a code point from U+10000 up, otherwise
// one, also for a replaced byte.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    ForEachCodePoint(text, [&](char32_t c) { units += c >= 0x10000 ? 2 : 1; });
    return units;
}

// Expects a valid code point. The lead byte takes the top bits and each later byte six more:
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// nettle's CBC helpers take a generic block function; these keep the call
// type-correct instead of casting des_encrypt's pointer.
void DesEncryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

void DesDecryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

des_ctx MakeDesContext(const DesBlock& key) {
    // nettle rejects keys with wrong parity bits and flags weak keys; DES
    // itself ignores parity, and a weak key still gets its schedule.
    DesBlock fixed{};
    des_fix_parity(fixed.size(), fixed.data(), key.data());
    des_ctx context{};
    static_cast<void>(des_set_key(&context, fixed.data()));
    return context;
}

void WarnBadKeyOnce(std::string_view key) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    const std::lock_guard lock(mutex);
    // The insertion fails for a key seen before, so each distinct bad key is logged once.
    if (!warned.emplace(key).second) return;
    Log::Warning("Entry cipher key must be 4 characters (8 bytes in UTF-16LE); texts pass through unciphered");
}

std::optional<DesBlock> EntryKey(std::string_view key) {
    const std::vector<std::uint8_t> units = Utf8ToUtf16Le(key);
    // Size alone is not enough: four malformed bytes become four U+FFFD and would also fill eight
    // bytes. A character above U+FFFF takes two of the four units.
    if (units.size() != DesBlock{}.size() || !IsValidUtf8(key)) {
        WarnBadKeyOnce(key);
        return std::nullopt;
    }
    DesBlock block{};
    std::copy(units.begin(), units.end(), block.begin());
    return block;
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Four characters for every started group of three bytes, padding included: 8 bytes give 12.
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // nettle skips whitespace and accepts missing padding at the end of an
    // update, so the shape is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // '=' may stand only in the last two places, so "AB==" passes and "A=BC" does not.
        const bool padding = text[i] == '=' && i + 2 >= text.size();
        if (!padding && !IsBase64Character(text[i])) return std::nullopt;
    }
    // An upper bound; the real length is known only after decoding.
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx context{};
    base64_decode_init(&context);
    std::size_t length = 0;
    if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data())) return std::nullopt;
    // The update accepts input that ends inside a group; this refuses it.
    if (!base64_decode_final(&context)) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // No input byte leads to more than two output bytes, so this is enough.
    bytes.reserve(text.size() * 2);
    auto appendUnit = [&](char32_t unit) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    ForEachCodePoint(text, [&](char32_t c) {
        if (c < 0x10000) {
            appendUnit(c);
        } else {
            // A surrogate pair, ten bits in each half: U+1F600 less 0x10000 is 0xF600, which gives
            // D83D and DE00.
            appendUnit(0xD800 + ((c - 0x10000) >> 10));
            appendUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    });
    return bytes;
}

std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unitAt = [&](std::size_t i) { return static_cast<char32_t>(bytes[i] | (bytes[i + 1] << 8)); };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // A low surrogate is valid only after a high one, and those are consumed together below.
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            // The pair took a second unit, which the loop must not read again.
            i += 2;
        }
        AppendUtf8(text, c);
    }
    return text;
}

// The strict counterpart of ForEachCodePoint: it stops at the first malformed sequence instead of
// replacing it.
bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;  // names are mostly ASCII; keep their check cheap
        } else if (!NextCodePoint(text, pos)) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, std::span<const std::uint8_t> bytes) {
    // From 1 to 8 bytes, each holding the count: 6 bytes get two of value 2, and 8 bytes get a
    // whole extra block. As padding is never absent, decryption can always tell how much to
    // remove.
    const std::size_t padding = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    const des_ctx context = MakeDesContext(key);
    // nettle overwrites the chaining block as it goes, so it works on a copy.
    DesBlock chain = iv;
    cbc_encrypt(&context, DesEncryptBlocks, DES_BLOCK_SIZE, chain.data(), data.size(), data.data(), data.data());
    return data;
}

std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv,
                                                       std::span<const std::uint8_t> bytes) {
    // Encryption yields at least one whole block, so empty input is refused too.
    if (bytes.empty() || bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    const des_ctx context = MakeDesContext(key);
    DesBlock chain = iv;
    cbc_decrypt(&context, DesDecryptBlocks, DES_BLOCK_SIZE, chain.data(), data.size(), data.data(), data.data());
    const std::size_t padding = data.back();
    // Also keeps the start index below from wrapping, as the data holds at least eight bytes.
    if (padding == 0 || padding > DES_BLOCK_SIZE) return std::nullopt;
    // Every padding byte must hold the count; most data deciphered with a wrong key is turned away
    // here.
    for (std::size_t i = data.size() - padding; i < data.size(); ++i) {
        if (data[i] != padding) return std::nullopt;
    }
    data.resize(data.size() - padding);
    return data;
}

std::string EncryptEntry(std::string_view text, std::string_view key) {
    const auto block = EntryKey(key);
    if (!block) return std::string(text);
    // Malformed bytes would be encrypted as U+FFFD and could not be restored.
    if (!IsValidUtf8(text)) {
        Log::Debug("Entry cipher: text is not valid UTF-8; left as it is");
        return std::string(text);
    }
    return Base64Encode(DesCbcEncrypt(*block, *block, Utf8ToUtf16Le(text)));
}

std::string DecryptEntry(std::string_view text, std::string_view key) {
    const auto block = EntryKey(key);
    if (!block) return std::string(text);
    const auto cipherBytes = Base64Decode(text);
    // Plain text can pass as Base64: "name" decodes to 3 bytes, which is no whole block, so the
    // decryption refuses it and the text is returned as it came.
    if (!cipherBytes) return std::string(text);
    const auto plainBytes = DesCbcDecrypt(*block, *block, *cipherBytes);
    auto plainText = plainBytes ? Utf16LeToUtf8(*plainBytes) : std::nullopt;
    if (!plainText) {
        Log::Debug("Entry cipher: Base64 text does not decipher; used as plain text");
        return std::string(text);
    }
    return std::move(*plainText);
}

// Both lengths are in UTF-16 units. With a usable key, a four-letter name is 8 bytes, 16 with
// padding and 24 in Base64, so the result is 24 + 4 = 28; with an unusable key it is 4 + 4 = 8.
std::size_t PackagePrefixLength(std::string_view fileName, std::string_view key) {
    return Utf16Length(EncryptEntry(fileName, key)) + Utf16Length(fileName);
}

} // namespace engine
