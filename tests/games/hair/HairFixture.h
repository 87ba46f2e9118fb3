#pragma once

// The hair salon over the build's shipped content, played by a scripted
// finger; what is the salon's own is here, the rest is every scene's
// (SceneFixture.h).
#include "SceneFixture.h"

#include "engine/interaction/SpriteDrag.h"
#include "engine/ui/EventSystem.h"
#include "games/hair/CutGame.h"
#include "games/hair/CutGameUI.h"
#include "games/hair/HairCollider.h"

namespace salon_test {

class HairTest : public SceneFixture<CutGame, CutGameUI> {
protected:
    HairTest() : SceneFixture("cutgame", "hair salon", 7, "hair_tests") {}

    // Starts the game and opens the hair salon; the stand-in advert network fills that share of its loads, none by default.
    void OpenSalon(double adFill = 0) { Open(adFill); }

    HairCollider& Strand(const std::string& path) {
        engine::SceneObject* object = Find("model/" + path);
        HairCollider* collider = object != nullptr ? object->GetComponent<HairCollider>() : nullptr;
        if (collider == nullptr) ADD_FAILURE() << "no strand \"" << path << "\"";
        return *collider;
    }
    engine::Color ColourOf(const std::string& path) {
        const engine::SpriteRenderer* renderer = RendererOf(path);
        return renderer != nullptr ? renderer->color : engine::Color{};
    }
    bool TouchesOn() {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
        return events != nullptr && events->Enabled();
    }

    // A list item tapped where it shows.
    void TapItem(const std::string& list, int item) { TapOn("allScroll/" + list + "#" + std::to_string(item)); }
    // A tool from the strip onto a place, let go there, and its work waited out.
    void UseTool(const std::string& icon, const std::string& place) {
        Press("Content/" + icon);
        Over({place});
        Release();
        demo.Step(2.2);
    }
    void Settle(double seconds = 1.2) { demo.Step(seconds); }
};

} // namespace salon_test
