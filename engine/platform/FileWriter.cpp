#include "engine/platform/FileWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <utility>

namespace engine {

FileWriter::FileWriter(Engine&) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join(); // the worker drains the queue before it ends
    for (const Job& job : finished) {
        if (!job.written) Log::Error(job.why);
    }
}

void FileWriter::Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
    pending.insert(path);
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.push_back({std::move(path), std::move(bytes), std::move(done)});
        if (!worker.joinable()) worker = std::thread([this] { Work(); });
    }
    wake.notify_one();
}

bool FileWriter::IsPending(const std::filesystem::path& path) const { return pending.count(path) != 0; }

void FileWriter::Work() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stopping || !queued.empty(); });
        if (queued.empty()) break; // stopping, and nothing is left to write
        Job job = std::move(queued.front());
        queued.pop_front();
        busy = true;
        guard.unlock();
        job.written = WriteFileAtomically(job.path, job.bytes, job.why);
        job.bytes = {};
        guard.lock();
        busy = false;
        finished.push_back(std::move(job));
        idle.notify_all();
    }
}

void FileWriter::Report() {
    std::vector<Job> done;
    {
        std::lock_guard<std::mutex> guard(lock);
        done.swap(finished);
    }
    for (Job& job : done) {
        if (auto it = pending.find(job.path); it != pending.end()) pending.erase(it);
        if (!job.written) Log::Error(job.why);
        if (job.done) job.done(job.written);
    }
}

void FileWriter::Flush() {
    {
        std::unique_lock<std::mutex> guard(lock);
        idle.wait(guard, [this] { return queued.empty() && !busy; });
    }
    Report();
}

void FileWriter::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) Report();
}

} // namespace engine
