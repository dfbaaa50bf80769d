#pragma once
// Runs a replay script against an engine on the headless host: steps run frames, feed taps and drags
// through the real hit testing, take screenshots and dumps. What the app does (screens, sounds,
// volumes, log lines, faults, addresses, quitting), and the replay's own taps, so that what a tap
// caused can be told from what the app did by itself, go to the events stream as JSON lines, written as
// it happens and not kept, so a replay that stops early still leaves its record and a long one holds
// no memory for it. Screenshots and dumps are written only inside their folders.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/ReplayScript.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/PackFiles.h"
#include "platform/ui/Pointer.h"

namespace sprout {

class Engine;
class Screenshot;

struct ReplaySettings {
    std::string scriptName;   // for messages
    std::string screenshots;  // folder of screenshots ("" for the current folder)
    PackFiles pack;           // the files screenshots draw from
    std::string dumps;        // folder of dumps ("" for the current folder)
    // Sees every event as it is written (the random tester checks them).
    std::function<void(const HostEvent&)> onEvent;
};

class Replay {
public:
    Replay(Engine& engine, HeadlessHost& host, ReplaySettings settings, std::ostream& events);
    ~Replay();

    // Runs the steps in order until they end, a `quit` step, or the app quits; throws ScriptError
    // at a step that cannot run (an unknown path, a file that cannot be written).
    void Run(const std::vector<ReplayStep>& steps);
    // Runs one step (nothing once the replay has ended) and writes its events.
    void Step(const ReplayStep& step);
    // True after a `quit` step or once the app has quit.
    bool Ended() const { return ended_; }

private:
    // Runs one frame; false once the app has quit.
    bool Frame();
    void RunStep(const ReplayStep& step);
    Vec2 CentreOf(const ReplayStep& step) const;
    void Tap(Vec2 pixel);
    // Writes an event into the stream and shows it to the settings' onEvent.
    void Write(const HostEvent& event);
    void Drag(Vec2 from, Vec2 to, double seconds);
    void FlushEvents();
    ScriptError Failure(const ReplayStep& step, const std::string& problem) const;

    Engine& engine_;
    HeadlessHost& host_;
    ReplaySettings settings_;
    std::ostream& events_;
    PointerInput pointer_;
    std::unique_ptr<Screenshot> screenshot_;
    bool ended_ = false;
};

}  // namespace sprout
