// The worker of the browser build, where the page has no threads: jobs wait in
// the same queue and run on the main thread, between frames (FrameLoop hands
// them the time a frame leaves) or when the engine waits for them; their
// reports still come in RunReports, in order, as the threaded worker's do.
#include "engine/platform/Worker.h"
#include "engine/platform/web/WebWorkers.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::vector<Worker*>& Workers() {
    static std::vector<Worker*> workers;
    return workers;
}

} // namespace

Worker::~Worker() { Stop(Queued::Finish); }

void Worker::Post(std::function<void()> work, std::function<void()> report) {
    if (stopping) return;
    if (std::find(Workers().begin(), Workers().end(), this) == Workers().end()) {
        Workers().push_back(this);
    }
    queued.push_back({std::move(work), std::move(report)});
}

void Worker::Run() {
    if (queued.empty()) return;
    Job job = std::move(queued.front());
    queued.pop_front();
    busy = true;
    if (job.work) job.work();
    job.work = nullptr;
    busy = false;
    if (job.report) finished.push_back(std::move(job.report));
}

void Worker::RunReports() {
    std::vector<std::function<void()>> ready;
    ready.swap(finished);
    for (auto& report : ready) report();
}

bool Worker::Wait(double maxSeconds) {
    const double until = emscripten_get_now() + std::max(0.0, maxSeconds) * 1000.0;
    // At least one job runs, so a wait of no time still moves the work on.
    do {
        Run();
    } while (!queued.empty() && (std::isinf(maxSeconds) || emscripten_get_now() < until));
    return queued.empty();
}

void Worker::Flush() {
    Wait();
    RunReports();
}

void Worker::Stop(Queued what) {
    stopping = true;
    dropQueued = dropQueued || what == Queued::Drop;
    if (!dropQueued) {
        while (!queued.empty()) Run();
    }
    queued.clear();
    std::erase(Workers(), this);
}

void ShareOneHeap() {}

void RunWorkersFor(double seconds) {
    const double until = emscripten_get_now() + seconds * 1000.0;
    bool ran = true;
    // A turn starts even with no time left, so a frame that overran still moves the work on.
    for (bool first = true; ran && (first || emscripten_get_now() < until); first = false) {
        ran = false;
        for (Worker* worker : std::vector<Worker*>(Workers())) {
            if (std::find(Workers().begin(), Workers().end(), worker) == Workers().end()) continue;
            if (worker->Wait(0)) std::erase(Workers(), worker);
            ran = true;
            if (emscripten_get_now() >= until) break;
        }
    }
}

} // namespace engine
