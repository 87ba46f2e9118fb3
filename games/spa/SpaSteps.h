#pragma once

#include "engine/core/Handle.h"

#include <array>

namespace engine {
class SpriteDrag;
} // namespace engine

class SpaGame;

// One care step of the spa as a row: the tool and its icon, what sounds and
// shows while it is held, what "done" asks of the cleaning targets, and what
// the step pays, shows and opens once it is done. The play root's drag
// handlers read the row; what no row can say is a named function it points to.
struct SpaStep {
    using Special = void (SpaGame::*)();
    // A target under "clean" and what done asks of it: treated by the tool, or rinsed off again.
    struct Target {
        const char* path = nullptr;
        bool treated = true;
    };
    enum class Done {
        Always,      // the release completes the step
        WhenTargets, // the release completes it once every target is as asked
        ByTimer,     // only its timer completes it (started by `onBegin`)
    };

    const char* tool; // "allFun/<tool>"; its shelf icon, if any, is "allchoose/<tool>"
    engine::Ref<engine::SpriteDrag> SpaGame::*drag; // the field that holds the tool
    const char* touch = nullptr; // the icon's touch below "allchoose"; nullptr: taken from a list, no icon
    const char* aim = "head";    // the part of her, below "model", the hand carries the tool to

    // While the tool is held
    const char* loop = nullptr;  // looped while held, stopped on release
    bool pulls = false;          // she pulls a face while it is held (Changefacial(2))
    const char* shows = nullptr; // the tool's child shown while held and hidden on release
    bool foams = false;          // it leaves foam where it goes over her hair (GenerateBubble)
    Special onBegin = nullptr;

    // On release
    bool lingers = false;       // release only stops the loop: the icon stays away, the part on, the timer runs
    const char* puts = nullptr; // what it leaves on her: that object under "clean" is shown
    Special onRelease = nullptr;

    // What done means
    Done done = Done::Always;
    std::array<Target, 2> targets{};

    // Once done
    const char* sound = nullptr;
    int pays = 0; // diamonds
    Special onDone = nullptr;
    bool pleased = false;    // Changefacial(1)
    bool clears = false;     // the targets are hidden
    bool celebrates = false; // the celebration particle
    bool finishes = true;    // FinishStep: the icon is ticked and sinks
    const char* opens = nullptr; // the step whose icon's touch is switched on
    const char* next = nullptr;  // the step presented (ShowCstep)
    double nextAfter = 0;        // seconds until it is

    // Half a second after FinishStep
    bool turnsPage = false;
    std::array<const char*, 3> hidesIcons{}; // the icons of these steps are hidden
};
