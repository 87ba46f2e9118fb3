#pragma once

// The makeup table over the build's shipped content, played by a scripted
// finger; what is the makeup table's own is here, the rest is every scene's
// (SceneFixture.h).
#include "SceneFixture.h"

#include "engine/adnetwork/AdPage.h"
#include "engine/audio/SoundClip.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Platform.h"
#include "games/makeup/MakeupCollider.h"
#include "games/makeup/MakeupGame.h"
#include "games/makeup/MakeupUI.h"
#include "games/makeup/ScribblePeopleTest.h"
#include "model/ModelDress.h"
#include "games/spa/SpaGame.h"

namespace salon_test {

class MakeupTest : public SceneFixture<MakeupGame, MakeupUI> {
protected:
    MakeupTest() : SceneFixture("makeup", "makeup table", 7, "makeup_tests") {}

    // Starts the game, passing through the spa as the game's own order does, and opens the makeup table;
    // the stand-in advert network fills that share of its loads, none by default.
    void OpenMakeup(double adFill = 0) {
        Launch(adFill);
        if (HasFatalFailure()) return;
        EnterUntilUp<SpaGame>("spa", "spa");
        EnterMakeup();
        diamondsBefore = Diamonds();
    }
    void EnterMakeup() { Enter("makeup"); }

    ModelDress* Model() { return Game()->model.Get(); }
    engine::BrushPainter* Painter(const std::string& area, const std::string& side) {
        engine::SceneObject* canvas = Find("alldraw/" + area + "/" + side + "/canvas");
        return canvas != nullptr ? canvas->GetComponent<engine::BrushPainter>() : nullptr;
    }
    // The name of the paint the side's painter lays down.
    std::string PaintOf(const std::string& area, const std::string& side = "1") {
        engine::BrushPainter* painter = Painter(area, side);
        return painter != nullptr && painter->sourceTexture ? painter->sourceTexture->Name() : std::string();
    }
    // Whether any of the side's canvas shows paint.
    bool Painted(const std::string& area, const std::string& side) {
        engine::BrushPainter* painter = Painter(area, side);
        if (painter == nullptr || !painter->Canvas()) return false;
        for (int y = 0; y < painter->Canvas()->Height(); ++y)
            for (int x = 0; x < painter->Canvas()->Width(); ++x)
                if (painter->CoverageAt(x, y) > 0) return true;
        return false;
    }
    // The drivers that paint under the finger now.
    int DriversOn() {
        int on = 0;
        if (MakeupGame* game = Game()) {
            std::vector<ScribblePeopleTest*> drivers;
            game->Object().GetComponentsInChildren(drivers);
            for (const ScribblePeopleTest* driver : drivers)
                if (driver->Enabled()) ++on;
        }
        return on;
    }
    // Whether a sound whose name starts with `prefix` plays now.
    static bool Playing(const std::string& prefix) {
        return AnySoundPlaying([&](const engine::AudioSource& source) {
            return source.clip && source.clip->name.find(prefix) != std::string::npos;
        });
    }
    // One of the five dabs that a finished stroke plays.
    bool DabHeard() {
        for (int i = 1; i <= 5; ++i)
            if (Playing("Effect/make" + std::to_string(i))) return true;
        return false;
    }
    // How many copies of a particle template are on screen.
    int Clones(const std::string& rootName) {
        int count = 0;
        engine::Scene& scene = demo.engine.ActiveScene();
        for (size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.Root(i)->Name() == rootName && !scene.Root(i)->IsDestroyed()) ++count;
        return count;
    }

    // Presses a panel control where it shows, as a child's tap.
    void TapPanel(const std::string& place) {
        Tap(At(place));
        demo.Step(1.3);
    }
    // Turns the pages with the arrows, closing an advert that comes on the way as a grown-up would.
    void TurnTo(int page) {
        for (int tries = 0; tries < 12 && Panel()->cStep != page; ++tries) {
            TapPanel(Panel()->cStep < page ? "rightBtn" : "leftBtn");
            for (int i = 0; i < 100 && demo.engine.FindObject(engine::AdObjects::kPage) != nullptr; ++i) {
                engine::SceneObject* close = demo.engine.FindObject(engine::AdObjects::kCloseButton);
                if (close != nullptr && close->ActiveInHierarchy())
                    if (auto* button = close->GetComponent<engine::ui::Button>()) button->onClick.Invoke();
                demo.Step(0.1);
            }
        }
        ASSERT_EQ(Panel()->cStep, page);
    }
    // Takes the tool from its page and strokes it over the places, then lets go.
    void Stroke(int page, const std::string& tool, const std::vector<std::string>& places) {
        TurnTo(page);
        Press("page" + std::to_string(page) + "/tools/" + tool);
        Over(places);
        Release();
    }
    // Where the finger goes so that the tool's tip, up and left of it, passes over the side.
    static std::string Side(const std::string& area, const std::string& side, int up = 0) {
        return "alldraw/" + area + "/" + side + "@65," + std::to_string(up - 65);
    }
    // Below her face on the right: the tip passes over nothing to paint, and on the way
    // up to a side it passes no other side.
    static std::string Air() { return "bg@150,-250"; }
};

} // namespace salon_test
