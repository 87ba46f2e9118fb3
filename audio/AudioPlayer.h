#pragma once

#include "base/Singleton.h"

#include <string>

// The one door through which the game plays sound: the music, sound-effect
// and voice switches of the settings page (all on at every start, never
// stored), and sound paths by kind, handed on to AudioManager.
class AudioPlayer : public Singleton<AudioPlayer> {
public:
    bool m_onBgMusic = true;
    bool m_onSound = true;
    bool m_onVoice = true;
    std::string bgMusicName; // the last background track asked for, even while music is off

    bool OnBgMusic() const { return m_onBgMusic; }
    // On: the last track asked for starts (or goes on); off: the background stops.
    void SetOnBgMusic(bool value);
    bool OnSound() const { return m_onSound; }
    // Sounds already playing are left alone.
    void SetOnSound(bool value) { m_onSound = value; }
    bool OnVoice() const { return m_onVoice; }
    void SetOnVoice(bool value) { m_onVoice = value; }

    // "Sound/BgMusic/" + name, "Sound/Effect/" + name, "Sound/Voice/" + folder + name.
    static std::string BgMusicPath(const std::string& fileName);
    static std::string EffectPath(const std::string& fileName);
    // folder: lan + "/" when given, else the current language's voice folder.
    static std::string VoicePath(const std::string& fileName, const std::string& lan = "");

    // Music switch: remembers the track and, if on, plays it (carrying on if it plays already).
    void PlayBgMusic(const std::string& fileName);
    // Sound switch: a keyed effect channel, for sounds that loop while the child acts.
    void PlayMusic(const std::string& fileName, float volume = 1, bool isLoop = true, bool dontDestroy = false);
    void StopMusicByPath(const std::string& fileName);
    // Sound switch: a one-shot effect.
    void PlaySound(const std::string& fileName, float volume = 1, double delay = 0);
    double GetSoundLength(const std::string& fileName);
    void StopSound(const std::string& fileName);
    double GetVoiceLength(const std::string& fileName, const std::string& lan = "");
    // Voice switch: a voice line, not started again while the same line plays.
    void PlayVoice(const std::string& fileName, const std::string& lan = "", float volume = 1, double delay = 0);
    void PlayEnglishVoice(const std::string& filename);
    void StopVoice(const std::string& fileName, const std::string& lan = "");
    // Sound switch: the button click, and the rejected-answer sound.
    void PlayUIButtonSound();
    void PlayWrongButtonSound();
};
