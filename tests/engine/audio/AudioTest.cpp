/*
 * Plays generated WAV tones through AudioSystem and AudioSource, and checks clip loading, the
 * sharing and dropping of clips, and the life of a playing sound. Files are written to a temporary
 * folder, loaded as SoundClips and given to sources in the fixture's scene. Playing time follows
 * the fixture's steps, so a sound's end can be checked to the frame without waiting for it.
 * AudioSystem is shared by the sources, and its playing count and idle clips are what several
 * tests look at.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include "EngineFixture.h"
#include "HeapInUse.h"
#include "TempFolder.h"
#include "AudioTestSupport.h"

#include <algorithm>
#include <fstream>

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::SoundClip;

class AudioTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;

    // The driver must be chosen before HasDevice asks for the device. A failed assertion here
    // keeps the test body from running without one.
    void SetUp() override {
        salon_test::UseHeadlessAudio();
        ASSERT_TRUE(AudioSystem::HasDevice());
    }

    // Writes the tone and loads it through AudioSystem, which gives back the same clip for a file
    // it still holds. A test that needs several different clips must therefore give each its own
    // name.
    std::shared_ptr<SoundClip> Clip(double seconds, const std::string& name = "tone") {
        const auto file = folder / (name + ".wav");
        salon_test::WriteToneWav(file, seconds);
        return AudioSystem::Get().LoadClip(file);
    }
    // The scene owns the new component; the caller gets a reference that lasts as long as its
    // object. Nothing plays yet, and a null clip is allowed.
    AudioSource& Source(std::shared_ptr<SoundClip> clip, bool loop = false) {
        auto& source = SceneNow().CreateObject("speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }
};

TEST_F(AudioTest, ClipLengthComesFromTheFile) {
    struct Case {
        double seconds;
        int rate;
        int channels;
    };
    // The rates differ so that each case writes its own file, as the name is made from the rate.
    for (const Case c : {Case{0.5, 22050, 1}, Case{1.25, 44100, 2}, Case{0.2, 11025, 1}, Case{3.0, 48000, 1}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.rate));
        const auto file = folder / ("clip" + std::to_string(c.rate) + ".wav");
        salon_test::WriteToneWav(file, c.seconds, c.rate, c.channels);
        auto clip = SoundClip::Load(file);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
        EXPECT_EQ(clip->name, file.stem().string());
    }
}

TEST_F(AudioTest, UnreadableFilesGiveNoClipAndOneLine) {
    // The temporary stream closes at the end of this statement, so the junk is on disk before it
    // is loaded.
    std::ofstream(folder / "junk.wav") << "not a sound";
    for (const char* name : {"missing.wav", "junk.wav"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(AudioSystem::Get().LoadClip(folder / name));
        EXPECT_EQ(log.Lines(), 1);
        EXPECT_TRUE(log.Contains(name));
    }
}

TEST_F(AudioTest, TheSameFileGivesTheSameClip) {
    auto first = Clip(0.3);
    ASSERT_TRUE(first);
    EXPECT_EQ(AudioSystem::Get().LoadClip(first->File()), first);
}

TEST_F(AudioTest, AClipHoldsItsSamplesInTheDeviceFormatAndNothingMore) {
    const AudioSystem::Format device = AudioSystem::DeviceFormat();
    // Stops the test here, because the frame size is a divisor below.
    ASSERT_GT(device.frameBytes, 0);
    struct Case {
        double seconds;
        int rate;
        int channels;
    };
    // Resampled down and up, narrowed to mono, and already in the device's format.
    for (const Case c : {Case{2.0, 44100, 2}, Case{1.5, 11025, 1}, Case{1.0, 48000, 2},
                         Case{1.0, device.frequency, device.channels}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const auto file = folder / ("held" + std::to_string(c.rate) + "-" + std::to_string(c.channels) + ".wav");
        salon_test::WriteToneWav(file, c.seconds, c.rate, c.channels);
        const size_t before = salon_test::HeapInUse();
        // Loaded directly, not through AudioSystem, so that the heap growth measured around it
        // belongs to this one clip.
        auto clip = SoundClip::Load(file);
        const size_t grown = salon_test::HeapInUse() - before;
        ASSERT_TRUE(clip);
        // Every frame of the file is there, the end included: the resampler may round by a few frames
        // (7 from 48 kHz to 22 kHz, a third of a millisecond), where a lost tail is a whole piece.
        const double frames = static_cast<double>(clip->Bytes()) / device.frameBytes;
        EXPECT_EQ(clip->Bytes() % static_cast<size_t>(device.frameBytes), 0u);
        EXPECT_NEAR(frames, c.seconds * device.frequency, 8);
        // The 64 KiB leave room for small allocations but not for a kept buffer: the samples of
        // the 44100 Hz stereo file alone take 2 * 44100 * 4 = 352,800 bytes.
        EXPECT_LE(grown, clip->Bytes() + 64 * 1024) << "the clip keeps a conversion buffer bigger than its sound";
    }
}

TEST_F(AudioTest, ClipsNobodyHoldsStayOnlyWithinTheIdleBudget) {
    AudioSystem& audio = AudioSystem::Get();
    auto first = Clip(0.5, "first");
    auto second = Clip(0.5, "second");
    auto third = Clip(0.5, "third");
    ASSERT_TRUE(first && second && third);
    // Room for one idle clip of this size, not two.
    audio.SetIdleBudget(first->Bytes() + first->Bytes() / 2);
    // Saved now, because first is let go of before the size is compared.
    const size_t clipBytes = first->Bytes();
    // Weak pointers show whether a clip is still alive without holding it, which would keep it out
    // of the idle ones.
    const std::weak_ptr<SoundClip> firstKept = first, secondKept = second, thirdKept = third;
    // Asked for again, the first is the most recent: the second leaves when let go of, not it.
    EXPECT_EQ(audio.LoadClip(first->File()), first);
    first.reset();
    second.reset();
    // Two idle clips are over the budget of one and a half, and the frame step drops the one asked
    // for longest ago.
    Step();
    ASSERT_FALSE(firstKept.expired());
    EXPECT_TRUE(secondKept.expired());
    EXPECT_EQ(audio.IdleBytes(), clipBytes);
    // The pointers made in this line are gone when it ends, so first is idle again and leaves as
    // soon as the budget falls to 0, before any further step.
    EXPECT_EQ(audio.LoadClip(folder / "first.wav"), firstKept.lock()) << "a kept clip is not decoded again";
    // Held, a clip stays whatever the budget; let go of, it leaves at the next frame, with no load to wait for.
    audio.SetIdleBudget(0);
    EXPECT_TRUE(firstKept.expired());
    EXPECT_FALSE(thirdKept.expired());
    third.reset();
    Step();
    EXPECT_TRUE(thirdKept.expired());
    EXPECT_EQ(audio.IdleBytes(), 0u);
}

TEST_F(AudioTest, AOneShotEndsAfterItsLength) {
    AudioSource& source = Source(Clip(0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 0.45 s is still inside the half second; the next step goes to 0.55 s, past the end.
    StepSeconds(0.45);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.45, 1e-6);
    StepSeconds(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioTest, ALoopingSourceKeepsPlayingAndWrapsItsTime) {
    AudioSource& source = Source(Clip(0.5), true);
    source.Play();
    StepSeconds(2.25);
    EXPECT_TRUE(source.IsPlaying());
    // 2.25 s are four whole rounds of 0.5 s and 0.25 s of the fifth.
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
}

TEST_F(AudioTest, PlayingAgainStartsFromTheBeginning) {
    AudioSource& source = Source(Clip(0.5));
    source.Play();
    StepSeconds(0.3);
    source.Play();
    EXPECT_EQ(source.Time(), 0);
    // 0.7 s after the first Play but only 0.4 s after the second, so the sound is still on only if
    // the restart counted.
    StepSeconds(0.4);
    EXPECT_TRUE(source.IsPlaying()) << "the restart gets the whole length again";
}

TEST_F(AudioTest, StopDisableAndDestroyEndPlaying) {
    auto clip = Clip(1.0);
    AudioSource& stopped = Source(clip, true);
    AudioSource& disabled = Source(clip, true);
    AudioSource& destroyed = Source(clip, true);
    // All three loop, so none can end by itself and hide a Stop that did nothing.
    for (AudioSource* s : {&stopped, &disabled, &destroyed}) s->Play();
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 3);
    stopped.Stop();
    disabled.Object().SetActive(false);
    // The reference is dead after this line, so the destroyed source is checked only through the
    // playing count.
    engine::DestroyNow(&destroyed.Object());
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(disabled.IsPlaying());
    Step();
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioTest, ManySourcesPlayAtOnce) {
    // More than the mixer's first channels: it must grow, not drop sounds.
    auto clip = Clip(0.4);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        // Keeping the address relies on components staying where they are while more objects are
        // added.
        sources.push_back(&Source(clip));
        sources.back()->Play();
    }
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 40);
    StepSeconds(0.2);
    for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());
    StepSeconds(0.3);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioTest, PlayNeedsAClipAndAnActiveSource) {
    AudioSource& empty = Source(nullptr);
    AudioSource& hidden = Source(Clip(0.5));
    hidden.Object().SetActive(false);
    // Opened after the sources are set up, so the two lines counted are those of the two refused
    // Play calls.
    engine::LogCapture log;
    empty.Play();
    hidden.Play();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_EQ(log.Lines(), 2);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenFirstEnabled) {
    auto clip = Clip(0.5);
    // Built outside the scene so that the clip and the flag are set before the object is first
    // enabled there.
    auto object = engine::SceneObject::Create("awake");
    auto& source = object->AddComponent<AudioSource>();
    source.clip = clip;
    source.playOnAwake = true;
    // Only the owning pointer moves, so source still refers to the same component.
    SceneNow().Add(std::move(object));
    Step();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    AudioSource& source = Source(Clip(0.5));
    // -1 becomes 0, 0.25 stays and 7 becomes 1. With 7 last, the shared AudioSystem is left at
    // full volume.
    for (float v : {-1.0f, 0.25f, 7.0f}) {
        source.SetVolume(v);
        AudioSystem::Get().SetVolume(v);
        const float expected = std::clamp(v, 0.0f, 1.0f);
        EXPECT_EQ(source.Volume(), expected);
        EXPECT_EQ(AudioSystem::Get().Volume(), expected);
    }
}

} // namespace
