// The decode pool runs every job once, side by side, and a job that throws, on a worker or on the
// calling thread, is returned as a fault instead of ending the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/sdl/DecodePool.h"

namespace sprout {
namespace {

TEST(DecodePool, EveryJobRunsOnceAndTheThrownOnesComeBackByIndex) {
    struct Case {
        size_t count;
        std::vector<size_t> throwing;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{5, {}}, Case{7, {0, 3, 6}}, Case{4, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(std::to_string(c.count) + " jobs");
        std::vector<std::atomic<int>> runs(c.count);
        const std::vector<JobFault> faults = RunSideBySide(c.count, [&](size_t i) {
            ++runs[i];
            if (std::find(c.throwing.begin(), c.throwing.end(), i) != c.throwing.end())
                throw std::runtime_error("job " + std::to_string(i));
        });
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << i;
        ASSERT_EQ(faults.size(), c.throwing.size());
        for (size_t k = 0; k < faults.size(); ++k) {
            EXPECT_EQ(faults[k].index, c.throwing[k]);
            EXPECT_EQ(faults[k].what, "job " + std::to_string(c.throwing[k]));
        }
    }
}

// The calling thread holds its first job until a worker has taken one, so that the worker's job
// surely runs, and that one throws (something that is not even a std::exception).
TEST(DecodePool, AJobThatThrowsOnAWorkerIsAFaultNotTheEndOfTheProgram) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "the pool runs no worker on one core";
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> workerStarted{false};
    std::atomic<int> done{0};
    const std::vector<JobFault> faults = RunSideBySide(2, [&](size_t) {
        if (std::this_thread::get_id() != caller) {
            workerStarted = true;
            throw 42;
        }
        while (!workerStarted) std::this_thread::yield();
        ++done;
    });
    EXPECT_EQ(done, 1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].what, "an unknown exception");
}

}  // namespace
}  // namespace sprout
