#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class SoundClip;

// The engine's sound output: the global volume, the clips loaded so far, and
// the playing sources, whose time it moves on at the start of every frame.
// The device is opened on first need and shared by every engine of the process;
// when the system's driver cannot be opened the dummy driver is used, and when
// none can be, sounds are silent but keep their timing.
class AudioSystem final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Audio; }
    explicit AudioSystem(Engine& owner);
    ~AudioSystem() override;
    static AudioSystem& Get() { return Engine::Current().Get<AudioSystem>(); }

    // Global output volume, 0..1, over every source.
    float Volume() const { return volume; }
    void SetVolume(float value);

    // The clip of a file, decoded once and then shared: asking twice for the same
    // file gives the same clip. None, with one log line, when it cannot be read.
    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file);
    // Forgets the loaded clips (those still held elsewhere stay usable).
    void ClearClips() { clips.clear(); }

    // Sources playing now.
    int PlayingCount() const { return static_cast<int>(playing.size()); }
    // True when a mixer device is open (a real one or the dummy driver).
    static bool HasDevice();

    void OnPhase(FramePhase phase) override;

private:
    friend class AudioSource;
    friend class SoundClip;
    void Start(AudioSource& source);
    void Halt(AudioSource& source);
    void ReleaseChannel(AudioSource& source);
    void ApplyVolume(const AudioSource& source) const;
    int FreeChannel();

    Engine* engine;
    float volume = 1;
    std::map<std::filesystem::path, std::shared_ptr<SoundClip>> clips;
    std::vector<Ref<AudioSource>> playing;
    std::vector<HandleId> channelOwners; // by mixer channel; null when free
};

} // namespace engine
