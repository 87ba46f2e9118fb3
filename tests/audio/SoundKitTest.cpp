/*
 * Measures the built sound files on disk; nothing is played. EverySound() joins the effect, track
 * and voice lists into paths with a looping flag, ReadWav() turns a file into samples, and the
 * tests check format, length, peak, edges, distinctness, loudness and repetition. The last test
 * runs the generator into a temporary folder and compares its files with the built ones. A sound
 * is covered only when its name is in these lists, so a new one has to be added there.
 */
#include "Loudness.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kResources = SALON_BUILT_RESOURCES;

// Every sound the game plays, by folder.
const std::vector<std::string> kEffects = {
    "button", "wrong", "jem", "jemfly", "photo", "heart", "put", "shu", "shampoo", "water", "dry", "mo", "shua",
    "model_hum", "model_wow", "model_great", "haircut", "hairlong", "hair1", "hair2", "hair3", "hair4", "hair5",
    "pinzi", "pinzistart", "hairfinish", "hairchoose", "make1", "make2", "make3", "make4", "make5", "cat", "dog",
    "fox", "snowman", "horse", "coin2", "pass_ball1", "pass_ball2", "loading", "girl_laugh", "boy_laugh", "notyet",
    "makeup_brush"};
const std::vector<std::string> kTracks = {"bgm_ui", "bgm_spa", "bgm_cut", "bgm_makeup", "bgm_dressup"};
const std::vector<std::string> kVoices = {"model_hum", "model_wow", "model_great"};
// A voice folder for each of the game's languages (both Chinese speak Mandarin).
const std::vector<std::string> kVoiceFolders = {"English", "German",  "French",  "Dutch",
                                                "Spanish", "Portuguese", "Italian", "Chinese",
                                                "Russian", "Japanese", "Korean"};
// The effects the game keeps looping while the child acts.
const std::set<std::string> kLoopingEffects = {"shu", "shampoo", "water", "dry", "mo", "shua", "model_hum"};

// Seconds() divides the sample count by the rate without regard to channels, so it holds for mono:
// 22050 samples at 22050 Hz give 1.0. A rate of 0, as in a Wav not yet filled, gives 0 instead of
// a division by zero.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Reads a little-endian number of up to four bytes, highest byte first: 0x22 0x56 gives 0x56, then
// (0x56 << 8) | 0x22 = 0x5622 = 22050. The cast to uint8_t keeps a byte of 0x80 or more from being
// sign-extended over the bits already gathered. The caller has to keep at + bytes within b.
uint32_t Le(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return value;
}

// Walks the chunks after the 12-byte RIFF header, skipping those it does not know, and succeeds
// only on a data chunk that lies wholly inside the file. The format fields are filled on the way,
// as the format chunk comes before the data.
bool ReadWav(const std::filesystem::path& file, Wav& wav) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the size of a plain WAV without samples: 12 for the RIFF header, 24 for the
    // format chunk and 8 for the data chunk's header.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le(b, at + 4, 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // Offsets count from the start of the chunk: 8 bytes of name and size, 2 of format
            // tag, then the channels at 10, the rate at 12 and the bits per sample at 22.
            wav.channels = static_cast<int>(Le(b, at + 10, 2));
            wav.rate = static_cast<int>(Le(b, at + 12, 4));
            wav.bits = static_cast<int>(Le(b, at + 22, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && at + 8 + size <= b.size()) {
            // Two bytes make a sample, and the i + 1 test drops an odd byte at the end.
            for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
            return true;
        }
        at += 8 + size;
    }
    return false;
}

struct Expected {
    std::string path;
    bool loops;
};

// Gives 45 effects, 5 tracks and 3 voice lines in each of 11 folders, 83 sounds in all. Tracks
// loop, effects loop if listed in kLoopingEffects, and of the voices only model_hum does.
std::vector<Expected> EverySound() {
    std::vector<Expected> all;
    for (const auto& e : kEffects) all.push_back({"Effect/" + e, kLoopingEffects.count(e) > 0});
    for (const auto& t : kTracks) all.push_back({"BgMusic/" + t, true});
    for (const std::string& language : kVoiceFolders) {
        for (const auto& v : kVoices) all.push_back({"Voice/" + language + "/" + v, v == "model_hum"});
    }
    return all;
}

TEST(SoundKit, EverySoundExistsAsShortMonoPcm) {
    for (const Expected& sound : EverySound()) {
        SCOPED_TRACE(sound.path);
        Wav wav;
        ASSERT_TRUE(ReadWav(kResources / "Sound" / (sound.path + ".wav"), wav));
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100);
        EXPECT_GE(wav.Seconds(), 0.1);
        // A scene's music plays a minute before it repeats; anything else is short.
        if (sound.path.starts_with("BgMusic/")) {
            EXPECT_GE(wav.Seconds(), 60);
            EXPECT_LE(wav.Seconds(), 90);
        } else {
            EXPECT_LE(wav.Seconds(), 4);
        }
        int peak = 0;
        // The peak is taken in int, where 32768 fits, so a sample of -32768 counts in full and
        // fails the upper limit.
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 4000) << "audible";
        EXPECT_LT(peak, 32000) << "headroom, no clipping";
    }
}

TEST(SoundKit, SoundsStartAndEndAtZeroSoLoopsJoinWithoutAClick) {
    for (const Expected& sound : EverySound()) {
        SCOPED_TRACE(sound.path);
        Wav wav;
        ASSERT_TRUE(ReadWav(kResources / "Sound" / (sound.path + ".wav"), wav));
        const int first = wav.samples.front(), last = wav.samples.back();
        // One-shots fade to silence; loops start at a zero crossing of the seamless cycle.
        const int limit = sound.loops ? 330 : 0; // 1% of full scale
        EXPECT_LE(std::abs(first), limit);
        EXPECT_LE(std::abs(last), limit);
        if (sound.loops) {
            // A loop jumps from its last sample to its first, so that step is limited too: edges
            // of 300 and -300 each pass on their own, but their step of 600 does not.
            EXPECT_LE(std::abs(last - first), limit);
        }
    }
}

TEST(SoundKit, SoundsAreDistinct) {
    std::set<std::vector<int16_t>> seen;
    for (const Expected& sound : EverySound()) {
        if (sound.path.rfind("Voice/", 0) == 0) continue; // voices repeat their effect namesakes on purpose
        Wav wav;
        ASSERT_TRUE(ReadWav(kResources / "Sound" / (sound.path + ".wav"), wav)) << sound.path;
        // insert() reports false when an equal sample list is already in the set. Whole recordings
        // are compared, so one differing sample is enough to count as distinct.
        EXPECT_TRUE(seen.insert(wav.samples).second) << sound.path << " sounds exactly like another";
    }
}

std::vector<float> Floats(const Wav& wav) {
    std::vector<float> out;
    // Dividing by 32768 maps the samples to -1 up to just under 1: 16384 becomes 0.5.
    for (int16_t s : wav.samples) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

// A child should never have to turn the sound up for one touch and down for the next.
TEST(SoundKit, EveryEffectAndVoiceLineIsWithinThreeDecibelsOfEveryOther) {
    double quietest = 0, loudest = -100;
    std::string quietName, loudName;
    for (const Expected& sound : EverySound()) {
        if (sound.path.starts_with("BgMusic/")) continue;
        Wav wav;
        ASSERT_TRUE(ReadWav(kResources / "Sound" / (sound.path + ".wav"), wav)) << sound.path;
        const double lufs = salon_sound::MaxMomentaryLoudness(Floats(wav));
        // The empty name makes the first sound set the quietest value even if it measures above
        // the starting 0. Comparing the two extremes covers every pair: -20 and -17.5 LUFS are 2.5
        // apart and pass.
        if (lufs < quietest || quietName.empty()) quietest = lufs, quietName = sound.path;
        if (lufs > loudest) loudest = lufs, loudName = sound.path;
    }
    EXPECT_LE(loudest - quietest, 3.0) << quietName << " at " << quietest << " LUFS, " << loudName << " at " << loudest;
}

// Music that repeats after some seconds grates: no stretch of a track comes back within its first minute.
TEST(SoundKit, NoTrackRepeatsItselfWithinAMinute) {
    for (const std::string& track : kTracks) {
        SCOPED_TRACE(track);
        Wav wav;
        ASSERT_TRUE(ReadWav(kResources / "Sound/BgMusic" / (track + ".wav"), wav));
        const std::vector<float> s = Floats(wav);
        // The probe is 2000 samples taken at 2 s, about 0.09 s at 22050 Hz. It is held against the
        // stretch one period later, for every period from 1 s to just under 58 s, so those
        // stretches start between 3 s and 60 s.
        const size_t probe = 2000, start = static_cast<size_t>(wav.rate) * 2;
        double energy = 0;
        for (size_t i = 0; i < probe; ++i) energy += s[start + i] * s[start + i];
        // The energy divides every difference below, so a silent probe cannot be judged.
        ASSERT_GT(energy, 0);
        const size_t from = static_cast<size_t>(wav.rate), until = static_cast<size_t>(wav.rate) * 58;
        double closest = 1e9;
        for (size_t period = from; period < until && start + period + probe < s.size(); ++period) {
            double diff = 0;
            // Every fourth sample is compared and weighted by 4, which estimates the full sum. The
            // loop ends once the difference reaches the energy, a ratio of 1 and far above the
            // limit; that early end keeps over a million periods at 22050 Hz affordable.
            for (size_t i = 0; i < probe && diff < energy; i += 4) {
                const double d = s[start + i] - s[start + period + i];
                diff += 4 * d * d;
            }
            // The ratio is 0 for an exact repeat. A repeat at 90% of the volume differs by a tenth
            // of each sample, about 0.1 x 0.1 = 0.01 of the energy, and is caught as well.
            closest = std::min(closest, diff / energy);
        }
        EXPECT_GT(closest, 0.05) << "a stretch at 2 s comes back nearly as it was";
    }
}

TEST(SoundKit, TheGeneratorWritesTheSameBytesEveryRun) {
    test::TempFolder out;
    // Each part is quoted so that a path with spaces stays one argument. The output folder comes
    // first, the spoken lines second.
    const std::string command = std::string("\"") + SALON_SOUND_TOOL + "\" \"" + out.Path().string() + "\" \"" +
                                SALON_SPOKEN_LINES + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const Expected& sound : EverySound()) {
        SCOPED_TRACE(sound.path);
        // Compares raw bytes, headers included. A file that cannot be opened reads as empty and so
        // differs from a built file that has content.
        const auto read = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(read(out.Path() / "Sound" / (sound.path + ".wav")), read(kResources / "Sound" / (sound.path + ".wav")));
    }
}

} // namespace
