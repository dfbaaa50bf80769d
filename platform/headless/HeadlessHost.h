#pragma once
// A host without a window: a fixed frame rate, a frame clock of frame number / fps, and a record of
// everything the engine asks of it (sounds, volumes, log lines, faults, screens, addresses, quitting).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/headless/HostEvent.h"

namespace sprout {

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(int fps = 60, ScreenSize screen = {1280, 800});

    // Runs the next frame of `engine`.
    void Step(Engine& engine);
    // Runs `frames` frames.
    void Steps(Engine& engine, int frames);
    // Runs frames until at least `seconds` of frame clock have passed since the last frame run.
    void RunFor(Engine& engine, double seconds);
    // The frame clock of the next frame.
    double NextClock() const { return static_cast<double>(frame_ + 1) / fps_; }
    // The number of the frame last run (-1 before the first).
    long Frame() const { return frame_; }
    int Fps() const { return fps_; }

    // Changes the screen size (as a window resize would).
    void SetScreen(ScreenSize screen) { screen_ = screen; }
    // Called for every drawn frame (replays take screenshots here).
    void SetDrawHandler(std::function<void(Engine&)> handler) { drawHandler_ = std::move(handler); }

    // Sends every event from now on to `sink` as it is recorded, instead of keeping it, so that a long
    // run holds none of them; an empty function keeps them again.
    void SetEventSink(std::function<void(const HostEvent&)> sink) { sink_ = std::move(sink); }
    // Every recorded event kept, in order.
    const std::vector<HostEvent>& Events() const { return events_; }
    // The recorded events of one kind ("sound", "volume", "log", "fault", "screen", "url", "quit").
    std::vector<HostEvent> EventsOf(const std::string& kind) const;
    // Forgets the events recorded so far.
    void ClearEvents() { events_.clear(); }
    // True once the engine asked to quit.
    bool QuitRequested() const { return quit_; }
    // The volume of a channel as last set or played.
    float ChannelVolume(int channel) const;

    ScreenSize Screen() const override { return screen_; }
    void PlaySound(const SoundRequest& request) override;
    void SetVolume(int channel, const std::string& player, float volume) override;
    void StopSound(int channel) override;
    bool IsPlaying(int channel) const override;
    void OpenAddress(const std::string& address) override;
    void Quit() override;
    void Draw(Engine& engine) override;
    void OnLog(const DebugLog::Entry& entry) override;
    void OnScreenLoaded(const std::string& name) override;

private:
    struct Channel {
        double started = 0;
        float duration = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    void Record(HostEvent event);
    double Clock() const { return static_cast<double>(frame_) / fps_; }

    int fps_;
    ScreenSize screen_;
    long frame_ = -1;
    bool quit_ = false;
    std::map<int, Channel> channels_;
    std::vector<HostEvent> events_;
    std::function<void(Engine&)> drawHandler_;
    std::function<void(const HostEvent&)> sink_;
};

}  // namespace sprout
