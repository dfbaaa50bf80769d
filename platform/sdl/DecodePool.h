#pragma once
// Runs decoding jobs away from the frame: a batch side by side, on the calling thread and one
// worker, each job taking the next index until none is left, returning when all are done; or a
// batch behind the frames, on a thread of its own while the caller goes on.
//
// What a job may do on a worker: read pack files through SDL_RWops, decode and scale surfaces
// (SDL_image, SDL's surface calls), allocate, and write its own result slot. What it may not: touch
// the renderer, a texture or the window (they belong to the renderer's thread), the engine or its
// log, or anything another job writes. Textures are made from the results once they are done.
//
// A job that throws ends only itself: the others run on, and its index is returned with what it threw.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sprout {

// A job that threw: its index and the exception's text.
struct JobFault {
    size_t index;
    std::string what;
};

// Runs `job(0)` to `job(count - 1)` side by side and returns the jobs that threw, by index.
std::vector<JobFault> RunSideBySide(size_t count, const std::function<void(size_t)>& job);

// True when this machine can run a job beside the calling thread.
bool CanRunBeside();

// Runs `job(0)` to `job(count - 1)` in turn on a thread of its own, from construction on.
class JobsBehind {
public:
    // Starts the jobs (call only when CanRunBeside()).
    JobsBehind(size_t count, std::function<void(size_t)> job);
    // Waits for the job running, and lets the rest go unrun.
    ~JobsBehind();
    JobsBehind(const JobsBehind&) = delete;
    JobsBehind& operator=(const JobsBehind&) = delete;

    // True once job `index` has ended; its result may be read from then on.
    bool Done(size_t index) const { return done_[index].load(std::memory_order_acquire); }
    // What job `index` threw, once it is done; nothing when it ended normally.
    const std::optional<std::string>& Fault(size_t index) const { return faults_[index]; }

private:
    size_t count_;
    std::function<void(size_t)> job_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::vector<std::optional<std::string>> faults_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace sprout
