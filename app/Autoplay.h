#pragma once

#include "engine/core/Math.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ScriptedInput;
class SceneObject;
} // namespace engine

namespace salon {

// Writes what the screen shows now to path as a PNG, making its folder; false (logged) when it cannot.
bool WriteScreenshot(const std::filesystem::path& path);

// Where a finger would go on the screen to touch something, and what it is.
struct ScreenTarget {
    engine::SceneObject* object = nullptr;
    engine::Vec2 centre;
};
// The button named `name` that a finger at its centre would press, if any.
ScreenTarget FindButtonOnTop(engine::Engine& engine, const std::string& name);
// A picture of the play area by its name path ("allchoose/comb"), or a list's item ("choose/hood#2"),
// at the point of the screen where it shows, "@dx,dy" pixels off; nothing when it is hidden or off the screen.
ScreenTarget FindInPlay(engine::Engine& engine, const std::string& place);

// One thing the scripted child does. Buttons are found by object name among
// what is on screen and pressed at their centre; nothing else of the game is
// touched. A step that cannot be done in its time leaves the player stuck.
struct AutoplayStep {
    enum class Kind {
        Tap,         // press the button named `target` once it is on top at its centre
        TapIfShown,  // the same, when it shows up within `seconds`; otherwise go on
        Shot,        // a screenshot named `target`.png
        Wait,        // let `seconds` of game time pass
        WaitFor,     // wait until the button named `target` is on screen
        OtherLanguage,  // open the chooser at `target` and tap a language other than the current one
        FirstLanguage,  // open the chooser at `target` and tap the language the run began in
        Drag,        // press on `target` (a button, a list item "list#n" or a picture in the play area),
                     // move the finger over each of `path` in turn, hold `seconds` there and let go
        Finish,      // the whole game has been played: the run ends here, reaching its goal
        WaitForPhotos, // wait until the album on screen shows every photo it is still reading, big view too (real time)
        HintShot,    // touch nothing until the idle hand shows the next move, then a screenshot named `target`.png
    };
    Kind kind;
    std::string target;
    double seconds = 0;
    std::string shotBefore; // TapIfShown: the screenshot taken when it shows up, before the tap; Drag: before the release
    std::vector<std::string> path; // Drag: what the finger passes over, in order
    // The visits of its scene (1 = the first time the scene comes on screen in
    // this launch) on which the step is done; lastVisit 0: every visit from firstVisit.
    int firstVisit = 1;
    int lastVisit = 0;
    // TapIfShown: the steps after it that need what the tap opens, passed over when it does not show.
    int needTheTap = 0;

    static AutoplayStep Tap(std::string name) { return {Kind::Tap, std::move(name)}; }
    static AutoplayStep TapIfShown(std::string name, double within, std::string shot = {}) {
        return {Kind::TapIfShown, std::move(name), within, std::move(shot)};
    }
    // The same, and when it does not show the next `needing` steps, which need what the tap opens, are passed over.
    static AutoplayStep TapIfShownThen(std::string name, double within, int needing) {
        AutoplayStep step = TapIfShown(std::move(name), within);
        step.needTheTap = needing;
        return step;
    }
    static AutoplayStep Shot(std::string name) { return {Kind::Shot, std::move(name)}; }
    static AutoplayStep Wait(double seconds) { return {Kind::Wait, {}, seconds}; }
    static AutoplayStep WaitFor(std::string name) { return {Kind::WaitFor, std::move(name)}; }
    static AutoplayStep OtherLanguage(std::string chooser) { return {Kind::OtherLanguage, std::move(chooser)}; }
    static AutoplayStep FirstLanguage(std::string chooser) { return {Kind::FirstLanguage, std::move(chooser)}; }
    static AutoplayStep Drag(std::string from, std::vector<std::string> over, double hold = 0) {
        return {Kind::Drag, std::move(from), hold, {}, std::move(over)};
    }
    // A drag that takes the screenshot `shot` while the finger rests at the end, before it lets go.
    static AutoplayStep Finish() { return {Kind::Finish}; }
    static AutoplayStep WaitForPhotos() { return {Kind::WaitForPhotos}; }
    static AutoplayStep HintShot(std::string name) { return {Kind::HintShot, std::move(name)}; }
    static AutoplayStep DragShot(std::string from, std::vector<std::string> over, std::string shot) {
        return {Kind::Drag, std::move(from), 0, std::move(shot), std::move(over)};
    }

    bool DoneOnVisit(int visit) const { return visit >= firstVisit && (lastVisit == 0 || visit <= lastVisit); }

    std::string Describe() const;
};

// The sounds a whole run must start, each at least once: one path, or a few of which the game
// picks one at random (any one will do).
std::vector<std::vector<std::string>> SoundsAWholeRunStarts();
// Those of them not among `started`, each named ("a or b" for a pick), in order.
std::vector<std::string> UnheardSounds(const std::set<std::string>& started);

// The steps for each game scene the player can play, in order.
using AutoplayTable = std::map<std::string, std::vector<AutoplayStep>>;
AutoplayTable GameAutoplayTable();

// The built-in player of --autoplay: a child who looks at the screen, waits
// for the game scene to settle and works through that scene's steps with
// scripted touches. Update runs once after every frame.
class AutoplayPlayer {
public:
    enum class State {
        Playing,
        Relaunch,   // the very first game went to a scene the player cannot play yet: start the app again
        Done,       // the whole game was played
        Unplayable, // the game went on to a scene the player cannot play yet
        Stuck,      // a step could not be done
        ContentMissing, // the game was played, but its content lacked pictures, templates, sounds or texts it asked for
        Unheard,        // the game was played, but it never started some sound it makes when played
        ContentDamaged, // the content is damaged: the player saw where the game went instead, and stopped there
    };

    AutoplayPlayer(engine::Engine& engine, AutoplayTable table, std::filesystem::path screenshots,
                   bool relaunched = false);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    State Update();
    // How many missing names the end message lists before "and n more".
    static constexpr size_t kMissingNamed = 5;
    // What happened, in one line, once the state is no longer Playing.
    const std::string& Message() const { return message; }
    // Every step of the scene being played is done and its touches are over.
    bool StepsDone() const;
    // The screenshots written so far, by file name.
    const std::vector<std::string>& Screenshots() const { return written; }
    // The game scene now on screen, or "" during a load or before the first one.
    std::string SceneOnScreen() const;
    // True when the last Update wrote a screenshot (its frame's time is the player's, not the game's).
    bool ShotThisFrame() const { return shotThisFrame; }
    // The step being played, in a few words, for the log.
    std::string WhatItDoes() const;

    // Longest wait for any one step, in seconds of game time.
    static constexpr double kStepTimeout = 30;
    // Frames a scene must have stayed on screen before the game counts as settled on it.
    static constexpr int kSettleFrames = 30;
    // Frames a button must have been on screen before the child reacts to it:
    // pages that pop up are still settling in their first frames.
    static constexpr int kReactionFrames = 12;

private:
    using Target = ScreenTarget;
    Target FindOnTop(const std::string& name) const { return FindButtonOnTop(engine, name); }
    // FindOnTop, once the button has stayed on screen for kReactionFrames checks in a row.
    Target Noticed(const std::string& name);
    Target FindInPlay(const std::string& place) const { return salon::FindInPlay(engine, place); }
    bool DoDrag(const AutoplayStep& step);
    bool DoStep(const AutoplayStep& step, double elapsed);
    bool TapLanguage(const std::string& chooser, const std::string& language, double elapsed);
    bool TakeShot(const std::string& name);
    // The faults of the screen's layout at a milestone (see LayoutFaults), and a frame later
    // those still there, logged once each.
    void CheckLayout(const std::string& shot);
    void ConfirmLayout();
    State Fail(std::string why);
    // One frame of the run: the scene that came on screen, an advert in the way, a touch
    // settling, or the next step.
    State Play();
    // A scene came on screen: its steps begin; false when it has none, which ends the run.
    bool EnterScene(const std::string& onScreen, double now);
    // Taps an advert's close button that has been on top for kReactionFrames; true when it did.
    bool CloseAdvertInTheWay(double now);
    // True while a touch is still going on or its answer settles.
    bool Settling(double now);
    // The scene's next step of this visit, or its end.
    State PlayStep(double now);
    // Once damaged content has shown: waits for the scene the game settles on and ends the run there.
    State WatchTheAnswer(const std::string& onScreen, double now);
    // At the end of a run: what the content lacked, which fails a run that otherwise reached its goal.
    void JudgeContent();

    engine::Engine& engine;
    AutoplayTable table;
    std::filesystem::path screenshots;
    bool relaunched;
    std::shared_ptr<engine::ScriptedInput> input;

    std::set<std::string> layoutFaults; // logged already
    std::string layoutShot;              // the milestone whose faults wait to be seen again
    std::vector<std::string> layoutSeen;
    std::string scene;           // the scene whose steps run
    std::vector<std::string> played;
    std::map<std::string, int> visits; // how often each scene came on screen in this launch
    bool shotThisFrame = false;
    size_t stepIndex = 0;
    double stepStart = 0;        // game time the current step began
    int subStep = 0;             // progress inside a step of several taps
    int passOver = 0;            // steps to pass over after this one (TapIfShownThen, when nothing showed)
    std::chrono::steady_clock::time_point wallStart{}; // a step timed in real time: when it began
    int settleFrames = 0;        // frames the pointer stays idle after a tap
    std::string watched;         // the button being looked at, and for how many frames it has been seen
    int seenFrames = 0;
    int advertFrames = 0; // checks in a row an advert's close button has been on top
    std::string startLanguage;
    // Damaged content seen: since when, and the scene on screen since, for how many frames.
    bool damageSeen = false;
    double damageSince = 0;
    std::string answer;
    int answerFrames = 0;
    State state = State::Playing;
    std::string message;
    std::vector<std::string> written;
};

} // namespace salon
