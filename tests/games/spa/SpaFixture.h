#pragma once

// The spa over the build's shipped content, played by a scripted finger; what
// is the spa's own is here, the rest is every scene's (SceneFixture.h).
#include "SceneFixture.h"

#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"
#include "games/spa/SpaGame.h"
#include "games/spa/SpaGameUI.h"

namespace salon_test {

class SpaTest : public SceneFixture<SpaGame, SpaGameUI> {
protected:
    SpaTest() : SceneFixture("spa", "spa", 7, "spa_tests") {}

    // Starts the game and opens the spa; the stand-in advert network fills that share of its loads.
    void OpenSpa(double adFill = 0) { Open(adFill); }

    // A step is ticked off when its icon carries the tick (a page left behind hides the icon, tick and all).
    bool Done(const std::string& icon) {
        engine::SceneObject* tick = Find("allchoose/" + icon + "/right");
        return tick != nullptr && tick->ActiveSelf();
    }

    // The sounds of kLoops that are playing now.
    std::vector<std::string> Looping() {
        std::vector<std::string> playing;
        AudioManager* audio = AudioManager::Existing();
        if (audio == nullptr) return playing;
        for (const char* loop : SpaGame::kLoops) {
            for (const auto& [path, source] : audio->m_musicPathAudio) {
                const engine::AudioSource* channel = source.Get();
                const bool named = path.size() >= std::string(loop).size() &&
                                   path.compare(path.size() - std::string(loop).size(), std::string::npos, loop) == 0;
                if (named && channel != nullptr && channel->IsPlaying()) playing.emplace_back(loop);
            }
        }
        return playing;
    }
};

} // namespace salon_test
