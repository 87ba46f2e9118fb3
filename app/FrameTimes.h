#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace salon {

// The work each frame did, per scene and for the whole run: from the loop's
// start to just before the present and the sleep (a wait for work off the
// frame not counted), with the present apart. Sleeping and waking are the
// machine's, not the game's, so they are left out.
class FrameTimes {
public:
    // The budget of one frame at 60 a second.
    static constexpr double kBudgetMs = 1000.0 / 60;

    struct Figures {
        size_t frames = 0;
        double median = 0, p99 = 0, max = 0; // milliseconds
        size_t overBudget = 0;               // frames above kBudgetMs
    };

    // One frame of `scene`; true when it is the scene's slowest so far.
    bool Add(const std::string& scene, double workMs, double presentMs);
    // What the scene's slowest frame was doing, for the log.
    void NoteSlowest(const std::string& scene, std::string what) { slowestWhat[scene] = std::move(what); }
    // A frame left out (one that wrote a screenshot, which is the player's work, not the game's).
    void LeaveOut() { ++leftOut; }
    // Resized copies a frame made: many over a run would say the copies push each other out.
    void CountCopies(int copies) { copiesMade += static_cast<size_t>(copies > 0 ? copies : 0); }

    Figures Work(const std::string& scene) const { return Of(work, scene); }
    Figures Present(const std::string& scene) const { return Of(present, scene); }
    Figures WholeWork() const { return Whole(work); }
    Figures WholePresent() const { return Whole(present); }
    // One line for each scene, in the order they first came, and one for the whole run last.
    std::vector<std::string> Lines() const;

private:
    using Samples = std::map<std::string, std::vector<float>>;
    static Figures Of(const Samples& samples, const std::string& scene);
    static Figures Whole(const Samples& samples);
    static Figures Summarise(std::vector<float> values);

    Samples work, present;
    std::vector<std::string> order;
    std::map<std::string, std::string> slowestWhat;
    size_t leftOut = 0;
    size_t copiesMade = 0;
};

} // namespace salon
