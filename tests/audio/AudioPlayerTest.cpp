/*
 * Sends requests to the audio player and checks what ends up on the manager's channels and on the
 * background source. Tests ask through Player(), step frames where a stop has to take effect, then
 * read Channels(), Channel() and Background(). The player and the language manager are reached
 * through Instance(), so the switches and the language are state that lives outside the test
 * object. Clips are told apart by their path, which also shows the folder a request was resolved
 * to.
 */
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <functional>

namespace {

using salon_test::AudioGameTest;

class AudioPlayerTest : public AudioGameTest {
protected:
    AudioPlayer& Player() { return AudioPlayer::Instance(); }
    // True when the request started something: an effect, a channel or the background.
    bool Acted(const std::function<void(AudioPlayer&)>& request) {
        // Stopping and stepping come before the request, so a channel or music left from the
        // previous case is not taken for its result.
        Manager().StopAll(true);
        Step();
        request(Player());
        return Channels() > 0 || Background().IsPlaying();
    }
};

enum class Gate { Music, Sound, Voice };

TEST_F(AudioPlayerTest, EachSwitchGatesExactlyItsOwnRequests) {
    struct Case {
        const char* name;
        Gate gate;
        std::function<void(AudioPlayer&)> request;
    };
    // PlayMusic belongs to the sound switch despite its name: it plays from the effect folder on a
    // channel. PlayBgMusic is the one request here that answers to the music switch.
    const Case cases[] = {
        {"PlayBgMusic", Gate::Music, [](AudioPlayer& p) { p.PlayBgMusic("bgm_spa"); }},
        {"PlayMusic", Gate::Sound, [](AudioPlayer& p) { p.PlayMusic("brush"); }},
        {"PlaySound", Gate::Sound, [](AudioPlayer& p) { p.PlaySound("a"); }},
        {"PlayUIButtonSound", Gate::Sound, [](AudioPlayer& p) { p.PlayUIButtonSound(); }},
        {"PlayWrongButtonSound", Gate::Sound, [](AudioPlayer& p) { p.PlayWrongButtonSound(); }},
        {"PlayVoice", Gate::Voice, [](AudioPlayer& p) { p.PlayVoice("hi"); }},
        {"PlayEnglishVoice", Gate::Voice, [](AudioPlayer& p) { p.PlayEnglishVoice("hi"); }},
    };
    for (const Case& c : cases) {
        // One switch is off and two are on in each round, giving 7 x 3 = 21 rounds. A request must
        // act unless the switch that is off is its own: PlayMusic is expected to act with Music
        // off and to do nothing with Sound off.
        for (Gate off : {Gate::Music, Gate::Sound, Gate::Voice}) {
            SCOPED_TRACE(std::string(c.name) + " with switch " + std::to_string(static_cast<int>(off)) + " off");
            // Set the fields directly: the music setter itself plays or stops.
            Player().m_onBgMusic = off != Gate::Music;
            Player().m_onSound = off != Gate::Sound;
            Player().m_onVoice = off != Gate::Voice;
            EXPECT_EQ(Acted(c.request), off != c.gate);
        }
    }
}

TEST_F(AudioPlayerTest, SoundPathsByKind) {
    EXPECT_EQ(AudioPlayer::BgMusicPath("bgm_ui"), "Sound/BgMusic/bgm_ui");
    EXPECT_EQ(AudioPlayer::EffectPath("button"), "Sound/Effect/button");
    Player().PlaySound("a");
    Player().PlayMusic("brush");
    // An assertion, because Channel(0) below needs a channel to exist.
    ASSERT_EQ(Channels(), 2);
    EXPECT_EQ(Channel(0)->Name(), "Sound/Effect/a");
    EXPECT_NE(Manager().GetMusicByPath("Sound/Effect/brush"), nullptr);
    EXPECT_NEAR(Player().GetSoundLength("a"), 0.5, 1e-3);
}

TEST_F(AudioPlayerTest, VoicesComeFromTheLanguagesFolderOrTheOneAskedFor) {
    struct Case {
        const char* language;
        const char* lan;
        const char* path;
    };
    // An empty second value follows the current language, while a named one overrides it: English
    // with "Chinese" reads the Chinese folder. ChineseTraditional has no folder of its own here
    // and shares the Chinese one.
    for (const Case c : {Case{"English", "", "Sound/Voice/English/hi"}, Case{"English", "Chinese", "Sound/Voice/Chinese/hi"},
                         Case{"ChineseTraditional", "", "Sound/Voice/Chinese/hi"}, Case{"Japanese", "", "Sound/Voice/Japanese/hi"},
                         // Korean has no "hi" of its own: English says it.
                         Case{"Korean", "", "Sound/Voice/English/hi"}}) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.lan);
        LanguageManager::Instance().setLangeuage(c.language);
        // The voice of the previous case has to be gone, or the count of one channel below would
        // not hold.
        Manager().StopAll();
        Step();
        // Capturing starts anew for each case, so the path found in the log belongs to this
        // request.
        engine::LogCapture log;
        Player().PlayVoice("hi", c.lan);
        EXPECT_TRUE(log.Contains(std::string("path: ") + c.path));
        ASSERT_EQ(Channels(), 1);
        EXPECT_EQ(Channel(0)->Name(), c.path);
        EXPECT_NEAR(Player().GetVoiceLength("hi", c.lan), 0.5, 1e-3);
    }
}

TEST_F(AudioPlayerTest, AVoiceLineIsNotStartedAgainWhileItPlays) {
    Player().PlayVoice("hi");
    Player().PlayVoice("hi");
    // Both voice calls resolve to the same English line here, so three requests leave one channel.
    // The two effects then add one each: 1 + 2 = 3.
    Player().PlayEnglishVoice("hi");
    EXPECT_EQ(Channels(), 1);
    Player().PlaySound("a");
    Player().PlaySound("a");
    EXPECT_EQ(Channels(), 3) << "effects add";
}

TEST_F(AudioPlayerTest, StopsActWithTheSoundSwitchOffButStopVoiceNeedsTheVoiceSwitch) {
    Player().PlaySound("a");
    Player().PlayMusic("brush");
    Player().PlayVoice("hi");
    ASSERT_EQ(Channels(), 3);
    Player().SetOnSound(false);
    Player().SetOnVoice(false);
    // The first two stops work with sound off, but StopVoice does nothing with voice off, so three
    // channels drop to one. The same call removes the last one when the switch is on again.
    Player().StopSound("a");
    Player().StopMusicByPath("brush");
    Player().StopVoice("hi");
    Step();
    ASSERT_EQ(Channels(), 1);
    EXPECT_EQ(Channel(0)->Name(), "Sound/Voice/English/hi");
    Player().SetOnVoice(true);
    Player().StopVoice("hi");
    Step();
    EXPECT_EQ(Channels(), 0);
}

TEST_F(AudioPlayerTest, SwitchingSoundOffLeavesPlayingSoundsAlone) {
    Player().PlayMusic("brush");
    Player().SetOnSound(false);
    // A second of frames gives a stop that comes late the time to show.
    StepSeconds(1);
    EXPECT_EQ(Channels(), 1);
    EXPECT_TRUE(Manager().GetMusicByPath("Sound/Effect/brush")->IsPlaying());
}

TEST_F(AudioPlayerTest, MusicComesBackWithTheTrackAskedForLast) {
    Player().PlayBgMusic("bgm_ui");
    EXPECT_TRUE(Background().IsPlaying());
    Player().SetOnBgMusic(false);
    EXPECT_FALSE(Background().IsPlaying());
    // A track asked for while music is off is not played but kept in bgMusicName, so switching on
    // starts bgm_spa and not the bgm_ui heard before.
    Player().PlayBgMusic("bgm_spa");
    EXPECT_FALSE(Background().IsPlaying());
    EXPECT_EQ(Player().bgMusicName, "bgm_spa");
    Player().SetOnBgMusic(true);
    ASSERT_TRUE(Background().IsPlaying());
    EXPECT_EQ(Background().clip->name, "bgm_spa");

    // Switching on what is already on must not restart the track: the position stays at 0.5 s
    // instead of going back to 0.
    StepSeconds(0.5);
    Player().SetOnBgMusic(true);
    EXPECT_NEAR(Background().Time(), 0.5, 1e-6) << "switching on again carries on";
}

TEST_F(AudioPlayerTest, EverySwitchStartsOn) {
    EXPECT_TRUE(Player().OnBgMusic());
    EXPECT_TRUE(Player().OnSound());
    EXPECT_TRUE(Player().OnVoice());
}

} // namespace
