#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "base/SelfManagedSingleton.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ResourceStore;
class SoundClip;
} // namespace engine

// Plays every sound of the game on three kinds of channel: the background
// music (the manager's own source), keyed "music" channels (child objects
// "Music_" + identifier, remembered by identifier and by the path they were
// started with) and one-shot effects (child objects named after their sound)
// that remove themselves. Only AudioPlayer calls it.
class AudioManager : public SelfManagedSingleton<AudioManager> {
public:
    static constexpr const char* kObjectName = "[AudioManager]";
    enum class LoadPath { Resources = 0, ShippedFiles = 1 };

    // The built-in store sounds are looked up in; without one the manager opens
    // the platform's resources folder itself. The store must outlive the manager.
    static void Configure(engine::ResourceStore* store);

    AudioManager();
    ~AudioManager() override;

    LoadPath loadPath = LoadPath::Resources; // where effects played by path come from
    std::string searchPath;                  // put before every sound path

    using ChannelMap = std::map<std::string, engine::Ref<engine::AudioSource>>;

    engine::Ref<engine::AudioSource> m_musicAS;
    ChannelMap m_musicAudio;     // by identifier
    ChannelMap m_musicPathAudio; // by the path a channel was started with
    std::vector<std::string> m_removeGuids;

    // The global output volume, 0..1.
    float volume() const;
    void SetVolume(float value);
    // The background channel's volume.
    float bgMusicVolume() const;
    void SetBgMusicVolume(float value);

    // Whether the store holds a sound at the path (nothing is loaded or logged).
    bool HasSound(const std::string& resourcePath) const;
    // Length in seconds of the sound at the path; 0, logged, when missing.
    double GetSoundLength(const std::string& resourcePath);
    // Plays a one-shot effect; with addition false, not while one of that name still plays.
    void PlaySoundEffect(const std::string& resourcePath, float volume = 1, double delay = 0, bool addition = true);
    void PlaySoundEffect(std::shared_ptr<engine::SoundClip> sound, float volume = 1, double delay = 0,
                         bool addition = true);
    // Stops the first playing non-looping effect whose name contains the path.
    void StopSoundEffect(const std::string& resourcePath);

    // Starts a keyed channel, or restarts the one of this path if it stopped;
    // its identifier, or "" when the sound is missing.
    std::string PlayMusic(const std::string& resourcePath, float volume = 1, bool isLoop = true,
                          bool dontDestroy = false);
    std::string PlayMusic(std::shared_ptr<engine::SoundClip> sound, float volume = 1, bool isLoop = true,
                          bool dontDestroy = false);
    void StopMusicByGUID(const std::string& id);
    void StopMusicByPath(const std::string& path);
    // The channel's source, or nullptr.
    engine::AudioSource* GetMusicByGUID(const std::string& id) const;
    engine::AudioSource* GetMusicByPath(const std::string& path) const;

    // Plays a track on the background channel; with isContinue, a track already
    // playing there goes on instead of starting again.
    void PlayBgMusic(const std::string& resourcePath, bool isContinue = true);
    void PlayBgMusic(std::shared_ptr<engine::SoundClip> sound, bool isContinue = true);
    void StopBgMusic();
    // Ends every channel and effect; the background too when told.
    void StopAll(bool stopBgMusic = false);

    // Every sound started in this process, by path, and every one asked for that was not there, so a
    // whole run can tell whether each touch was heard. Each start also writes a debug line with its
    // channel: "Sound started: \"<path>\" on <channel>".
    static const std::set<std::string>& StartedSounds();
    static void ForgetStartedSounds();

    // A new version-4 GUID from the game's seeded random numbers, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewGuid();

protected:
    void OnSingletonCreated() override;
    void OnFixedStep() override;

private:
    std::shared_ptr<engine::SoundClip> LoadSound(const std::string& resourcePath);
    engine::AudioSource& CreateSoundObject(const std::string& name);
    bool IsSoundPlaying(const std::string& name) const;
    // Stops the channel under key and forgets it in both maps (in `other`, the first key that maps to it).
    void StopChannel(ChannelMap& byKey, const std::string& key, ChannelMap& other);
    engine::Routine FetchAndPlay(std::string resourcePath, float volume, double delay);
    engine::Routine PlayOnce(engine::Ref<engine::AudioSource> source, double delay, double length);
    std::string StartChannel(std::shared_ptr<engine::SoundClip> sound, float volume, bool isLoop,
                             const std::string& name);
    void StartBackground(std::shared_ptr<engine::SoundClip> sound, bool isContinue, const std::string& name);
    static void Started(const std::string& name, const std::string& channel);
};
