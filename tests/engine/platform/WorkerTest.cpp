#include "engine/platform/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::Worker;

// A job that holds the worker until the test opens the gate.
class Gate {
public:
    std::function<void()> Work() {
        return [this] {
            taken.set_value();
            opened.wait();
        };
    }
    // Waits until the worker has the gate's job in hand.
    void WaitTaken() { takenFuture.wait(); }
    void Open() { open.set_value(); }

private:
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::promise<void> taken;
    std::future<void> takenFuture = taken.get_future();
};

TEST(Worker, JobsRunInOrderOffTheCallerAndTheirReportsComeBackInOrderOnIt) {
    Worker worker;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> worked, reported;
    std::atomic<int> offTheCaller = 0;
    for (int i = 0; i < 50; ++i) {
        worker.Post(
            [&worked, &offTheCaller, caller, i] {
                worked.push_back(i);
                if (std::this_thread::get_id() != caller) ++offTheCaller;
            },
            [&reported, caller, i] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                reported.push_back(i);
            });
    }
    EXPECT_TRUE(worker.Wait());
    EXPECT_TRUE(reported.empty()) << "reports wait for RunReports";
    worker.RunReports();
    std::vector<int> inOrder(50);
    for (int i = 0; i < 50; ++i) inOrder[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(worked, inOrder);
    EXPECT_EQ(reported, inOrder);
    EXPECT_EQ(offTheCaller, 50);
}

TEST(Worker, AWaitWithATimeLimitSaysWhetherTheWorkIsDone) {
    Worker worker;
    Gate gate;
    bool reported = false;
    worker.Post(gate.Work(), [&reported] { reported = true; });
    EXPECT_FALSE(worker.Wait(0.01)) << "the job in hand is not done";
    worker.RunReports();
    EXPECT_FALSE(reported);
    gate.Open();
    EXPECT_TRUE(worker.Wait(60));
    EXPECT_FALSE(reported) << "waiting runs no report";
    worker.Flush();
    EXPECT_TRUE(reported);
}

struct StopCase {
    const char* name;
    Worker::Queued queued;
    bool queuedRun;
};

class WorkerStop : public ::testing::TestWithParam<StopCase> {};

// Stop ends the thread after the job in hand; what was queued behind it runs
// (Finish) or goes (Drop), and a later post is let go at once.
TEST_P(WorkerStop, TheJobInHandEndsAndTheQueueRunsOrGoes) {
    const StopCase& c = GetParam();
    Worker worker;
    Gate gate;
    std::atomic<int> queuedRan = 0;
    int reports = 0;
    bool inHandReported = false;
    worker.Post(gate.Work(), [&inHandReported] { inHandReported = true; });
    for (int i = 0; i < 3; ++i) worker.Post([&queuedRan] { ++queuedRan; }, [&reports] { ++reports; });
    gate.WaitTaken(); // in hand before the stop, so Drop cannot take it

    std::thread stopper([&worker, &c] { worker.Stop(c.queued); });
    // Until the stop is in, a post is taken (and queued behind the gate); from then on it is let go at once.
    int taken = 0;
    for (;;) {
        auto held = std::make_shared<int>();
        worker.Post([held, &queuedRan] { ++queuedRan; }, [held, &reports] { ++reports; });
        if (held.use_count() == 1) break;
        ++taken;
        std::this_thread::yield();
    }
    gate.Open();
    stopper.join();

    const int queued = 3 + taken;
    EXPECT_EQ(queuedRan, c.queuedRun ? queued : 0);
    EXPECT_FALSE(inHandReported) << "reports stay for RunReports";
    worker.RunReports();
    EXPECT_TRUE(inHandReported) << "the job in hand always finishes";
    EXPECT_EQ(reports, c.queuedRun ? queued : 0);

    auto late = std::make_shared<int>();
    worker.Post([late] {}, [late] {});
    EXPECT_EQ(late.use_count(), 1) << "a post after the stop is let go at once";
    EXPECT_TRUE(worker.Wait(0)) << "nothing is left to run";
    worker.RunReports();
    EXPECT_EQ(reports, c.queuedRun ? queued : 0);
}

INSTANTIATE_TEST_SUITE_P(Queued, WorkerStop,
                         ::testing::Values(StopCase{"Finish", Worker::Queued::Finish, true},
                                           StopCase{"Drop", Worker::Queued::Drop, false}),
                         [](const ::testing::TestParamInfo<StopCase>& one) { return std::string(one.param.name); });

// A worker that goes first finishes its queue, but its reports never run:
// what they hold is let go with it, and nothing calls into an owner that has gone.
TEST(Worker, ReportsAfterTheOwnerIsGoneAreLetGoUnrun) {
    std::atomic<int> worked = 0;
    int reported = 0;
    std::weak_ptr<int> heldByReports;
    {
        Worker worker;
        auto held = std::make_shared<int>();
        heldByReports = held;
        for (int i = 0; i < 3; ++i) worker.Post([&worked] { ++worked; }, [held, &reported] { ++reported; });
        ASSERT_TRUE(worker.Wait());
    }
    EXPECT_EQ(worked, 3);
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(heldByReports.expired());

    Worker idle; // never posted to: no thread, nothing to wait for
    EXPECT_TRUE(idle.Wait(0));
    idle.Flush();
}

} // namespace
