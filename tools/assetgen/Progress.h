#pragma once
// The progress line of a build: rewritten in place on a terminal, a line per tenth otherwise.
#include <cstddef>
#include <mutex>
#include <string>

namespace assetgen {

class Progress {
public:
    // `total` steps; `onTerminal` chooses the in-place line.
    Progress(size_t total, bool onTerminal);
    // One step is done; `what` names it. Safe to call from several threads.
    void step(const std::string& what);
    // Ends the line.
    void finish();

private:
    size_t total_;
    size_t done_ = 0;
    size_t lastTenth_ = 0;
    bool onTerminal_;
    std::mutex lock_;
};

}  // namespace assetgen
