#include "engine/platform/Worker.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

Worker::~Worker() { Stop(Queued::Finish); }

void Worker::Post(std::function<void()> work, std::function<void()> report) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stopping) return;
        queued.push_back({std::move(work), std::move(report)});
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void Worker::Run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stopping || !queued.empty(); });
        // The wait ends only on a job or the stop flag, so an empty queue here means stopping.
        if (queued.empty() || (stopping && dropQueued)) break;
        Job job = std::move(queued.front());
        queued.pop_front();
        busy = true;
        guard.unlock();
        if (job.work) job.work();
        // Cleared before the report is published, so the reporting thread finds the work's
        // captures already gone.
        job.work = nullptr;
        guard.lock();
        busy = false;
        if (job.report) finished.push_back(std::move(job.report));
        idle.notify_all();
    }
    idle.notify_all();
}

void Worker::RunReports() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Swapped out so that a report may call Post or RunReports without deadlock.
        ready.swap(finished);
    }
    for (auto& report : ready) report();
}

bool Worker::Wait(double maxSeconds) {
    std::unique_lock<std::mutex> guard(lock);
    const auto done = [this] { return queued.empty() && !busy; };
    // Infinity cannot be converted to clock ticks, so it gets the untimed wait.
    if (std::isinf(maxSeconds)) {
        idle.wait(guard, done);
        return true;
    }
    return idle.wait_for(guard, std::chrono::duration<double>(std::max(0.0, maxSeconds)), done);
}

void Worker::Flush() {
    Wait();
    RunReports();
}

void Worker::Stop(Queued what) {
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        dropQueued = dropQueued || what == Queued::Drop;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    {
        std::lock_guard<std::mutex> guard(lock);
        dropped.swap(queued); // only what Drop left: Finish runs the queue dry
    }
}

void ShareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // Pictures and sheets (hundreds of kilobytes to megabytes) are mapped on
    // their own and go back to the system when freed. Left to itself the
    // allocator raises this line to the largest block freed so far, and from
    // then on serves pictures from the heap, where what they leave stays.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace engine
