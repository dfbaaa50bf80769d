#include "platform/sdl/DecodePool.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace sprout {

std::vector<JobFault> RunSideBySide(size_t count, const std::function<void(size_t)>& job) {
    std::vector<JobFault> faults;
    std::mutex faultsLock;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) {
            // An exception must not leave a worker (it would end the program), nor stop the jobs after it.
            std::string what;
            try {
                job(i);
                continue;
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
                what = "an unknown exception";
            }
            std::lock_guard lock(faultsLock);
            faults.push_back({i, what});
        }
    };
    // Two threads: each holds its pictures whole while it works, and keeps its own memory after;
    // more made the first frame no sooner and the peak memory larger.
    constexpr unsigned kMostThreads = 2;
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

}  // namespace sprout
