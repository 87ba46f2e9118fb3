/*
 * Checks the audio manager through its public calls and through the scene objects, maps and log
 * lines those calls leave behind. Effects and music channels appear as children of the manager's
 * object, while the background track plays on one source the manager keeps. Time moves only when a
 * test steps the engine, so the expectations rest on the tone lengths the fixture writes: 0.5
 * seconds for effects and 2 seconds for background tracks. Destroyed objects leave at the end of a
 * frame, which is why many checks follow an extra step.
 */
#include "AudioFixture.h"

#include "engine/content/ContentReport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

#include <regex>
#include <set>
#include <vector>

namespace {

using salon_test::AudioGameTest;

class AudioManagerTest : public AudioGameTest {};

// Serves both as the path to play and as the name expected on the effect's object.
constexpr const char* kA = "Sound/Effect/a";

TEST_F(AudioManagerTest, IsOneObjectThatSurvivesSceneChanges) {
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "[AudioManager]");
    EXPECT_EQ(manager->Object().GetScene(), &engine->PersistentScene());
    ASSERT_TRUE(manager->m_musicAS);
    EXPECT_TRUE(manager->m_musicAS->loop);
    EXPECT_FALSE(manager->m_musicAS->IsPlaying());

    // Adding a second manager destroys the whole object it was added to, not just the component,
    // and the first instance stays in place.
    engine::SceneObject& second = SceneNow().CreateObject("another");
    second.AddComponent<AudioManager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(AudioManager::Instance(), manager);
}

TEST_F(AudioManagerTest, AtVolumeZeroNoEffectObjectIsMade) {
    Manager().SetVolume(0);
    Manager().PlaySoundEffect(kA);
    // The delayed form is tried as well, since it would otherwise create its object at once and
    // wait.
    Manager().PlaySoundEffect(kA, 1, 0.5);
    Step();
    EXPECT_EQ(Channels(), 0);
}

TEST_F(AudioManagerTest, AnEffectIsNamedAfterItsPathAndRemovesItselfWhenDone) {
    Manager().PlaySoundEffect(kA, 0.5f);
    ASSERT_EQ(Channels(), 1);
    auto* source = Channel(0)->GetComponent<engine::AudioSource>();
    EXPECT_EQ(Channel(0)->Name(), kA);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    // The tone lasts 0.5 seconds: at 0.45 the channel must still be there, and at 0.55 it must be
    // gone.
    StepSeconds(0.45);
    EXPECT_EQ(Channels(), 1);
    StepSeconds(0.1);
    EXPECT_EQ(Channels(), 0);
}

TEST_F(AudioManagerTest, ADelayedEffectWaitsThenPlaysItsWholeLength) {
    Manager().PlaySoundEffect(kA, 1, 0.5);
    ASSERT_EQ(Channels(), 1);
    // A Ref turns false once its object is destroyed, so it can be tested after the effect ends,
    // where a plain pointer would dangle.
    engine::Ref<engine::AudioSource> source = Channel(0)->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(source->IsPlaying());
    StepSeconds(0.55);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsPlaying());
    // Sound starts at about 0.5 seconds and ends at about 1.0, so by 1.15 the source is gone. Had
    // the delay been counted as part of the clip's length, the check at 0.55 would already fail.
    StepSeconds(0.6);
    EXPECT_FALSE(source);
}

TEST_F(AudioManagerTest, WithoutAdditionASoundStillPlayingIsNotStartedAgain) {
    struct Case {
        bool addition;
        int expected;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.addition);
        // Clears the channels of the previous pass, since a leftover one would be counted in this
        // pass and could block the start when addition is false.
        Manager().StopAll();
        Step();
        Manager().PlaySoundEffect(kA, 1, 0, c.addition);
        // At 0.2 seconds the first 0.5-second tone is still sounding, so the second call gives one
        // channel without addition and two with it.
        StepSeconds(0.2);
        Manager().PlaySoundEffect(kA, 1, 0, c.addition);
        EXPECT_EQ(Channels(), c.expected);
    }
    // Once the first has ended the sound may play again.
    StepSeconds(1);
    Manager().PlaySoundEffect(kA, 1, 0, false);
    EXPECT_EQ(Channels(), 1);
}

TEST_F(AudioManagerTest, StopSoundEffectStopsOnlyTheFirstNonLoopingMatch) {
    for (int i = 0; i < 3; ++i) Manager().PlaySoundEffect(kA);
    ASSERT_EQ(Channels(), 3);
    engine::Ref<engine::SceneObject> looping = Channel(0), second = Channel(1), third = Channel(2);
    looping->GetComponent<engine::AudioSource>()->loop = true;
    // The first child is skipped because it loops, so the second is the one stopped and the third
    // plays on. The text given is only part of the channel's name, "Sound/Effect/a", and still
    // matches.
    Manager().StopSoundEffect("Effect/a");
    Step();
    EXPECT_TRUE(looping) << "a looping source is never stopped";
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
}

TEST_F(AudioManagerTest, PlayMusicTwiceGivesTheSameChannel) {
    const std::string id = Manager().PlayMusic("Sound/Effect/brush");
    EXPECT_EQ(Manager().PlayMusic("Sound/Effect/brush"), id);
    EXPECT_EQ(Channels(), 1);
    EXPECT_EQ(Channel(0)->Name(), "Music_" + id);
    engine::AudioSource* source = Manager().GetMusicByGUID(id);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Manager().GetMusicByPath("Sound/Effect/brush"), source);
    EXPECT_TRUE(source->loop);

    // A channel that was stopped from outside starts again under its identifier.
    StepSeconds(1.2);
    EXPECT_TRUE(source->IsPlaying()) << "a looping channel outlives its clip";
    source->Stop();
    // Stepping shows that a stopped looping channel is kept, not cleaned up. The next call then
    // reuses the same source and applies the new loop setting to it.
    Step(3);
    EXPECT_EQ(Manager().PlayMusic("Sound/Effect/brush", 1, false), id);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->loop);
}

TEST_F(AudioManagerTest, AOneShotChannelLeavesBothMapsAtTheNextFixedStepAfterItEnds) {
    const std::string id = Manager().PlayMusic(kA, 1, false);
    // Held as a Ref because the object is destroyed before the last check reads it.
    engine::Ref<engine::AudioSource> source = Manager().GetMusicByGUID(id);
    ASSERT_TRUE(source);
    while (source->IsPlaying()) {
        EXPECT_EQ(Manager().GetMusicByGUID(id), source.Get());
        Step();
    }
    // Cleanup runs on a fixed step, which need not fall in every frame. The loop ends when the
    // entry disappears or the fixed step count moves on, so it cannot run forever if cleanup
    // fails, and the checks below then report it.
    const uint64_t stoppedAt = engine->Time().fixedStepCount;
    while (engine->Time().fixedStepCount == stoppedAt && Manager().GetMusicByGUID(id) != nullptr) Step();
    EXPECT_EQ(Manager().GetMusicByGUID(id), nullptr);
    EXPECT_EQ(Manager().GetMusicByPath(kA), nullptr);
    Step();
    EXPECT_FALSE(source) << "its object is destroyed";
}

TEST_F(AudioManagerTest, StoppingAChannelByEitherKeyForgetsBoth) {
    const std::string byId = Manager().PlayMusic(kA);
    const std::string byPath = Manager().PlayMusic("Sound/Effect/b");
    Manager().StopMusicByGUID(byId);
    Manager().StopMusicByPath("Sound/Effect/b");
    // Each channel was stopped by a different key, so both maps are empty only if each way of
    // stopping also erases the other map's entry.
    EXPECT_TRUE(Manager().m_musicAudio.empty());
    EXPECT_TRUE(Manager().m_musicPathAudio.empty());
    Step();
    EXPECT_EQ(Channels(), 0);
    // Unknown keys are accepted and do nothing.
    Manager().StopMusicByGUID("no such id");
    Manager().StopMusicByPath("no such path");
    EXPECT_NE(byId, byPath);
}

TEST_F(AudioManagerTest, IdentifiersAreVersionFourGuidsThatRepeatWithTheSeed) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    engine::Random::Seed(7);
    const std::string first = AudioManager::NewGuid(), second = AudioManager::NewGuid();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, second);
    // Seeding again replays the same sequence, so identifiers must draw only on the engine's
    // random source for this to hold.
    engine::Random::Seed(7);
    EXPECT_EQ(AudioManager::NewGuid(), first);
}

TEST_F(AudioManagerTest, PlayBgMusicCarriesOnOrRestarts) {
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa");
    StepSeconds(0.5);
    EXPECT_TRUE(Background().IsPlaying());
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa");
    // The 2-second track is 0.5 seconds in, and a restart would have put the time back to 0.
    EXPECT_NEAR(Background().Time(), 0.5, 1e-6) << "the same track carries on";
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa", false);
    EXPECT_EQ(Background().Time(), 0);
    StepSeconds(0.5);
    Manager().PlayBgMusic("Sound/BgMusic/bgm_ui");
    EXPECT_EQ(Background().Time(), 0) << "another track starts from the beginning";
    EXPECT_EQ(Background().clip->name, "bgm_ui");
    // Five seconds is more than two full lengths of the track.
    StepSeconds(5);
    EXPECT_TRUE(Background().IsPlaying()) << "the background loops";
    Manager().StopBgMusic();
    EXPECT_FALSE(Background().IsPlaying());
}

TEST_F(AudioManagerTest, StopAllEndsEveryChannelAndTheBackgroundOnlyWhenTold) {
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa");
    Manager().PlayMusic("Sound/Effect/brush");
    Manager().PlaySoundEffect(kA, 1, 0.5);
    // The music channel was created first, so index 1 is the delayed effect. It is made inactive
    // to show that StopAll does not pass over inactive children.
    Channel(1)->SetActive(false);
    Manager().StopAll();
    Step();
    // Counts the raw children, so that a destroyed one still attached would fail the check. The
    // background survives this because its source is not on a child.
    EXPECT_EQ(ManagerObject().ChildCount(), 0u) << "inactive ones too";
    EXPECT_TRUE(Manager().m_musicAudio.empty());
    EXPECT_TRUE(Manager().m_musicPathAudio.empty());
    EXPECT_TRUE(Background().IsPlaying());
    Manager().StopAll(true);
    EXPECT_FALSE(Background().IsPlaying());
}

TEST_F(AudioManagerTest, AMissingSoundLogsOnlyWhereTheGameSaysSo) {
    engine::LogCapture log;
    Manager().PlaySoundEffect("Sound/Effect/none");
    EXPECT_EQ(log.Text(), "Sound not found: Sound/Effect/none\n");
    log.Clear();
    EXPECT_EQ(Manager().GetSoundLength("Sound/Effect/none"), 0);
    EXPECT_EQ(log.Text(), "Sound not found: Sound/Effect/none\n");
    log.Clear();
    EXPECT_EQ(Manager().PlayMusic("Sound/Effect/none"), "");
    Manager().PlayBgMusic("Sound/BgMusic/none");
    EXPECT_EQ(log.Lines(), 0) << "music stays silent without a line";
    EXPECT_EQ(Channels(), 0);
    EXPECT_NEAR(Manager().GetSoundLength(kA), 0.5, 1e-3);
}

// Each sound really started writes one debug line with its name and channel and joins the
// run's record; one that does not start (still playing, carried on, missing) writes none.
TEST_F(AudioManagerTest, EachSoundStartedIsLoggedWithItsChannelAndRemembered) {
    // The record is kept by the class, not by one manager, so sounds from earlier tests must be
    // dropped before the exact comparison below.
    AudioManager::ForgetStartedSounds();
    engine::LogCapture log;
    Manager().PlaySoundEffect(kA);
    Manager().PlaySoundEffect("Sound/Effect/b", 1, 0.3);
    const std::string id = Manager().PlayMusic("Sound/Effect/brush");
    Manager().PlayMusic("Sound/Effect/brush");
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa");
    Manager().PlayBgMusic("Sound/BgMusic/bgm_spa");
    // Five of the calls ask for a sound but only three lines appear: the delayed effect has not
    // started, and the repeated music and background calls carry on.
    EXPECT_EQ(log.Text(), "Sound started: \"Sound/Effect/a\" on an effect channel\n"
                          "Sound started: \"Sound/Effect/brush\" on the music channel \"Music_" + id + "\"\n"
                          "Sound started: \"Sound/BgMusic/bgm_spa\" on the background channel\n");
    log.Clear();
    // Just past the 0.3-second delay, so the waiting effect has now started and written its line.
    StepSeconds(0.35);
    EXPECT_EQ(log.Text(), "Sound started: \"Sound/Effect/b\" on an effect channel\n") << "a delayed effect, when it starts";
    EXPECT_EQ(AudioManager::StartedSounds(),
              (std::set<std::string>{kA, "Sound/Effect/b", "Sound/Effect/brush", "Sound/BgMusic/bgm_spa"}));

    // A track or channel asked for and not there is silent, but the run hears of it.
    engine::ContentReport::Reset();
    // The report is emptied before and after, so that only these two requests are in it and
    // neither leaks into a later test.
    Manager().PlayMusic("Sound/Effect/none");
    Manager().PlayBgMusic("Sound/BgMusic/none");
    EXPECT_EQ(engine::ContentReport::FirstMissing(5),
              (std::vector<std::string>{"sound \"Sound/Effect/none\"", "sound \"Sound/BgMusic/none\""}));
    EXPECT_EQ(AudioManager::StartedSounds().count("Sound/Effect/none"), 0u);
    engine::ContentReport::Reset();
}

TEST_F(AudioManagerTest, ASearchPathGoesBeforeEveryPath) {
    Manager().searchPath = "Sound/";
    // The prefix brings its own slash: "Sound/" and "Effect/a" make "Sound/Effect/a".
    Manager().PlaySoundEffect("Effect/a");
    EXPECT_EQ(Channels(), 1);
    EXPECT_NEAR(Manager().GetSoundLength("Effect/b"), 0.5, 1e-3);
}

TEST_F(AudioManagerTest, EffectsFromThePackagedFilesAreFetchedByUrl) {
    Manager().loadPath = AudioManager::LoadPath::ShippedFiles;
    // All four folders point at the tones, so the lookup finds them whichever folder it uses. On
    // this load path the file name carries its extension.
    engine::Platform::Get().Configure({folder.Path(), folder.Path(), folder.Path(), folder.Path()});
    Manager().PlaySoundEffect("Sound/Effect/a.wav", 1, 0, false);
    // The fetch may take several frames, so the test waits for the channel up to a limit of 30
    // steps. Leaving the loop as soon as it appears keeps the short tone from ending before the
    // checks.
    for (int i = 0; i < 30 && Channels() == 0; ++i) Step();
    ASSERT_EQ(Channels(), 1);
    EXPECT_EQ(Channel(0)->Name(), "Sound/Effect/a.wav");

    engine::LogCapture log;
    Manager().PlaySoundEffect("Sound/Effect/none.wav");
    // A failed fetch is also reported only later, so the log is polled in the same way.
    for (int i = 0; i < 30 && !log.Contains("Sound not found: "); ++i) Step();
    EXPECT_TRUE(log.Contains("Sound not found: ")) << log.Text();
}

} // namespace
