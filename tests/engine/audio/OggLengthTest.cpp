/*
 * Builds small Ogg streams byte by byte and checks the length in seconds that
 * engine::OggVorbisLength reads from them. Identification makes the first packet, Page wraps a
 * payload in a page header and Join strings the pages together. The table then pairs each stream
 * with its length, or with a negative number where none may be given.
 */
#include "engine/audio/OggLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// `size` bytes of `value`, lowest first; bytes past the eighth are zero.
void Little(Bytes& out, std::uint64_t value, int size) {
    // Shifting a 64-bit value by 64 or more is undefined, and the 12-byte bitrate field gets that
    // far, so the guard must stay.
    for (int i = 0; i < size; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
}

// One Ogg page around a payload of under 255 bytes (the reader checks no CRC).
Bytes Page(std::uint32_t serial, std::uint64_t granule, const Bytes& payload) {
    Bytes page{'O', 'g', 'g', 'S', 0, 0};
    Little(page, granule, 8);
    Little(page, serial, 4);
    Little(page, 0, 8); // sequence number, checksum
    page.push_back(1);
    // With one segment, its size byte is the whole payload's length; 255 would mean that the
    // packet goes on in another segment.
    page.push_back(static_cast<std::uint8_t>(payload.size()));
    page.insert(page.end(), payload.begin(), payload.end());
    return page;
}

// Copies exactly six characters of `codec` without looking for its end, so a shorter name would be
// read past its terminator.
Bytes Identification(std::uint32_t rate, const char* codec = "vorbis") {
    Bytes packet{1};
    for (int i = 0; i < 6; ++i) packet.push_back(static_cast<std::uint8_t>(codec[i]));
    Little(packet, 0, 4); // version
    packet.push_back(1);  // channels
    Little(packet, rate, 4);
    Little(packet, 0, 12); // bitrates
    packet.push_back(0xb8);
    packet.push_back(1);
    return packet;
}

Bytes Join(std::initializer_list<Bytes> pages) {
    Bytes out;
    for (const Bytes& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

// The rate is 22050, so 44100 samples give 2.0. A position of ~0 is passed over for the page
// before it, 33075 / 22050 = 1.5, and serial 8 does not count for a stream of serial 7.
TEST(OggVorbisLength, IsTheLastPagesSampleCountOverTheRate) {
    const Bytes audio(200, 0x55);
    const Bytes head = Page(7, 0, Identification(22050));
    const struct {
        const char* what;
        Bytes stream;
        double seconds; // < 0: no length
    } cases[] = {
        {"a stream of three pages", Join({head, Page(7, 0, {3, 'v'}), Page(7, 44100, audio)}), 2.0},
        {"a last page on which no packet ends", Join({head, Page(7, 33075, audio), Page(7, ~0ull, audio)}), 1.5},
        {"another stream's page at the end", Join({head, Page(7, 11025, audio), Page(8, 999999, audio)}), 0.5},
        {"pages that are audio bytes", Join({head, Page(7, 22050, {'O', 'g', 'g', 'S', 1})}), 1.0},
        {"the headers alone", head, 0.0},
        {"an Opus stream", Join({Page(7, 0, Identification(48000, "OpusHd")), Page(7, 48000, audio)}), -1},
        {"a rate of nothing", Join({Page(7, 0, Identification(0)), Page(7, 48000, audio)}), -1},
        {"a cut first page", Bytes(head.begin(), head.begin() + 40), -1},
        {"a WAV", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, -1},
        {"nothing", Bytes{}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> seconds = engine::OggVorbisLength(c.stream);
        // Zero is a real answer, given for the headers alone, so only a negative number can stand
        // for no length.
        if (c.seconds < 0) {
            EXPECT_FALSE(seconds);
        } else {
            ASSERT_TRUE(seconds);
            EXPECT_DOUBLE_EQ(*seconds, c.seconds);
        }
    }
}

} // namespace
