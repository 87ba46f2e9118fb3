/*
 * Turns sound paths and loaded clips into playing sources: child objects of the manager for
 * effects and keyed channels, the manager's own source for background music. A path goes through
 * LoadSound, or through FetchAndPlay for effects when shipped files are chosen, and the clip ends
 * in PlaySoundEffect, StartChannel or StartBackground. PlayOnce removes finished effects and
 * OnFixedStep finished channels. The two channel maps hold handles to the same sources, so code
 * that ends a channel has to keep both in step.
 */
#include "audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/ContentReport.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "base/PathUtil.h"

#include <cstdio>
#include <utility>

namespace {

// Process-wide: the program configures the store once, before it makes any engine.
engine::ResourceStore*& ConfiguredStore() {
    // Null until Configure sets it; LoadSound and HasSound then fall back to the built-in store.
    static engine::ResourceStore* store = nullptr;
    return store;
}

// Names started since the process began or since the last ForgetStartedSounds. Being a set, it
// holds a sound played ten times once.
std::set<std::string>& Heard() {
    static std::set<std::string> started;
    return started;
}

void ReportMissing(const std::string& resourcePath) {
    engine::ContentReport::Missing(engine::ContentReport::Kind::Sound, resourcePath);
}

} // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Configure(engine::ResourceStore* store) { ConfiguredStore() = store; }

// Hands out the live set: later starts appear in it and ForgetStartedSounds empties it, so a
// caller that needs a snapshot must copy it.
const std::set<std::string>& AudioManager::StartedSounds() { return Heard(); }

void AudioManager::ForgetStartedSounds() { Heard().clear(); }

void AudioManager::Started(const std::string& name, const std::string& channel) {
    Heard().insert(name);
    engine::Log::Debug("Sound started: \"" + name + "\" on " + channel);
}

std::string AudioManager::NewGuid() {
    uint64_t high = engine::Random::Next();
    uint64_t low = engine::Random::Next();
    // Replaces bits 12 to 15, the first digit of the third group: low bits abcd become 4bcd.
    high = (high & ~uint64_t{0xF000}) | uint64_t{0x4000};                   // version 4
    // Fixes only the top two bits, so a leading f (1111) becomes b (1011) and the fourth group
    // starts with 8, 9, a or b.
    low = (low & ~(uint64_t{0xC} << 60)) | (uint64_t{0x8} << 60);           // variant 10xx
    // 32 digits, 4 dashes and the closing null make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

void AudioManager::OnSingletonCreated() {
    Object().SetName(kObjectName);
    auto* own = GetComponent<engine::AudioSource>();
    // A source already on the object keeps its own settings; only one added here is told to loop
    // and to wait for Play.
    if (own == nullptr) {
        own = &Object().AddComponent<engine::AudioSource>();
        own->loop = true;
        own->playOnAwake = false;
    }
    m_musicAS = own;
}

float AudioManager::volume() const { return engine::AudioSystem::Get().Volume(); }

void AudioManager::SetVolume(float value) { engine::AudioSystem::Get().SetVolume(value); }

// Reads as 0 when the background source is gone, and setting the volume then does nothing.
float AudioManager::bgMusicVolume() const { return m_musicAS ? m_musicAS->Volume() : 0.0f; }

void AudioManager::SetBgMusicVolume(float value) {
    if (m_musicAS) m_musicAS->SetVolume(value);
}

// Returns null when the store has no such sound, which callers must check. searchPath is added
// here, so callers pass and report the path without it.
std::shared_ptr<engine::SoundClip> AudioManager::LoadSound(const std::string& resourcePath) {
    engine::ResourceStore* store = ConfiguredStore();
    if (store == nullptr) store = &engine::BuiltInResources::Store();
    auto file = store->FindSound(searchPath + resourcePath);
    return file ? engine::AudioSystem::Get().LoadClip(*file) : nullptr;
}

engine::AudioSource& AudioManager::CreateSoundObject(const std::string& name) {
    engine::SceneObject& object = Object().CreateChild(name);
    // Places the sound where the main camera is at this moment; the object is not attached to the
    // camera and does not follow it.
    if (engine::Camera* camera = engine::Camera::Main()) object.SetPosition(camera->Object().Position());
    return object.AddComponent<engine::AudioSource>();
}

// Sound objects live only under the manager, so that is where a sound of this name can be playing.
bool AudioManager::IsSoundPlaying(const std::string& name) const {
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        const engine::SceneObject* child = Object().Child(i);
        // A child already marked destroyed does not count, so a sound just stopped can start
        // again. The test is for the object and not its playback, so an effect still waiting out
        // its delay counts as playing.
        if (!child->IsDestroyed() && child->ActiveInHierarchy() && child->Name() == name) return true;
    }
    return false;
}

double AudioManager::GetSoundLength(const std::string& resourcePath) {
    auto sound = LoadSound(resourcePath);
    if (!sound) {
        engine::Log::Warning("Sound not found: " + resourcePath);
        ReportMissing(resourcePath);
        return 0;
    }
    return sound->Length();
}

void AudioManager::PlaySoundEffect(const std::string& resourcePath, float volume, double delay, bool addition) {
    // The parameter hides the method of the same name, hence this->. Below 0.01 of global volume
    // the effect is dropped before any lookup, so a missing file is not reported either.
    if (this->volume() < 0.01f) return;
    if (loadPath == LoadPath::ShippedFiles) {
        StartRoutine(FetchAndPlay(resourcePath, volume, delay));
        return;
    }
    auto sound = LoadSound(resourcePath);
    if (!sound) {
        engine::Log::Warning("Sound not found: " + resourcePath);
        ReportMissing(resourcePath);
        return;
    }
    // The clip's name becomes the object's name, by which IsSoundPlaying and StopSoundEffect find
    // the effect, so it is set before the clip is handed on.
    sound->name = resourcePath;
    PlaySoundEffect(std::move(sound), volume, delay, addition);
}

// Takes the path by value because the routine outlives the call that started it; a reference could
// dangle after the first co_await.
engine::Routine AudioManager::FetchAndPlay(std::string resourcePath, float volume, double delay) {
    auto request = engine::Platform::Get().Web().Get(PathUtil::shippedFilePath() + searchPath + resourcePath);
    co_await request;
    if (!request->Succeeded()) {
        engine::Log::Warning("Sound not found: " + request->Error());
        co_return;
    }
    auto sound = engine::SoundClip::Decode(request->Bytes(), resourcePath);
    // Fetched sounds always add: the fetch has already cost its wait.
    if (sound) PlaySoundEffect(std::move(sound), volume, delay, true);
}

void AudioManager::PlaySoundEffect(std::shared_ptr<engine::SoundClip> sound, float volume, double delay,
                                   bool addition) {
    // Tests the volume again, since it may have been turned down while FetchAndPlay waited.
    if (!sound || this->volume() < 0.01f) return;
    if (!addition && IsSoundPlaying(sound->name)) return;
    engine::AudioSource& source = CreateSoundObject(sound->name);
    source.loop = false;
    source.SetVolume(volume);
    // Copied, not moved: the clip's name and length are still needed below.
    source.clip = sound;
    if (delay <= 0) {
        source.Play();
        Started(sound->name, "an effect channel");
    }
    // Runs for undelayed effects too, because PlayOnce is what removes the object when the sound
    // ends.
    StartRoutine(PlayOnce(&source, delay, sound->Length()));
}

engine::Routine AudioManager::PlayOnce(engine::Ref<engine::AudioSource> source, double delay, double length) {
    if (delay > 0) {
        co_await engine::Wait(delay);
        // StopSoundEffect or StopAll may have destroyed the object during the wait; the handle
        // then reads as empty and the sound must not start.
        if (!source) co_return;
        source->Play();
        Started(source->Object().Name(), "an effect channel");
    }
    co_await engine::Wait(length);
    if (source) engine::Destroy(&source->Object());
}

void AudioManager::StopSoundEffect(const std::string& resourcePath) {
    std::vector<engine::AudioSource*> sources;
    Object().GetComponentsInChildren(sources);
    for (engine::AudioSource* source : sources) {
        // Passes over the background source and looping channels, which are ended by their own
        // stop methods.
        if (source == m_musicAS.Get() || source->loop) continue;
        // A substring match, so part of a path is enough: "Effect/but" finds
        // "Sound/Effect/button".
        if (source->Object().Name().find(resourcePath) == std::string::npos) continue;
        source->Stop();
        engine::Destroy(&source->Object());
        return;
    }
}

std::string AudioManager::PlayMusic(const std::string& resourcePath, float volume, bool isLoop, bool /*dontDestroy*/) {
    // The entry can outlast its source. An empty handle falls through to the load below, and the
    // new channel then replaces the entry.
    if (auto it = m_musicPathAudio.find(resourcePath); it != m_musicPathAudio.end() && it->second) {
        engine::AudioSource* source = it->second.Get();
        if (!source->IsPlaying()) {
            source->loop = isLoop;
            source->Play();
            Started(resourcePath, "the music channel \"" + source->Object().Name() + "\"");
        }
        // The path map does not store identifiers, so the identifier is found by looking for the
        // same source in the other map.
        for (const auto& [id, channel] : m_musicAudio) {
            if (channel == it->second) return id;
        }
        return "";
    }
    auto sound = LoadSound(resourcePath);
    // Silent to the caller and the log; a whole run still hears of it.
    if (!sound) {
        ReportMissing(resourcePath);
        return "";
    }
    std::string id = StartChannel(std::move(sound), volume, isLoop, resourcePath);
    // StartChannel has just filed the source by identifier; this files the same handle by path.
    // Channels started from a clip have no path entry.
    m_musicPathAudio[resourcePath] = m_musicAudio[id];
    return id;
}

// dontDestroy needs nothing more: a channel is the persistent manager's child anyway.
std::string AudioManager::PlayMusic(std::shared_ptr<engine::SoundClip> sound, float volume, bool isLoop,
                                    bool /*dontDestroy*/) {
    // Copied before the clip is moved away, since the arguments of the next call may be evaluated
    // in any order.
    const std::string name = sound ? sound->name : std::string();
    return StartChannel(std::move(sound), volume, isLoop, name);
}

std::string AudioManager::StartChannel(std::shared_ptr<engine::SoundClip> sound, float volume, bool isLoop,
                                       const std::string& name) {
    std::string id = NewGuid();
    // The identifier in the object's name keeps channels apart even when they play the same sound.
    engine::AudioSource& source = CreateSoundObject("Music_" + id);
    source.loop = isLoop;
    source.SetVolume(volume);
    source.clip = std::move(sound);
    source.Play();
    Started(name, "the music channel \"Music_" + id + "\"");
    m_musicAudio[id] = &source;
    return id;
}

// Each fixed step drops channels whose source is gone or which do not loop and have finished.
// Looping channels stay until stopped.
void AudioManager::OnFixedStep() {
    if (m_musicAudio.empty()) return;
    m_removeGuids.clear();
    // Identifiers are collected first because StopMusicByGUID erases from m_musicAudio, which
    // would invalidate this loop's iterator.
    for (const auto& [id, source] : m_musicAudio) {
        if (!source || (!source->loop && !source->IsPlaying())) m_removeGuids.push_back(id);
    }
    for (const std::string& id : m_removeGuids) StopMusicByGUID(id);
}

void AudioManager::StopMusicByGUID(const std::string& id) { StopChannel(m_musicAudio, id, m_musicPathAudio); }

void AudioManager::StopMusicByPath(const std::string& path) { StopChannel(m_musicPathAudio, path, m_musicAudio); }

// Works in either direction: byKey is the map that key belongs to and other is its counterpart. An
// unknown key does nothing, and a source already gone only loses its entry in byKey.
void AudioManager::StopChannel(ChannelMap& byKey, const std::string& key, ChannelMap& other) {
    auto it = byKey.find(key);
    if (it == byKey.end()) return;
    if (engine::AudioSource* source = it->second.Get()) {
        source->Stop();
        for (auto entry = other.begin(); entry != other.end(); ++entry) {
            if (entry->second == it->second) {
                other.erase(entry);
                // Erasing invalidates the iterator, so the loop must end here.
                break;
            }
        }
        engine::Destroy(&source->Object());
    }
    // Comes last because the steps above still read the handle through this iterator.
    byKey.erase(it);
}

// Null covers both an unknown identifier and a channel whose object has been destroyed.
engine::AudioSource* AudioManager::GetMusicByGUID(const std::string& id) const {
    auto it = m_musicAudio.find(id);
    return it == m_musicAudio.end() ? nullptr : it->second.Get();
}

engine::AudioSource* AudioManager::GetMusicByPath(const std::string& path) const {
    auto it = m_musicPathAudio.find(path);
    return it == m_musicPathAudio.end() ? nullptr : it->second.Get();
}

void AudioManager::PlayBgMusic(const std::string& resourcePath, bool isContinue) {
    auto sound = LoadSound(resourcePath);
    if (!sound) {
        ReportMissing(resourcePath);
        return;
    }
    StartBackground(std::move(sound), isContinue, resourcePath);
}

void AudioManager::PlayBgMusic(std::shared_ptr<engine::SoundClip> sound, bool isContinue) {
    const std::string name = sound ? sound->name : std::string();
    StartBackground(std::move(sound), isContinue, name);
}

void AudioManager::StartBackground(std::shared_ptr<engine::SoundClip> sound, bool isContinue, const std::string& name) {
    engine::AudioSource* channel = m_musicAS.Get();
    if (!sound || channel == nullptr) return;
    // Compares the clip objects, not their names. A different clip, a stopped channel or
    // isContinue false starts playback again.
    if (isContinue && channel->clip == sound && channel->IsPlaying()) return;
    channel->clip = std::move(sound);
    channel->Play();
    Started(name, "the background channel");
}

// Picks the store and adds searchPath just as LoadSound does, so both give the same answer about a
// path; keep the two in step.
bool AudioManager::HasSound(const std::string& resourcePath) const {
    engine::ResourceStore* store = ConfiguredStore();
    if (store == nullptr) store = &engine::BuiltInResources::Store();
    return store->FindSound(searchPath + resourcePath).has_value();
}

void AudioManager::StopBgMusic() {
    if (m_musicAS) m_musicAS->Stop();
}

void AudioManager::StopAll(bool stopBgMusic) {
    for (const auto& [id, source] : m_musicAudio) {
        if (engine::AudioSource* channel = source.Get()) {
            channel->Stop();
            engine::Destroy(&channel->Object());
        }
    }
    // Both maps are cleared together, so neither keeps handles to the channels just destroyed.
    m_musicAudio.clear();
    m_musicPathAudio.clear();
    // Sweeps up the effects, including those still waiting out a delay, whose PlayOnce then finds
    // an empty handle. The background source sits on the manager itself and is not reached here.
    for (size_t i = 0; i < Object().ChildCount(); ++i) engine::Destroy(Object().Child(i));
    if (stopBgMusic) StopBgMusic();
}
