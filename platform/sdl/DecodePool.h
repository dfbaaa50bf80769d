#pragma once
// Runs a batch of decoding jobs side by side: on the calling thread and one worker, each job taking
// the next index until none is left, and returns when all are done.
//
// What a job may do on a worker: read pack files through SDL_RWops, decode and scale surfaces
// (SDL_image, SDL's surface calls), allocate, and write its own result slot. What it may not: touch
// the renderer, a texture or the window (they belong to the renderer's thread), the engine or its
// log, or anything another job writes. Textures are made from the results after the batch returns.
//
// A job that throws ends only itself: the others run on, and its index is returned with what it threw.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sprout {

// A job that threw: its index and the exception's text.
struct JobFault {
    size_t index;
    std::string what;
};

// Runs `job(0)` to `job(count - 1)` side by side and returns the jobs that threw, by index.
std::vector<JobFault> RunSideBySide(size_t count, const std::function<void(size_t)>& job);

}  // namespace sprout
