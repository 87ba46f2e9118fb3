// The browser's frame loop: one call a display frame (requestAnimationFrame).
// What a frame leaves of its time goes to the workers' jobs.
#include "engine/platform/FrameLoop.h"
#include "engine/platform/web/WebWorkers.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    bool paced = true;
    std::function<int()> finished;
};

std::unique_ptr<Loop>& Current() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

EM_JS(void, salon_program_ended, (int status), {
    Module.salonExitStatus = status;
    if (Module.onSalonExit) Module.onSalonExit(status);
});

// When the first frame was done, in ms since the page began to load: one of
// the page's figures (the browser tests print it).
EM_JS(void, salon_frame_done, (), {
    if (Module.salonFirstFrameMs === undefined) Module.salonFirstFrameMs = performance.now();
});

constexpr double kDisplayFrameMs = 1000.0 / 60;
// Unpaced frames run back to back for this long in one display frame.
constexpr double kUnpacedMs = 12.0;
// The workers get the rest of the display frame, but never less than this.
constexpr double kWorkersLeastMs = 2.0;

void OneDisplayFrame() {
    Loop* loop = Current().get();
    const double start = emscripten_get_now();
    bool going = loop->frame();
    salon_frame_done();
    while (going && !loop->paced && emscripten_get_now() - start < kUnpacedMs) going = loop->frame();
    if (going) {
        const double left = kDisplayFrameMs - 2.0 - (emscripten_get_now() - start);
        RunWorkersFor((left > kWorkersLeastMs ? left : kWorkersLeastMs) / 1000.0);
        return;
    }
    emscripten_cancel_main_loop();
    std::unique_ptr<Loop> ended = std::move(Current());
    const int status = ended->finished();
    // A finished that started another loop leaves the program running.
    if (Current() == nullptr) salon_program_ended(status);
}

} // namespace

int FrameLoop::Run(std::function<bool()> frame, bool paced, std::function<int()> finished) {
    static bool started = false;
    const bool fromMain = !started;
    started = true;
    Current() = std::make_unique<Loop>(Loop{std::move(frame), paced, std::move(finished)});
    // From main the call unwinds main's stack and never returns; from inside a
    // frame it returns, and the new loop starts with the next display frame.
    emscripten_set_main_loop(&OneDisplayFrame, 0, fromMain ? 1 : 0);
    return 0;
}

} // namespace engine
