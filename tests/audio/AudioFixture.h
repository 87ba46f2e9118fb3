/*
 * Gives audio tests a headless engine whose clips are generated tones of known length. SetUp
 * writes the tones into a temporary folder and only then points the audio manager at a store over
 * that folder. The helpers reach into the manager's scene object, where each playing channel is a
 * child, so tests can count and inspect channels directly.
 */
#pragma once

#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "localization/LanguageManager.h"

#include "AudioTestSupport.h"
#include "EngineFixture.h"
#include "TempFolder.h"

#include <string>

namespace salon_test {

// An engine (with its own audio singletons), and a store of short tones under
// the game's sound folders.
class AudioGameTest : public EngineTest {
protected:
    // Must stay declared before the store, which is built from its path.
    test::TempFolder folder;
    engine::ResourceStore store{folder.Path()};
    engine::ResourceStore languages{SALON_RESOURCES_SOURCE};

    void SetUp() override {
        UseHeadlessAudio();
        ASSERT_TRUE(engine::AudioSystem::HasDevice());
        for (const char* effect : {"a", "b", "button", "wrong", "brush"}) Sound(std::string("Effect/") + effect, 0.5);
        Sound("BgMusic/bgm_spa", 2.0);
        Sound("BgMusic/bgm_ui", 2.0);
        Sound("Voice/English/hi", 0.5);
        Sound("Voice/Chinese/hi", 0.5);
        Sound("Voice/Japanese/hi", 0.5);
        AudioManager::Configure(&store);
        LanguageManager::Configure(&languages, "English");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The manager holds a pointer to this fixture's store, so it is cleared before the store
        // is destroyed.
        AudioManager::Configure(nullptr);
    }

    void Sound(const std::string& path, double seconds) { WriteToneWav(folder / ("Sound/" + path + ".wav"), seconds); }
    AudioManager& Manager() { return *AudioManager::Instance(); }
    engine::SceneObject& ManagerObject() { return Manager().Object(); }
    // The manager's live children (destroyed ones leave at the end of their frame).
    int Channels() {
        int count = 0;
        for (size_t i = 0; i < ManagerObject().ChildCount(); ++i) {
            if (!ManagerObject().Child(i)->IsDestroyed()) ++count;
        }
        return count;
    }
    // Indexes the raw child list, which still includes destroyed children until their frame ends,
    // unlike the count above.
    engine::SceneObject* Channel(size_t index) { return ManagerObject().Child(index); }
    engine::AudioSource& Background() { return *Manager().m_musicAS.Get(); }
};

} // namespace salon_test
