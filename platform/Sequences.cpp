/*
 * Keeps coroutine sequences going from frame to frame. Starting one adds a record; a wait notes in
 * that record what it waits for; the per-frame passes pick the records whose wait is over and
 * resume their coroutines. A record marked Finished keeps its coroutine frame until a sweep, or
 * until its owner is forgotten, so ending a sequence and freeing it are separate steps.
 */
#include "platform/Sequences.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace sprout {

SequenceRecord* BeginSequence(Behaviour& owner) {
    Engine& engine = owner.GetEngine();
    return engine.sequences_.Begin(engine, owner, engine.StartingSequenceName());
}

void AttachFrame(SequenceRecord* record, coro::coroutine_handle<> frame) { record->handle = frame; }

void FinishSequence(SequenceRecord* record, std::exception_ptr fault) {
    record->wait = SequenceRecord::Wait::Finished;
    if (fault) record->engine->ReportFault(*record->owner, record->name, fault);
}

namespace {
// An ended sequence becomes Finished here instead of waiting, so neither pass resumes it again.
// Otherwise the new serial makes entries collected for an earlier wait stale.
void StartWait(SequenceRecord* record, SequenceRecord::Wait wait) {
    if (record->ended) {
        record->wait = SequenceRecord::Wait::Finished;
        return;
    }
    record->wait = wait;
    record->waitFrame = record->engine->FrameNumber();
    ++record->waitSerial;
}
}  // namespace

void WaitForSeconds(SequenceRecord* record, double seconds) {
    StartWait(record, SequenceRecord::Wait::Seconds);
    record->resumeAt = record->engine->Clock() + seconds;
}

void WaitForNextFrame(SequenceRecord* record) { StartWait(record, SequenceRecord::Wait::NextFrame); }

void WaitForEndOfFrame(SequenceRecord* record) { StartWait(record, SequenceRecord::Wait::EndOfFrame); }

SequenceNaming::SequenceNaming(Engine& engine, const char* name)
    : engine_(engine), previous_(engine.startingSequenceName_) {
    engine.startingSequenceName_ = name;
}

SequenceNaming::~SequenceNaming() { engine_.startingSequenceName_ = previous_; }

Sequences::~Sequences() {
    for (auto& r : records_)
        if (r->handle) r->handle.destroy();
}

// Records are held by pointer, so the one returned stays put while the vector grows.
SequenceRecord* Sequences::Begin(Engine& engine, Behaviour& owner, std::string name) {
    auto record = std::make_unique<SequenceRecord>();
    record->engine = &engine;
    record->owner = &owner;
    record->name = std::move(name);
    // A sequence begun while another is being resumed joins that one's run, since Resume sets
    // currentRun_ first.
    record->run = engine.currentRun_;
    records_.push_back(std::move(record));
    return records_.back().get();
}

// What the sequence sets going belongs to its own run, whatever the step that resumes it runs for.
void Sequences::Resume(SequenceRecord& record) {
    Engine& engine = *record.engine;
    const std::uint64_t outer = engine.currentRun_;
    engine.currentRun_ = record.run;
    // Must precede the resume: EndRun, when reached from inside the sequence, recognises the
    // executing one by Running.
    record.wait = SequenceRecord::Wait::Running;
    record.handle.resume();
    engine.currentRun_ = outer;
}

void Sequences::ResumeTimed(double clock, long frame) {
    // Only the waits that began before this pass are considered, so a sequence that waits again
    // while being resumed does not run twice in one frame.
    due_.clear();
    // Collecting comes before resuming because a resumed sequence can begin others, and growing
    // records_ would break this loop.
    for (auto& r : records_) {
        // With the tolerance, a half-second wait begun at clock 2.0 is ready from 2.499999.
        bool ready = (r->wait == SequenceRecord::Wait::Seconds && clock + kClockTolerance >= r->resumeAt) ||
                     r->wait == SequenceRecord::Wait::NextFrame;
        // A wait begun in frame 7 is resumed in frame 8 at the earliest, even one for zero
        // seconds.
        if (ready && r->waitFrame < frame && !r->owner->Object().MarkedForDestruction())
            due_.emplace_back(r.get(), r->waitSerial);
    }
    // An earlier entry may have ended this sequence through EndRun, so its state is looked at
    // again.
    for (auto [record, serial] : due_)
        if (record->waitSerial == serial && record->wait != SequenceRecord::Wait::Finished) Resume(*record);
}

void Sequences::ResumeEndOfFrame(long frame) {
    due_.clear();
    // Here a wait begun in this very frame counts, unlike in the timed pass.
    for (auto& r : records_)
        if (r->wait == SequenceRecord::Wait::EndOfFrame && r->waitFrame <= frame &&
            !r->owner->Object().MarkedForDestruction())
            due_.emplace_back(r.get(), r->waitSerial);
    for (auto [record, serial] : due_)
        if (record->waitSerial == serial && record->wait == SequenceRecord::Wait::EndOfFrame) Resume(*record);
}

void Sequences::EndRun(std::uint64_t run) {
    for (auto& r : records_) {
        if (r->run != run || r->wait == SequenceRecord::Wait::Finished) continue;
        // Its code is still executing, so it is only flagged; StartWait acts on the flag.
        if (r->wait == SequenceRecord::Wait::Running) r->ended = true;
        else r->wait = SequenceRecord::Wait::Finished;
    }
}

void Sequences::Forget(const std::unordered_set<const Behaviour*>& owners) {
    if (owners.empty()) return;
    std::erase_if(records_, [&](const std::unique_ptr<SequenceRecord>& r) {
        if (!owners.count(r->owner)) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

void Sequences::Sweep() {
    std::erase_if(records_, [](const std::unique_ptr<SequenceRecord>& r) {
        if (r->wait != SequenceRecord::Wait::Finished) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

size_t Sequences::Running() const {
    return std::count_if(records_.begin(), records_.end(),
                         [](const auto& r) { return r->wait != SequenceRecord::Wait::Finished; });
}

}  // namespace sprout
