#include "engine/content/Cipher.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ByteList = std::vector<std::uint8_t>;

ByteList FromHex(std::string_view hex) {
    ByteList bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

DesBlock BlockFromHex(std::string_view hex) {
    const ByteList bytes = FromHex(hex);
    DesBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

ByteList ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Records the most severe level logged while it lives.
class LevelRecorder {
public:
    LevelRecorder() : previousLevel(Log::Level()) {
        Log::SetLevel(LogLevel::Debug);
        Log::SetSink([this](LogLevel level, std::string_view) {
            ++lines;
            if (level > highest) highest = level;
        });
    }
    ~LevelRecorder() {
        Log::SetSink({});
        Log::SetLevel(previousLevel);
    }
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    int lines = 0;
    LogLevel highest = LogLevel::Debug;

private:
    LogLevel previousLevel;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), ToBytes(plain)) << encoded;
    }
    const ByteList allBytes = [] {
        ByteList bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
        return bytes;
    }();
    EXPECT_EQ(Base64Decode(Base64Encode(allBytes)), allBytes);
}

TEST(Base64, RefusesTextThatIsNotCanonicalBase64) {
    for (std::string_view text : {"Zg=", "Zm9", "Zm9v\n", "Zm9v    ", "Zm9 vYmFy   ", "Zm9v\r\n\r\n", "Zh==", "Z===", "=Zm9", "Zg==Zg==", "Zm9v====",
                                  "Zm-v", "Zm_v", "Atlas/startatlas.ab"}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

TEST(Utf16, ConvertsEveryPlaneBothWays) {
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // A é 中 😀
    const ByteList utf16 = {0x41, 0x00, 0xE9, 0x00, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(Utf8ToUtf16Le(text), utf16);
    EXPECT_EQ(Utf16LeToUtf8(utf16), text);
    EXPECT_EQ(Utf16LeToUtf8(ByteList{}), "");
}

TEST(Utf16, RefusesOddLengthsAndUnpairedSurrogates) {
    const ByteList cases[] = {
        {0x41},                         // odd length
        {0x3D, 0xD8},                   // high surrogate at the end
        {0x00, 0xDE, 0x41, 0x00},       // low surrogate first
        {0x3D, 0xD8, 0x41, 0x00},       // high surrogate followed by a letter
        {0x3D, 0xD8, 0x3D, 0xD8},       // two high surrogates
    };
    for (const ByteList& bytes : cases) EXPECT_FALSE(Utf16LeToUtf8(bytes).has_value());
}

TEST(Utf16, ReplacesMalformedUtf8) {
    const std::pair<std::string_view, bool> validity[] = {
        {"plain", true},         {"\xE4\xB8\xAD", true}, {"\xFF", false},         {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xE4\xB8", false},    {"\xF4\x90\x80\x80", false},
    };
    for (const auto& [text, valid] : validity) EXPECT_EQ(IsValidUtf8(text), valid) << testing::PrintToString(text);
    // Each byte that starts no well-formed sequence becomes one U+FFFD.
    EXPECT_EQ(Utf8ToUtf16Le("a\xFF" "b"), (ByteList{0x61, 0x00, 0xFD, 0xFF, 0x62, 0x00}));
    EXPECT_EQ(Utf8ToUtf16Le("\xC0\xAF"), (ByteList{0xFD, 0xFF, 0xFD, 0xFF}));
}

TEST(DesCbc, MatchesKnownVectors) {
    // The textbook DES example: one block, so CBC with a zero vector is plain DES.
    const ByteList classic = DesCbcEncrypt(BlockFromHex("133457799BBCDFF1"), DesBlock{}, FromHex("0123456789ABCDEF"));
    ASSERT_EQ(classic.size(), 16u);  // a full block of padding follows
    EXPECT_EQ(ByteList(classic.begin(), classic.begin() + 8), FromHex("85E813540F0AB405"));

    // Computed with: printf 'Hello, salon!' | openssl enc -des-cbc -K 0123456789abcdef
    //   -iv fedcba9876543210 -provider legacy -provider default | xxd -p
    const DesBlock key = BlockFromHex("0123456789abcdef");
    const DesBlock iv = BlockFromHex("fedcba9876543210");
    const ByteList chained = DesCbcEncrypt(key, iv, ToBytes("Hello, salon!"));
    EXPECT_EQ(chained, FromHex("a02b458a0c4779609ce2590647f4cbee"));
    EXPECT_EQ(DesCbcDecrypt(key, iv, chained), ToBytes("Hello, salon!"));
}

TEST(DesCbc, IgnoresParityAndAcceptsWeakKeys) {
    // openssl -des-ecb -nopad gives 617b3a0ce8f07100 for both keys: 01..01 is
    // weak, 00..00 is the same key with every parity bit wrong.
    for (std::string_view key : {"0101010101010101", "0000000000000000"}) {
        const ByteList cipher = DesCbcEncrypt(BlockFromHex(key), DesBlock{}, FromHex("0123456789ABCDEF"));
        ASSERT_EQ(cipher.size(), 16u);
        EXPECT_EQ(ByteList(cipher.begin(), cipher.begin() + 8), FromHex("617b3a0ce8f07100")) << key;
    }
}

TEST(DesCbc, RefusesBadLengthsAndBadPadding) {
    const DesBlock key = BlockFromHex("133457799BBCDFF1");
    const DesBlock iv = BlockFromHex("0011223344556677");
    EXPECT_FALSE(DesCbcDecrypt(key, iv, ByteList{}).has_value());
    EXPECT_FALSE(DesCbcDecrypt(key, iv, ByteList(7, 0)).has_value());
    EXPECT_FALSE(DesCbcDecrypt(key, iv, ByteList(12, 0)).has_value());

    // The first cipher block of an 8-byte message deciphers to the message
    // itself, so its last bytes act as the padding to judge.
    const std::pair<std::string_view, bool> lastBlocks[] = {
        {"4142434445464701", true},  {"4142434445460202", true},  {"0808080808080808", true},
        {"4142434445464700", false}, {"4142434445464709", false}, {"4142434445460302", false},
        {"4142430505050505", true},  {"4142430505040505", false},
    };
    for (const auto& [plainHex, accepted] : lastBlocks) {
        const ByteList cipher = DesCbcEncrypt(key, iv, FromHex(plainHex));
        const ByteList firstBlock(cipher.begin(), cipher.begin() + 8);
        EXPECT_EQ(DesCbcDecrypt(key, iv, firstBlock).has_value(), accepted) << plainHex;
    }
}

TEST(EntryCipher, MatchesAnIndependentImplementation) {
    // Computed with: printf '%s' 'Atlas/startatlas.ab' | iconv -f UTF-8 -t UTF-16LE |
    //   openssl enc -des-cbc -K 520077006d007400 -iv 520077006d007400 -provider legacy -provider default | base64 -w0
    EXPECT_EQ(EncryptEntry("Atlas/startatlas.ab", "Rwmt"), "FYl0FISvJoQI7egMMfcrs/ZjWZ6rayxtirVZvLWoE2d7tgtQqsIPDw==");
    EXPECT_EQ(DecryptEntry("FYl0FISvJoQI7egMMfcrs/ZjWZ6rayxtirVZvLWoE2d7tgtQqsIPDw==", "Rwmt"), "Atlas/startatlas.ab");
    // The same command on an empty input.
    EXPECT_EQ(EncryptEntry("", "Rwmt"), "OiHDLDNmDbQ=");
}

TEST(EntryCipher, RoundTripsAnyText) {
    for (std::string_view text : {"Atlas/startatlas.ab", "Mockups/spamockups.ab", "\xE4\xB8\xAD\xE6\x96\x87/\xE5\x9B\xBE.ab",
                                  "emoji \xF0\x9F\x98\x80", "", "a"}) {
        const std::string cipher = EncryptEntry(text, "Rwmt");
        EXPECT_NE(cipher, text);
        EXPECT_TRUE(Base64Decode(cipher).has_value()) << cipher;
        EXPECT_EQ(DecryptEntry(cipher, "Rwmt"), text);
        EXPECT_EQ(DecryptEntry(cipher, "Abcd"), cipher) << "a wrong key must leave the text alone";
    }
}

TEST(EntryCipher, LeavesTextThatDoesNotDecipherAloneQuietly) {
    const LevelRecorder recorder;
    // Not Base64; Base64 of a non-block length; one block with bad padding;
    // valid Base64 that deciphers to an unpaired surrogate.
    const std::string unpaired = Base64Encode(DesCbcEncrypt(BlockFromHex("520077006d007400"),
                                                            BlockFromHex("520077006d007400"), FromHex("3DD8")));
    for (const std::string& text : {std::string("Atlas/startatlas.ab"), std::string("QUJD"), std::string("AAAAAAAAAAA="),
                                    std::string(""), unpaired}) {
        EXPECT_EQ(DecryptEntry(text, "Rwmt"), text);
    }
    EXPECT_EQ(recorder.highest, LogLevel::Debug);
}

TEST(EntryCipher, RefusesAKeyThatIsNotEightBytesWithOneWarning) {
    const LogCapture capture;
    // The last key is one character outside the basic plane: 4 bytes, not 8.
    for (std::string_view key : {"key", "tooLongKey", "\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(EncryptEntry("Atlas/a.ab", key), "Atlas/a.ab");
        EXPECT_EQ(DecryptEntry("FYl0FISvJoQI7egM", key), "FYl0FISvJoQI7egM");
        EXPECT_EQ(EncryptEntry("Atlas/b.ab", key), "Atlas/b.ab");
    }
    EXPECT_EQ(capture.Lines(), 3);
    EXPECT_TRUE(capture.Contains("key"));
}

TEST(PackagePrefix, CountsUtf16UnitsOfBothNames) {
    EXPECT_EQ(PackagePrefixLength("abcdefghijk", "Rwmt"), 43u);
    EXPECT_EQ(PackagePrefixLength("abcdefghijkl", "Rwmt"), 56u);
    EXPECT_EQ(PackagePrefixLength("startatlas.ab", "Rwmt"), 57u);
    // Two characters are 4 UTF-16 bytes, one padded block, 12 Base64 characters.
    EXPECT_EQ(PackagePrefixLength("\xE4\xB8\xAD\xE6\x96\x87", "Rwmt"), 14u);
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::size_t cipherBytes = 8 * (2 * length / 8 + 1);
        const std::size_t expected = 4 * ((cipherBytes + 2) / 3) + length;
        EXPECT_EQ(PackagePrefixLength(std::string(length, 'n'), "Abcd"), expected) << length;
    }
}

} // namespace
} // namespace engine
