/*
 * Replaces files whole and clears up after runs that died while doing so. A write goes to a
 * temporary name carrying the process id, is flushed, then renamed over the target, and the folder
 * is synced last. RemoveUnfinishedWrites reads that id back from the name and deletes the file
 * only when no such process exists, so both sides depend on the same name format.
 */
#include "engine/platform/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
        // last 6.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
    // The temporary stays in the target's folder because a rename cannot cross file systems. For
    // process 1234, "a.png" becomes "a.png.tmp-1234".
    return path.string() + std::string(kTemporaryMark) + std::to_string(::getpid());
}

// The process id of a temporary file's name, or 0 when the name is not one.
pid_t WriterOf(const std::string& name) {
    // The last mark counts, since the file's own name may contain one too.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string digits = name.substr(mark + kTemporaryMark.size());
    // Nine digits at most, so the largest id, 999999999, fits 32 bits and stol cannot overflow.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
// another user.
bool Running(pid_t process) { return process == ::getpid() || ::kill(process, 0) == 0 || errno == EPERM; }

} // namespace

std::vector<std::filesystem::path> RemoveUnfinishedWrites(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> removed;
    std::error_code error;
    // A folder that is missing or cannot be opened sets error, which skips the loop and yields an
    // empty list.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const pid_t writer = WriterOf(it->path().filename().string());
        if (writer <= 0 || Running(writer)) continue;
        if (fs::remove(it->path(), ignored)) removed.push_back(it->path());
    }
    if (!removed.empty()) {
        std::string named;
        for (const fs::path& file : removed) named += (named.empty() ? "" : ", ") + file.filename().string();
        Log::Info("removed " + std::to_string(removed.size()) + " half-written " +
                  (removed.size() == 1 ? "file" : "files") + " left by a run that was stopped mid-write: " + named);
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& why) {
    const std::filesystem::path temporary = TemporaryFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because the close and unlink below may overwrite errno.
    int error = errno;
    // A failed close counts only if all went well so far, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        why = "cannot write " + path.string() + ": " + std::strerror(error);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::string why;
    if (WriteFileAtomically(path, bytes, why)) return true;
    Log::Error(why);
    return false;
}

} // namespace engine
