#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using DesBlock = std::array<std::uint8_t, 8>;

// Standard Base64 with padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Refuses anything but canonical padded Base64 (no whitespace, no stray bits).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

// Invalid UTF-8 sequences become U+FFFD.
std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text);
// Refuses odd lengths and unpaired surrogates.
std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes);
// True when the text is well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view text);

// DES in CBC mode with PKCS#7 padding. Parity bits of the key are ignored and
// weak keys are accepted, as in other standard DES implementations.
std::vector<std::uint8_t> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, std::span<const std::uint8_t> bytes);
// Refuses a length that is not a positive multiple of 8 and bad padding.
std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv, std::span<const std::uint8_t> bytes);

// The entry cipher: UTF-16LE text, DES-CBC with the key's UTF-16LE bytes as
// key and vector, Base64. The key must be 8 bytes in UTF-16LE (4 UTF-16 code
// units); a bad key is warned about once. Any failure returns the text
// unchanged, so plain text passes through Decrypt as is.
std::string EncryptEntry(std::string_view text, std::string_view key);
std::string DecryptEntry(std::string_view text, std::string_view key);

// Bytes before the package data in a package file: the UTF-16 length of the
// enciphered file name plus that of the name itself (the name without folders).
std::size_t PackagePrefixLength(std::string_view fileName, std::string_view key);

} // namespace engine
