/*
 * Plays sources through mixer channels and keeps loaded clips for reuse. Start lists a source,
 * gives it a channel and plays its chunk; each Input phase then moves its position on, and Halt
 * takes it off the list and frees the channel. The end of a clip is judged by that position, not
 * by the mixer, so silent sources end on time too. A source's channel number and its entry in
 * channelOwners must change together.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kFirstChannels = 16;
} // namespace

AudioSystem::AudioSystem(Engine& owner) : engine(&owner) {}

AudioSystem::~AudioSystem() {
    // The device outlives this engine, so channels still owned here would play on after it.
    for (size_t channel = 0; channel < channelOwners.size(); ++channel) {
        if (!channelOwners[channel].IsNull()) Mix_HaltChannel(static_cast<int>(channel));
    }
}

bool AudioSystem::HasDevice() { return audio_detail::OpenDevice(); }

AudioSystem::Format AudioSystem::DeviceFormat() {
    Format out;
    Uint16 format = 0;
    if (!HasDevice() || Mix_QuerySpec(&out.frequency, &format, &out.channels) == 0) return {};
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
    out.frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * out.channels;
    return out;
}

void AudioSystem::SetVolume(float value) {
    volume = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    for (const Ref<AudioSource>& ref : playing) {
        if (AudioSource* source = ref.Get()) ApplyVolume(*source);
    }
}

std::shared_ptr<SoundClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    if (auto it = clips.find(file); it != clips.end()) {
        // The counter serves as a clock: a higher number means asked for later.
        it->second.lastAsked = ++asks;
        return it->second.clip;
    }
    std::shared_ptr<SoundClip> clip = SoundClip::Load(file);
    if (clip) clips.emplace(file, Kept{clip, ++asks});
    // The new clip is held by both the cache and this function, so it does not count as idle and
    // stays, however small the budget.
    TrimIdle();
    return clip;
}

void AudioSystem::SetIdleBudget(size_t bytes) {
    idleBudget = bytes;
    TrimIdle();
}

// The cache's own reference is the only one of an idle clip.
size_t AudioSystem::IdleBytes() const {
    size_t bytes = 0;
    for (const auto& [file, kept] : clips) {
        if (kept.clip.use_count() == 1) bytes += kept.clip->Bytes();
    }
    return bytes;
}

void AudioSystem::TrimIdle() {
    size_t idle = IdleBytes();
    // With a budget of 8 MB and idle clips of 5, 4 and 3 MB, asked for in that order, 12 is too
    // much; the 5 goes and 7 fits. Above the budget some idle clip still has bytes, so oldest is
    // found.
    while (idle > idleBudget) {
        auto oldest = clips.end();
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            if (it->second.clip.use_count() != 1) continue;
            if (oldest == clips.end() || it->second.lastAsked < oldest->second.lastAsked) oldest = it;
        }
        idle -= oldest->second.clip->Bytes();
        clips.erase(oldest);
    }
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // A clip let go of since the last frame (a scene's music) leaves now, not at the next load.
    TrimIdle();
    if (playing.empty()) return;
    const double delta = engine->Time().unscaledDeltaTime;
    // A copy: stopping a source edits the list.
    const std::vector<Ref<AudioSource>> current = playing;
    for (const Ref<AudioSource>& ref : current) {
        AudioSource* source = ref.Get();
        if (source == nullptr || !source->playing) continue;
        source->position += delta;
        const double length = source->clip ? source->clip->Length() : 0;
        if (source->position < length) continue;
        // A source whose clip was taken away has length 0 and stops even when looping; fmod by 0
        // would make its position NaN.
        if (source->loop && length > 0) {
            // Keeps the overshoot: 2.03 s into a 2 s clip becomes 0.03 s.
            source->position = std::fmod(source->position, length);
        } else {
            source->Stop();
        }
    }
    std::erase_if(playing, [](const Ref<AudioSource>& ref) { return !ref.IsAlive() || !ref->playing; });
}

// Takes the first channel with no owner or whose owner no longer exists; when all are in use the
// table grows from 0 to 16, then doubles, and the first new entry is given out.
int AudioSystem::FreeChannel() {
    for (size_t channel = 0; channel < channelOwners.size(); ++channel) {
        if (channelOwners[channel].IsNull() || HandleTable::Resolve(channelOwners[channel]) == nullptr) {
            return static_cast<int>(channel);
        }
    }
    const size_t grown = std::max(kFirstChannels, channelOwners.size() * 2);
    // -1 only asks for the count. The mixer is asked to grow but not to shrink, as shrinking halts
    // the channels cut off.
    const int allocated = Mix_AllocateChannels(-1);
    if (static_cast<size_t>(allocated) < grown) Mix_AllocateChannels(static_cast<int>(grown));
    const int first = static_cast<int>(channelOwners.size());
    channelOwners.resize(grown);
    return first;
}

void AudioSystem::Start(AudioSource& source) {
    // A restarted source is already listed; a second entry would move its time on twice a frame.
    if (std::find(playing.begin(), playing.end(), Ref<AudioSource>(&source)) == playing.end()) {
        playing.emplace_back(&source);
    }
    if (!HasDevice() || source.clip->chunk == nullptr) {
        // The source stays in the list, so its time still runs without sound.
        ReleaseChannel(source);
        return;
    }
    if (source.channel < 0) {
        source.channel = FreeChannel();
        channelOwners[static_cast<size_t>(source.channel)] = source.Handle();
    }
    // Set before playing, or the sound would start at the volume the channel had before.
    ApplyVolume(source);
    if (Mix_PlayChannel(source.channel, source.clip->chunk, source.loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: cannot play ") + source.clip->name + ": " + Mix_GetError());
    }
}

void AudioSystem::Halt(AudioSource& source) {
    std::erase(playing, Ref<AudioSource>(&source));
    ReleaseChannel(source);
}

void AudioSystem::ReleaseChannel(AudioSource& source) {
    if (source.channel < 0) return;
    Mix_HaltChannel(source.channel);
    channelOwners[static_cast<size_t>(source.channel)] = HandleId{};
    source.channel = -1;
}

void AudioSystem::ApplyVolume(const AudioSource& source) const {
    if (source.channel < 0) return;
    // Source 0.5 and global 0.5 give 0.5 * 0.5 * 128 = 32.
    Mix_Volume(source.channel, static_cast<int>(std::lround(source.volume * volume * MIX_MAX_VOLUME)));
}

} // namespace engine
