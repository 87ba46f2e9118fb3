#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Worker.h"

namespace engine {

// A subsystem whose work runs on a worker of its own: the reports come on the
// main thread in the input phase of a later frame, the engine can wait for the
// work (tests stepping frames, the fast run), and the subsystem going away
// drops the jobs still queued and waits only for the one in hand.
class WorkerSubsystem : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Loading; }
    ~WorkerSubsystem() override { worker.Stop(Worker::Queued::Drop); }
    void WaitForWork(double maxSeconds) override { worker.Wait(maxSeconds); }
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Input) worker.RunReports();
    }

protected:
    Worker worker;
};

} // namespace engine
