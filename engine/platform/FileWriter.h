#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/platform/Png.h"
#include "engine/platform/Worker.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Writes files on a worker thread, so a frame never waits for the disk: each
// write is atomic and flushed (WriteFileAtomically), in the order given. The
// completions come back on the main thread, in the input phase of a frame.
// The engine going away waits for the writes still queued, so nothing handed
// to it is lost (their completions are then not called: the game has gone).
// What is handed to it is the child's (photos): a write that fails is logged
// and counted in the loss report, so the run does not end as if it were kept.
class FileWriter final : public Subsystem {
public:
    using Done = std::function<void(bool written)>;

    int Order() const override { return SubsystemOrder::Loading; }
    explicit FileWriter(Engine& owner);
    ~FileWriter() override;
    static FileWriter& Get() { return Engine::Current().Get<FileWriter>(); }

    // Queues the write; done (if any) runs on the main thread once it is on disk or has failed (logged).
    void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done = {});
    // The same for a picture, encoded as PNG on the worker too: the frame only hands the pixels over.
    void WritePng(std::filesystem::path path, Image image, PngEncodeSettings settings, Done done = {});
    // True from Write until its completion has been reported.
    bool IsPending(const std::filesystem::path& path) const;
    // Waits for every queued write and reports them now (tests, and a game that must know).
    void Flush();

    void WaitForWork(double maxSeconds) override { worker.Wait(maxSeconds); }
    void OnPhase(FramePhase phase) override;

private:
    // What the worker and the report share; the report reads it once the work is done.
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        std::optional<Image> image; // encoded into bytes first, when given
        PngEncodeSettings settings;
        bool written = false;
        std::string why;
    };
    void Queue(std::shared_ptr<Job> job, Done done);
    static void Work(Job& job);

    std::multiset<std::filesystem::path> pending; // main thread only
    bool gone = false;                            // the engine is going: no completion is called
    Worker worker;                                // last, so it stops before the rest goes
};

} // namespace engine
