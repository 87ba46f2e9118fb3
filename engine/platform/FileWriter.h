#pragma once

#include "engine/core/Engine.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes files on a worker thread, so a frame never waits for the disk: each
// write is atomic and flushed (WriteFileAtomically), in the order given. The
// completions come back on the main thread, in the input phase of a frame.
// The engine going away waits for the writes still queued, so nothing handed
// to it is lost (their completions are then not called: the game has gone).
class FileWriter final : public Subsystem {
public:
    using Done = std::function<void(bool written)>;

    int Order() const override { return SubsystemOrder::Loading; }
    explicit FileWriter(Engine& owner);
    ~FileWriter() override;
    static FileWriter& Get() { return Engine::Current().Get<FileWriter>(); }

    // Queues the write; done (if any) runs on the main thread once it is on disk or has failed (logged).
    void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done = {});
    // True from Write until its completion has been reported.
    bool IsPending(const std::filesystem::path& path) const;
    // Waits for every queued write and reports them now (tests, and a game that must know).
    void Flush();

    void OnPhase(FramePhase phase) override;

private:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        Done done;
        bool written = false;
        std::string why;
    };
    void Work();
    void Report();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queued;
    std::vector<Job> finished;
    std::multiset<std::filesystem::path> pending; // main thread only
    bool busy = false;
    bool stopping = false;
    std::thread worker; // started by the first write
};

} // namespace engine
