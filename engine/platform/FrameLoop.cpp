/*
 * Runs frames until one returns false. Pacing counts from each frame's start: a 10 ms frame sleeps
 * about 6.7 ms, an overlong one not at all.
 */
#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {

int FrameLoop::Run(std::function<bool()> frame, bool paced, std::function<int()> finished) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::duration<double>(1.0 / 60);
    for (;;) {
        const auto start = Clock::now();
        if (!frame()) break;
        if (paced) std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(kFrame));
    }
    return finished();
}

} // namespace engine
