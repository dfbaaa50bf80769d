#pragma once
// Timed sequences as C++20 coroutines. A member function of a component that returns Sequence and
// uses co_await on WaitSeconds, NextFrame or EndOfFrame is a timed sequence. It starts eagerly: the
// first step runs inside the call that starts it. The engine owns the coroutine frame and destroys it
// when the sequence ends or its component goes; a fault inside ends that sequence alone.
//
// Coroutine parameters are copied into the frame, but a coroutine lambda's captures are not: write
// sequences as member functions and pass values as parameters.
#include "platform/Coroutine.h"
#include <exception>
#include <type_traits>

namespace sprout {

class Behaviour;
class Engine;
struct SequenceRecord;

// Begins a sequence record for `owner`; defined in Sequences.cpp.
SequenceRecord* BeginSequence(Behaviour& owner);
// Gives the record its coroutine frame, so the engine can resume and destroy it.
void AttachFrame(SequenceRecord* record, coro::coroutine_handle<> frame);
// Ends a sequence record (normally or by a fault); defined in Sequences.cpp.
void FinishSequence(SequenceRecord* record, std::exception_ptr fault);
// The three kinds of wait.
void WaitForSeconds(SequenceRecord* record, double seconds);
void WaitForNextFrame(SequenceRecord* record);
void WaitForEndOfFrame(SequenceRecord* record);

// The return type of a timed sequence; it is only a marker, the engine owns the running sequence.
class Sequence {
public:
    struct promise_type {
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : record(BeginSequence(self)) {
            static_assert(std::is_base_of_v<Behaviour, std::remove_cvref_t<Self>>, "a timed sequence is a member of a component");
        }
        Sequence get_return_object() noexcept {
            AttachFrame(record, coro::coroutine_handle<promise_type>::from_promise(*this));
            return {};
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { FinishSequence(record, nullptr); }
        void unhandled_exception() noexcept { FinishSequence(record, std::current_exception()); }
        SequenceRecord* record;
    };
};

namespace detail {
template <void (*Wait)(SequenceRecord*)>
struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Sequence::promise_type> h) const { Wait(h.promise().record); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes the sequence on the first frame at which `seconds` of frame clock have passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Sequence::promise_type> h) const {
        WaitForSeconds(h.promise().record, seconds);
    }
    void await_resume() const noexcept {}
};
// Resumes the sequence on the next frame.
using NextFrame = detail::FrameAwaiter<&WaitForNextFrame>;
// Resumes the sequence at the end of this frame, after drawing.
using EndOfFrame = detail::FrameAwaiter<&WaitForEndOfFrame>;

// While alive, sequences that begin get this name in fault lines (set by Behaviour::StartSequence).
class SequenceNaming {
public:
    SequenceNaming(Engine& engine, const char* name);
    ~SequenceNaming();
    SequenceNaming(const SequenceNaming&) = delete;
    SequenceNaming& operator=(const SequenceNaming&) = delete;

private:
    Engine& engine_;
    const char* previous_;
};

}  // namespace sprout
