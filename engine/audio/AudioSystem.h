#pragma once

#include "engine/core/Engine.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class SoundClip;

// The engine's sound output: the global volume, the loaded clips, and the
// playing sources, whose time it moves on at the start of every frame.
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

    // The clip of a file, shared: asking again for the same file gives the same
    // clip while anything holds it. Clips nobody holds stay decoded up to the
    // idle budget, the longest unasked-for leaving first, and are decoded again
    // when asked for after that. None, with one log line, when it cannot be read.
    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file);
    // Forgets the loaded clips (those still held elsewhere stay usable).
    void ClearClips() { clips.clear(); }
    // Bytes of decoded sound kept for clips nobody holds: decoded, a few
    // minutes of music are tens of megabytes, so beyond this only what is in use stays.
    static constexpr size_t kDefaultIdleBudget = size_t{8} << 20;
    void SetIdleBudget(size_t bytes);
    // Bytes of the kept clips that nobody else holds.
    size_t IdleBytes() const;

    // Sources playing now.
    int PlayingCount() const { return static_cast<int>(playing.size()); }
    // True when a mixer device is open (a real one or the dummy driver).
    static bool HasDevice();
    // The format clips are decoded to: samples a second, channels, bytes of one
    // frame (a sample of every channel); all 0 without a device.
    struct Format {
        int frequency = 0, channels = 0, frameBytes = 0;
    };
    static Format DeviceFormat();

    void OnPhase(FramePhase phase) override;

private:
    friend class AudioSource;
    friend class SoundClip;
    void Start(AudioSource& source);
    void Halt(AudioSource& source);
    void ReleaseChannel(AudioSource& source);
    void ApplyVolume(const AudioSource& source) const;
    int FreeChannel();
    // Lets go of idle clips, the longest unasked-for first, until they fit the budget.
    void TrimIdle();

    struct Kept {
        std::shared_ptr<SoundClip> clip;
        uint64_t lastAsked = 0;
    };
    Engine* engine;
    float volume = 1;
    std::map<std::filesystem::path, Kept> clips;
    size_t idleBudget = kDefaultIdleBudget;
    uint64_t asks = 0;
    std::vector<Ref<AudioSource>> playing;
    std::vector<HandleId> channelOwners; // by mixer channel; null when free
};

} // namespace engine
