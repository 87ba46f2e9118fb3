#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One thread that runs jobs off the frame, one at a time in the order they were
// posted, and hands each job's report back to the thread that runs the reports
// (the main thread), in the same order. Work runs on the worker thread, so it
// must not log or touch the engine; what it finds goes to its report.
//
// A job's work is destroyed on the worker thread once it has run, and its
// report on the thread that runs it; whatever the work shares with its report
// therefore goes on the main thread.
//
// The browser build has no threads: there the jobs run on the main thread,
// between frames or in Wait, in the same order (web/WorkerWeb.cpp).
class Worker {
public:
    // What Stop does with jobs still waiting for the thread.
    enum class Queued { Finish, Drop };

    Worker() = default;
    // Stops (finishing what is queued) if the owner has not stopped it.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues the work (the thread starts with the first); report, if any, runs in RunReports after it.
    void Post(std::function<void()> work, std::function<void()> report = {});
    // Runs the reports of the jobs finished so far, in order.
    void RunReports();
    // Waits for every job posted so far, or at most maxSeconds; their reports
    // stay for RunReports. True when nothing is left to run.
    bool Wait(double maxSeconds = std::numeric_limits<double>::infinity());
    // Waits for every job posted so far, then runs the reports.
    void Flush();
    // Ends the thread after the job in hand, running or dropping the queued ones;
    // reports not yet run stay for RunReports. Later posts are dropped.
    void Stop(Queued queued);

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> report;
    };
    void Run();

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queued;
    std::vector<std::function<void()>> finished;
    bool busy = false;
    bool stopping = false;
    bool dropQueued = false;
    std::thread thread;
};

// Has every thread of the program allocate from the heap the main thread
// uses. A picture decoded on a worker and freed on the main thread otherwise
// leaves its memory in the worker's own heap: over 50 scene changes each
// scene's resident memory swung by 7-11 MB from one visit to the next and sat
// 15-20 MB higher. It also has blocks from 256 KB up (pictures, music) mapped
// on their own, so what they leave goes back to the system when they are
// freed. Call it first thing in main, before any thread starts.
void ShareOneHeap();

} // namespace engine
