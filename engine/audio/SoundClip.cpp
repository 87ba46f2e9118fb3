#include "engine/audio/SoundClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

SoundClip::~SoundClip() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
}

bool SoundClip::Read(void* rwops, const std::string& label) {
    auto* rw = static_cast<SDL_RWops*>(rwops);
    if (rw == nullptr) {
        Log::Warning("SoundClip: cannot open " + label + ": " + SDL_GetError());
        return false;
    }
    // Closed here: the mixer does not close its source when it rejects the data.
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> closer(rw, SDL_RWclose);
    if (audio_detail::OpenDevice()) {
        chunk = Mix_LoadWAV_RW(rw, 0);
        if (chunk == nullptr) {
            Log::Warning("SoundClip: cannot read " + label + ": " + Mix_GetError());
            return false;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        length = frameBytes > 0 && frequency > 0 ? static_cast<double>(chunk->alen) / frameBytes / frequency : 0;
        return true;
    }
    // Without a device only WAV can be measured.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &bytes) == nullptr) {
        Log::Warning("SoundClip: cannot read " + label + ": " + SDL_GetError());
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
