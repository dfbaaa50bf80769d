// Timed waits begun inside a frame, from every step of the frame that runs component code, at several
// frame rates: a wait never resumes in the frame it began in before its time, and a wait for seconds
// counts from the clock of the frame it began in.
#include <gtest/gtest.h>

#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

// The frame every wait below begins in.
constexpr long kBeginFrame = 3;

enum class Entry { FirstFrameHook, Input, EveryFrameHook, DelayedCall, ResumedWait, EndOfFrameWait };
enum class WaitKind { Seconds, NextFrame, EndOfFrame };

// Begins one wait from the entry it is given, in frame kBeginFrame, and notes where the wait began and
// the frame it resumed in.
class WaitStarter : public Behaviour {
    SPROUT_COMPONENT(WaitStarter)
public:
    Entry entry = Entry::Input;
    WaitKind wait = WaitKind::NextFrame;
    double seconds = 0;
    long began = -1;
    long resumed = -1;

    void OnFirstFrame() override {
        if (entry == Entry::FirstFrameHook) Begin();
    }
    void OnEveryFrame() override {
        if (entry == Entry::EveryFrameHook && GetEngine().FrameNumber() == kBeginFrame) Begin();
    }
    void Begin() { StartSequence("WaitOnce", &WaitStarter::WaitOnce); }
    // Begins the wait from a sequence resumed in the frame (by a wait for the next or the end of frame).
    Sequence BeginAfter(bool endOfFrame) {
        if (endOfFrame) co_await EndOfFrame{};
        else co_await NextFrame{};
        Begin();
    }
    using Behaviour::Invoke;
    using Behaviour::StartSequence;

private:
    Sequence WaitOnce() {
        began = GetEngine().FrameNumber();
        if (wait == WaitKind::Seconds) co_await WaitSeconds{seconds};
        else if (wait == WaitKind::NextFrame) co_await NextFrame{};
        else co_await EndOfFrame{};
        resumed = GetEngine().FrameNumber();
    }
};

SPROUT_REGISTER(WaitStarter) { type.Operation("Begin", &WaitStarter::Begin); }

const char* NameOf(Entry entry) {
    switch (entry) {
        case Entry::FirstFrameHook: return "first-frame hook";
        case Entry::Input: return "input";
        case Entry::EveryFrameHook: return "every-frame hook";
        case Entry::DelayedCall: return "delayed call";
        case Entry::ResumedWait: return "resumed wait";
        case Entry::EndOfFrameWait: return "end-of-frame wait";
    }
    return "";
}

// The frame a wait began in and the frame it resumed in (-1 for never).
struct Waited {
    long began;
    long resumed;
};

// Runs a screen whose starter begins the wait from `entry` in frame kBeginFrame, up to frame 40.
Waited RunWait(int fps, Entry entry, WaitKind wait, double seconds) {
    HeadlessHost host(fps);
    Engine engine(host);
    engine.AddScreen("T", [=](SceneObject& root) {
        auto& starter = root.AddChild("starter").AddComponent<WaitStarter>();
        starter.entry = entry;
        starter.wait = wait;
        starter.seconds = seconds;
    });
    if (entry == Entry::FirstFrameHook) {
        // A first-frame hook runs in the frame its screen loads in.
        host.Steps(engine, kBeginFrame);
        engine.LoadScreen("T");
        host.Step(engine);
    } else {
        engine.LoadScreen("T");
        host.Steps(engine, kBeginFrame);
    }
    WaitStarter* starter = engine.Find("starter")->GetComponent<WaitStarter>();
    // Between frames kBeginFrame - 1 and kBeginFrame: what runs component code in the next frame.
    if (entry == Entry::Input) engine.QueueInput([starter] { starter->Begin(); });
    if (entry == Entry::DelayedCall) starter->Invoke("Begin", 0);
    if (entry == Entry::ResumedWait) starter->StartSequence("BeginAfter", &WaitStarter::BeginAfter, false);
    if (entry == Entry::EndOfFrameWait) starter->StartSequence("BeginAfter", &WaitStarter::BeginAfter, true);
    while (host.Frame() < 40) host.Step(engine);
    EXPECT_TRUE(engine.Log().Faults().empty());
    return {starter->began, starter->resumed};
}

TEST(WaitsBegunInAFrame, ResumeInALaterFrameCountingFromTheClockOfTheirOwn) {
    struct Case {
        WaitKind wait;
        double seconds;
        long at60;  // the frame it resumes in at 60 fps (frame 3 is at 0.05 s)
        long at30;  // at 30 fps (frame 3 is at 0.1 s)
    } cases[] = {
        {WaitKind::Seconds, 0.0, 4, 4},     // due at once, but not in the frame it began in
        {WaitKind::NextFrame, 0, 4, 4},
        {WaitKind::Seconds, 0.02, 5, 4},    // 0.07 s falls between frames 4 and 5 at 60 fps
        {WaitKind::Seconds, 0.5, 33, 18},   // exactly on a frame at both rates
        {WaitKind::EndOfFrame, 0, 3, 3},    // the end of the frame it began in
    };
    for (Entry entry : {Entry::FirstFrameHook, Entry::Input, Entry::EveryFrameHook, Entry::DelayedCall,
                        Entry::ResumedWait, Entry::EndOfFrameWait})
        for (const Case& c : cases)
            for (int fps : {60, 30}) {
                const Waited run = RunWait(fps, entry, c.wait, c.seconds);
                long expected = fps == 60 ? c.at60 : c.at30;
                // Begun at the end of a frame, a wait for the end of a frame waits for the next one's.
                if (entry == Entry::EndOfFrameWait && c.wait == WaitKind::EndOfFrame) expected = kBeginFrame + 1;
                SCOPED_TRACE(std::string(NameOf(entry)) + ", " + std::to_string(fps) + " fps, wait " +
                             std::to_string(static_cast<int>(c.wait)) + " of " + std::to_string(c.seconds) + " s");
                EXPECT_EQ(run.began, kBeginFrame);
                EXPECT_EQ(run.resumed, expected);
            }
}

}  // namespace
}  // namespace sprout
