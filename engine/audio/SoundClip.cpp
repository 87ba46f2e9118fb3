#include "engine/audio/SoundClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggLength.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

SoundClip::~SoundClip() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
}

namespace {

// Bytes of the source put into the converter at a time: its work buffer is
// this times the conversion's growth, not the whole file's.
constexpr Uint32 kConvertPiece = 16384;

// Converts decoded WAV data to the device's format. The mixer's own loader
// converts in one buffer sized for the conversion's widest step (sixteen
// times a 22 kHz mono file for our device) and keeps all of it with the
// clip; here the samples go out in pieces into a buffer of their own size.
bool ConvertWav(const SDL_AudioSpec& from, const Uint8* data, Uint32 bytes, int frequency, Uint16 format,
                int channels, std::vector<std::uint8_t>& out) {
    const int inFrame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    const int outFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (inFrame <= 0 || outFrame <= 0 || from.freq <= 0) {
        SDL_SetError("unusable sample format");
        return false;
    }
    bytes -= bytes % static_cast<Uint32>(inFrame);
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(from.format, from.channels, from.freq, format, static_cast<Uint8>(channels), frequency),
        SDL_FreeAudioStream);
    if (!stream) return false;
    const uint64_t frames = bytes / static_cast<Uint32>(inFrame);
    const uint64_t expected = (frames * static_cast<uint64_t>(frequency) + static_cast<uint64_t>(from.freq) - 1) /
                              static_cast<uint64_t>(from.freq);
    out.clear();
    out.reserve(static_cast<size_t>((expected + 16) * static_cast<uint64_t>(outFrame)));
    auto drain = [&] {
        const int ready = SDL_AudioStreamAvailable(stream.get());
        if (ready <= 0) return true;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(ready));
        const int got = SDL_AudioStreamGet(stream.get(), out.data() + at, ready);
        if (got < 0) return false;
        out.resize(at + static_cast<size_t>(got));
        return true;
    };
    // When resampling, the last frame goes in on its own: SDL 2's stream lets
    // out the tail its resampler holds back only when a flush finds a partial
    // piece waiting, and without the tail the clip would end short.
    const Uint32 body = from.freq != frequency && bytes > static_cast<Uint32>(inFrame) ? bytes - static_cast<Uint32>(inFrame)
                                                                                       : bytes;
    for (Uint32 at = 0; at < bytes;) {
        const Uint32 piece = at < body ? std::min(kConvertPiece, body - at) : bytes - at;
        if (SDL_AudioStreamPut(stream.get(), data + at, static_cast<int>(piece)) != 0 || !drain()) return false;
        at += piece;
    }
    if (SDL_AudioStreamFlush(stream.get()) != 0 || !drain()) return false;
    if (out.capacity() - out.size() > static_cast<size_t>(outFrame) * 64) out.shrink_to_fit();
    return true;
}

} // namespace

bool SoundClip::Read(void* rwops, const std::string& label) {
    auto* rw = static_cast<SDL_RWops*>(rwops);
    if (rw == nullptr) {
        Log::Warning("SoundClip: cannot open " + label + ": " + SDL_GetError());
        return false;
    }
    // Closed here: the mixer does not close its source when it rejects the data.
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> closer(rw, SDL_RWclose);
    if (audio_detail::OpenDevice()) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const Sint64 start = SDL_RWtell(rw);
        SDL_AudioSpec spec;
        Uint8* wav = nullptr;
        Uint32 wavBytes = 0;
        if (SDL_LoadWAV_RW(rw, 0, &spec, &wav, &wavBytes) != nullptr) {
            const bool converted = ConvertWav(spec, wav, wavBytes, frequency, format, channels, samples);
            SDL_FreeWAV(wav);
            if (!converted) {
                Log::Warning("SoundClip: cannot convert " + label + ": " + SDL_GetError());
                return false;
            }
        } else {
            // Not a WAV (an OGG): the mixer decodes it, and the clip keeps only the samples.
            SDL_RWseek(rw, start, RW_SEEK_SET);
            Mix_Chunk* decoded = Mix_LoadWAV_RW(rw, 0);
            if (decoded == nullptr) {
                Log::Warning("SoundClip: cannot read " + label + ": " + Mix_GetError());
                return false;
            }
            samples.assign(decoded->abuf, decoded->abuf + decoded->alen);
            Mix_FreeChunk(decoded);
        }
        chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
        if (chunk == nullptr) {
            Log::Warning("SoundClip: cannot prepare " + label + ": " + Mix_GetError());
            return false;
        }
        const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        length = frameBytes > 0 && frequency > 0 ? static_cast<double>(samples.size()) / frameBytes / frequency : 0;
        return true;
    }
    // Without a device only the length is kept: a WAV's from its header, an OGG's from its pages.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    const Sint64 start = SDL_RWtell(rw);
    if (SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &bytes) == nullptr) {
        const std::string why = SDL_GetError();
        std::vector<std::uint8_t> whole;
        const Sint64 size = SDL_RWsize(rw);
        if (size > start && SDL_RWseek(rw, start, RW_SEEK_SET) == start) {
            whole.resize(static_cast<size_t>(size - start));
            whole.resize(SDL_RWread(rw, whole.data(), 1, whole.size()));
        }
        if (const std::optional<double> seconds = OggVorbisLength(whole)) {
            length = *seconds;
            return true;
        }
        Log::Warning("SoundClip: cannot read " + label + ": " + why);
        return false;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    length = frameBytes > 0 && spec.freq > 0 ? static_cast<double>(bytes) / frameBytes / spec.freq : 0;
    return true;
}

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("SoundClip: no sound file " + file.string());
        return nullptr;
    }
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->file = file;
    clip->name = file.stem().string();
    if (!clip->Read(SDL_RWFromFile(file.string().c_str(), "rb"), file.string())) return nullptr;
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::Decode(std::span<const std::uint8_t> bytes, std::string clipName) {
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->name = std::move(clipName);
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("SoundClip: " + clip->name + " has no readable sound data");
        return nullptr;
    }
    if (!clip->Read(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), clip->name)) return nullptr;
    return clip;
}

} // namespace engine
