#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace test {

// The disk filling up under the game: while it lives, files may grow to
// `bytes` and a write past that fails (EFBIG) as a full disk's would, instead
// of the process being stopped by the signal. It needs no privileges and
// nothing to mount, so it is reliable in CI; it holds for every thread.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previous = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previous);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before{};
    void (*previous)(int) = nullptr;
};

} // namespace test
