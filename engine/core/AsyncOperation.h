#pragma once

namespace engine {

// Anything that completes across frames (a web request, a package open, a
// background scene load). A routine can co_await a std::shared_ptr to one: it
// resumes on the first frame after IsDone() turns true.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0 to 1; operations that cannot tell report 0 until done, then 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

} // namespace engine
