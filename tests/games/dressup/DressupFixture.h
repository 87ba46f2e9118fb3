#pragma once

// The dressing room over the build's shipped content, played by a scripted
// finger; what is the dressing room's own is here, the rest is every scene's
// (SceneFixture.h).
#include "SceneFixture.h"

#include "audio/AudioPlayer.h"
#include "games/dressup/DressupGame.h"
#include "games/dressup/DressupUI.h"

namespace salon_test {

class DressupTest : public SceneFixture<DressupGame, DressupUI> {
protected:
    DressupTest() : SceneFixture("dressup", "dressing room", 11, "dressup_tests") {}

    // Starts the game and opens the dressing room. The stand-in advert network
    // fills this share of its loads: none by default, so no advert gets in the way.
    void OpenDressup(double adFill = 0) { Open(adFill); }

    ScrollView* List(const std::string& name) {
        engine::SceneObject* list = InPanel("allscroll/" + name);
        return list != nullptr ? list->GetComponent<ScrollView>() : nullptr;
    }
    // The alpha of the model's head, which every fade takes along.
    float ModelAlpha() { return RendererOf("model/head")->color.a; }
    // The sound effect is playing (sounds from the shipped files start a frame or two after the call).
    static bool Sounding(const std::string& sound) {
        const std::string path = AudioPlayer::EffectPath(sound);
        return AnySoundPlaying(
            [&](const engine::AudioSource& source) { return source.Object().Name().find(path) != std::string::npos; });
    }

    // Taps item n of a list where it shows.
    void TapItem(const std::string& list, int n) { TapOn("allscroll/" + list + "#" + std::to_string(n)); }
    // From dressing to the photo set: the save button, then the 2 s it takes.
    void ToPhotoSet() {
        Wait(DressupUI::kSaveDelay);
        TapButton("SaveBtn");
        Wait(DressupUI::kToBackground + 0.2);
    }
};

} // namespace salon_test
