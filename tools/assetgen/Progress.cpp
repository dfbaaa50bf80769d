/*
 * Counts finished steps under one lock and reports them on stderr, either redrawing a single line
 * or printing when a new tenth is reached.
 */
#include "Progress.h"

#include <cstdio>

namespace assetgen {

Progress::Progress(size_t total, bool onTerminal) : total_(total), onTerminal_(onTerminal) {}

void Progress::step(const std::string& what) {
    std::lock_guard<std::mutex> guard(lock_);
    ++done_;
    if (onTerminal_) {
        std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done_, total_, what.c_str());
        std::fflush(stderr);
    } else if (size_t tenth = done_ * 10 / total_; tenth > lastTenth_) {
        // With 40 steps, step 4 gives tenth 1 and prints; steps 5 to 7 stay quiet.
        lastTenth_ = tenth;
        std::fprintf(stderr, "[%zu/%zu] %s\n", done_, total_, what.c_str());
    }
}

void Progress::finish() {
    std::lock_guard<std::mutex> guard(lock_);
    if (onTerminal_ && done_ > 0) std::fprintf(stderr, "\r\033[K");
}

}  // namespace assetgen
