#pragma once
// The engine's table of running timed sequences and when each resumes.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Coroutine.h"

namespace sprout {

class Behaviour;
class Engine;

// How far before its due time a wait or a delayed call may resume. Delays arrive as 32-bit floats
// (0.8f is 1.2e-8 s more than 0.8 s) and the frame clock is a sum of doubles; a microsecond covers
// both for delays of up to 16 s and is far below a frame.
inline constexpr double kClockTolerance = 1e-6;

struct SequenceRecord {
    enum class Wait { Running, Seconds, NextFrame, EndOfFrame, Finished };
    Engine* engine = nullptr;
    Behaviour* owner = nullptr;
    std::string name;
    coro::coroutine_handle<> handle;
    Wait wait = Wait::Running;
    double resumeAt = 0;
    long waitFrame = 0;     // the frame in which the wait began
    unsigned waitSerial = 0;  // changes with every new wait
    std::uint64_t run = 0;    // the run it belongs to (see Behaviour::Restart); 0 for none
    bool ended = false;       // its run was ended while it ran: it finishes at its next wait
};

class Sequences {
public:
    ~Sequences();
    // A new record for a sequence of `owner` that is beginning now.
    SequenceRecord* Begin(Engine& engine, Behaviour& owner, std::string name);
    // Resumes the sequences whose wait for seconds or for the next frame is over.
    void ResumeTimed(double clock, long frame);
    // Resumes the sequences waiting for the end of this frame.
    void ResumeEndOfFrame(long frame);
    // Ends every sequence of run `run`: a waiting one is not resumed again, the running one ends at its
    // next wait. Their frames go with the ended sequences at the end of the frame.
    void EndRun(std::uint64_t run);
    // Destroys every sequence of the owners in `owners`, in one pass.
    void Forget(const std::unordered_set<const Behaviour*>& owners);
    // Destroys the sequences that have ended.
    void Sweep();
    // Number of sequences not yet ended.
    size_t Running() const;

private:
    void Resume(SequenceRecord& record);
    std::vector<std::unique_ptr<SequenceRecord>> records_;
    std::vector<std::pair<SequenceRecord*, unsigned>> due_;  // reused between frames
};

}  // namespace sprout
