#pragma once

#include <functional>

namespace engine {

// The program's frame loop. Natively it is a loop on the calling thread; in
// the browser it is the browser's own (a frame per display frame), and the
// call that starts it from main never returns there: main's locals are gone,
// so whatever the frames use must live on the heap.
class FrameLoop {
public:
    // Calls frame once a frame until it returns false, then finished, whose
    // value is the program's exit status. Paced frames come every 1/60 s (the
    // display's pace in the browser); unpaced ones as fast as they can (in the
    // browser, as many as fit in one display frame). Natively returns the
    // status; in the browser, the page gets it when the program ends. Called
    // again inside finished, it runs a second loop in the same way.
    static int Run(std::function<bool()> frame, bool paced, std::function<int()> finished);
};

} // namespace engine
