#include "platform/sdl/DecodePool.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <mutex>

namespace sprout {

namespace {
// Two threads: each holds its pictures whole while it works, and keeps its own memory after;
// more made the first frame no sooner and the peak memory larger.
constexpr unsigned kMostThreads = 2;

// Runs one job; what it threw, if it did. An exception must not leave a worker (it would end the
// program), nor stop the jobs after it.
std::optional<std::string> RunCaught(const std::function<void(size_t)>& job, size_t index) {
    try {
        job(index);
        return std::nullopt;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}
}  // namespace

bool CanRunBeside() { return std::thread::hardware_concurrency() > 1; }

std::vector<JobFault> RunSideBySide(size_t count, const std::function<void(size_t)>& job) {
    std::vector<JobFault> faults;
    std::mutex faultsLock;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;)
            if (auto what = RunCaught(job, i)) {
                std::lock_guard lock(faultsLock);
                faults.push_back({i, *what});
            }
    };
    const size_t threads = std::min<size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
    std::vector<std::thread> workers(threads > 0 ? threads - 1 : 0);
    for (auto& worker : workers)
        worker = std::thread([&] {
            work();
            SDL_TLSCleanup();  // the error text SDL keeps for a thread it did not start
        });
    work();
    for (auto& worker : workers) worker.join();
    std::sort(faults.begin(), faults.end(), [](const JobFault& a, const JobFault& b) { return a.index < b.index; });
    return faults;
}

JobsBehind::JobsBehind(size_t count, std::function<void(size_t)> job)
    : count_(count), job_(std::move(job)), done_(new std::atomic<bool>[count]), faults_(count) {
    for (size_t i = 0; i < count; ++i) done_[i] = false;
    worker_ = std::thread([this] {
        for (size_t i = 0; i < count_ && !stopping_; ++i) {
            faults_[i] = RunCaught(job_, i);
            done_[i].store(true, std::memory_order_release);
        }
        SDL_TLSCleanup();
    });
}

JobsBehind::~JobsBehind() {
    stopping_ = true;
    worker_.join();
}

}  // namespace sprout
