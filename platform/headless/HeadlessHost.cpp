/*
 * Drives an engine on a clock computed from the frame number and turns most of its calls into
 * HostEvents. Step sets the frame number before the engine runs, and Record stamps that number and
 * its clock on whatever is reported meanwhile. Sound is bookkeeping per channel: whether one still
 * plays is worked out from the clock. Stopping a sound and drawing leave no event.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>

#include "platform/Asset.h"
#include "platform/Engine.h"

namespace sprout {

namespace {
HostEvent EventOf(const char* kind) {
    HostEvent event;
    event.kind = kind;
    return event;
}
}  // namespace

HeadlessHost::HeadlessHost(int fps, ScreenSize screen) : fps_(fps), screen_(screen) {}

void HeadlessHost::Step(Engine& engine) {
    // Raised first: the count starts at -1, so the first frame runs as number 0 at clock 0.
    ++frame_;
    engine.RunFrame(Clock());
}

void HeadlessHost::Steps(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) Step(engine);
}

void HeadlessHost::RunFor(Engine& engine, double seconds) {
    // Before the first frame, time counts from the start (frame 0 is at clock 0).
    double until = std::max(Clock(), 0.0) + seconds - 1e-9;
    // Runs at least one frame, even for zero seconds. At 60 fps, RunFor(0.5) after frame 30 (clock
    // 0.5) stops at frame 60 (clock 1.0); the 1e-9 taken off keeps rounding from adding a frame.
    do Step(engine);
    while (Clock() < until);
}

std::vector<HostEvent> HeadlessHost::EventsOf(const std::string& kind) const {
    std::vector<HostEvent> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

float HeadlessHost::ChannelVolume(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 1.0f : it->second.volume;
}

void HeadlessHost::Record(HostEvent event) {
    event.frame = frame_;
    event.t = Clock();
    if (sink_) sink_(event);
    else events_.push_back(std::move(event));
}

void HeadlessHost::PlaySound(const SoundRequest& request) {
    Channel& c = channels_[request.channel];
    // Replaces the whole channel state, so a new sound restarts a busy channel and its own volume
    // overrides one set earlier. The request must carry a clip, which is read here.
    c = {Clock(), request.clip->duration, request.volume, request.loop, true};
    HostEvent event = EventOf("sound");
    event.player = request.player;
    event.clip = request.clip->name;
    event.id = request.clip->id;
    Record(std::move(event));
}

void HeadlessHost::SetVolume(int channel, const std::string& player, float volume) {
    // Creates the channel if it is new, silent until PlaySound marks it playing.
    channels_[channel].volume = volume;
    HostEvent event = EventOf("volume");
    event.player = player;
    event.volume = volume;
    Record(std::move(event));
}

void HeadlessHost::StopSound(int channel) { channels_[channel].playing = false; }

bool HeadlessHost::IsPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end() || !it->second.playing) return false;
    // `playing` stays true when a sound runs out, so the end comes from the clock: 0.5 seconds
    // started at clock 2 counts as playing until just before 2.5. A loop ends only by StopSound or
    // a new sound.
    return it->second.loop || Clock() < it->second.started + it->second.duration;
}

void HeadlessHost::OpenAddress(const std::string& address) {
    HostEvent event = EventOf("url");
    event.address = address;
    Record(std::move(event));
}

void HeadlessHost::Quit() {
    // Only a flag; frames go on for as long as the caller steps.
    quit_ = true;
    Record(EventOf("quit"));
}

void HeadlessHost::Draw(Engine& engine) {
    if (drawHandler_) drawHandler_(engine);
}

void HeadlessHost::OnLog(const DebugLog::Entry& entry) {
    HostEvent event = EventOf(entry.kind == DebugLog::Kind::Fault ? "fault" : "log");
    event.text = entry.text;
    Record(std::move(event));
}

void HeadlessHost::OnScreenLoaded(const std::string& name) {
    HostEvent event = EventOf("screen");
    event.name = name;
    Record(std::move(event));
}

}  // namespace sprout
