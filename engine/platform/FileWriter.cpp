/*
 * Carries each write as a shared job from the main thread to the worker and back. Queue marks the
 * path as pending and posts the work; Work encodes and writes, leaving its outcome in the job; the
 * report then unmarks the path, logs a failure or syncs a success, and calls the completion. Work
 * never logs, so the log and the loss report are touched only when reports run.
 */
#include "engine/platform/FileWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/DataSync.h"
#include "engine/platform/Files.h"
#include "engine/platform/LossReport.h"

#include <utility>

namespace engine {

FileWriter::FileWriter(Engine&) {}

FileWriter::~FileWriter() {
    // Set before the reports below run, so they still log and count failures but skip the
    // completions.
    gone = true;
    worker.Stop(Worker::Queued::Finish); // the worker writes the queue dry before it ends
    worker.RunReports();                 // failures are still logged
}

void FileWriter::Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
    auto job = std::make_shared<Job>();
    job->path = std::move(path);
    job->bytes = std::move(bytes);
    Queue(std::move(job), std::move(done));
}

void FileWriter::WritePng(std::filesystem::path path, Image image, PngEncodeSettings settings, Done done) {
    auto job = std::make_shared<Job>();
    job->path = std::move(path);
    job->image = std::move(image);
    job->settings = settings;
    Queue(std::move(job), std::move(done));
}

void FileWriter::Queue(std::shared_ptr<Job> job, Done done) {
    pending.insert(job->path);
    worker.Post([job] { Work(*job); },
                [this, job, done = std::move(done)] {
                    // One entry goes per report: with two writes queued to one path, the first
                    // report leaves one entry and the path stays pending.
                    if (auto it = pending.find(job->path); it != pending.end()) pending.erase(it);
                    if (!job->written) {
                        Log::Error(job->why);
                        LossReport::LostFile(job->path.string());
                    } else {
                        SyncPersistentData();
                    }
                    if (done && !gone) done(job->written);
                });
}

void FileWriter::Work(Job& job) {
    if (job.image) {
        std::string why;
        job.bytes = EncodePng(*job.image, job.settings, why);
        // Frees the raw pixels before the disk write, so they are not held beside the encoded
        // bytes.
        job.image.reset();
        if (job.bytes.empty()) {
            job.why = "cannot write " + job.path.string() + ": the PNG encode failed: " + why;
            return;
        }
    }
    job.written = WriteFileAtomically(job.path, job.bytes, job.why);
    // The job lives on until its report has run, so the written bytes are released here.
    job.bytes = {};
}

bool FileWriter::IsPending(const std::filesystem::path& path) const { return pending.count(path) != 0; }

void FileWriter::Flush() { worker.Flush(); }

void FileWriter::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) worker.RunReports();
}

} // namespace engine
