/*
 * Checks the switch for the kind of sound, turns a file name into a full path and passes it to
 * AudioManager. Starting and stopping build the path with the same helper, because the manager
 * finds playing sounds by it. Without a manager, play and stop calls do nothing and lengths are 0.
 */
#include "audio/AudioPlayer.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "localization/LanguageManager.h"

namespace {

// The manager, or nullptr when there is no engine to make it in.
AudioManager* Manager() { return AudioManager::Instance(); }

} // namespace

std::string AudioPlayer::BgMusicPath(const std::string& fileName) { return "Sound/BgMusic/" + fileName; }

std::string AudioPlayer::EffectPath(const std::string& fileName) { return "Sound/Effect/" + fileName; }

// A given lan is used as it stands, so "English" and "a" give "Sound/Voice/English/a". Only the
// current language's folder is checked for the file and can fall back to English.
std::string AudioPlayer::VoicePath(const std::string& fileName, const std::string& lan) {
    // The voice folder must end in a slash, since it is joined directly to the file name and
    // compared with "English/" below.
    const std::string folder = lan.empty() ? LanguageManager::Instance().GetVoiceFolder() : lan + "/";
    const std::string path = "Sound/Voice/" + folder + fileName;
    // A language that lacks this line of its own says it in English.
    if (lan.empty() && folder != "English/")
        if (AudioManager* manager = Manager(); manager != nullptr && !manager->HasSound(path))
            return "Sound/Voice/English/" + fileName;
    // Also reached when there is no manager to ask, in which case the path has not been checked.
    return path;
}

void AudioPlayer::SetOnBgMusic(bool value) {
    // Set before the manager is looked up, so the choice holds even when there is none.
    m_onBgMusic = value;
    AudioManager* manager = Manager();
    if (manager == nullptr) return;
    if (value) {
        manager->PlayBgMusic(BgMusicPath(bgMusicName));
    } else {
        manager->StopBgMusic();
    }
}

void AudioPlayer::PlayBgMusic(const std::string& fileName) {
    // Remembered before the switch is tested, so SetOnBgMusic can start this track when music is
    // turned on later.
    bgMusicName = fileName;
    if (!m_onBgMusic) return;
    if (AudioManager* manager = Manager()) manager->PlayBgMusic(BgMusicPath(fileName), true);
}

void AudioPlayer::PlayMusic(const std::string& fileName, float volume, bool isLoop, bool dontDestroy) {
    if (!m_onSound) return;
    // The returned identifier is dropped; StopMusicByPath ends the channel by the same file name.
    if (AudioManager* manager = Manager()) manager->PlayMusic(EffectPath(fileName), volume, isLoop, dontDestroy);
}

void AudioPlayer::StopMusicByPath(const std::string& fileName) {
    // Not tied to the sound switch, so a loop begun while sound was on can still be ended after it
    // is turned off.
    if (AudioManager* manager = Manager()) manager->StopMusicByPath(EffectPath(fileName));
}

void AudioPlayer::PlaySound(const std::string& fileName, float volume, double delay) {
    if (!m_onSound) return;
    // With addition true, quick repeats of one effect overlap.
    if (AudioManager* manager = Manager()) manager->PlaySoundEffect(EffectPath(fileName), volume, delay, true);
}

double AudioPlayer::GetSoundLength(const std::string& fileName) {
    AudioManager* manager = Manager();
    return manager != nullptr ? manager->GetSoundLength(EffectPath(fileName)) : 0;
}

void AudioPlayer::StopSound(const std::string& fileName) {
    if (AudioManager* manager = Manager()) manager->StopSoundEffect(EffectPath(fileName));
}

double AudioPlayer::GetVoiceLength(const std::string& fileName, const std::string& lan) {
    // Resolved as in PlayVoice, so the length belongs to the file that would be heard, English
    // fallback included.
    const std::string path = VoicePath(fileName, lan);
    engine::Log::Info("path: " + path);
    AudioManager* manager = Manager();
    return manager != nullptr ? manager->GetSoundLength(path) : 0;
}

void AudioPlayer::PlayVoice(const std::string& fileName, const std::string& lan, float volume, double delay) {
    if (!m_onVoice) return;
    const std::string path = VoicePath(fileName, lan);
    engine::Log::Info("path: " + path);
    // With addition false, a repeated request is ignored until the line's object is gone, its
    // delay included.
    if (AudioManager* manager = Manager()) manager->PlaySoundEffect(path, volume, delay, false);
}

void AudioPlayer::PlayEnglishVoice(const std::string& filename) {
    if (!m_onVoice) return;
    // Naming the language skips the folder lookup and the check for the file.
    if (AudioManager* manager = Manager()) manager->PlaySoundEffect(VoicePath(filename, "English"), 1, 0, false);
}

void AudioPlayer::StopVoice(const std::string& fileName, const std::string& lan) {
    if (!m_onVoice) return;
    const std::string path = VoicePath(fileName, lan);
    engine::Log::Info("path: " + path);
    if (AudioManager* manager = Manager()) manager->StopSoundEffect(path);
}

void AudioPlayer::PlayUIButtonSound() { PlaySound("button", 1, 0); }

void AudioPlayer::PlayWrongButtonSound() { PlaySound("wrong", 1, 0); }
