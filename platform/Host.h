#pragma once
// What the engine needs from the machine it runs on: the screen, sound, addresses, quitting, drawing.
// The SDL host makes a real app of it; the headless host records every request for tests and replays.
#include <string>

#include "platform/DebugLog.h"

namespace sprout {

class Engine;
struct SoundClip;

// The largest screen side in pixels the app takes (a window, a replay, a screenshot): an 8K screen.
inline constexpr int kMaxScreenSide = 8192;

// A screen size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// A sound player's request to play a clip on its own channel.
struct SoundRequest {
    int channel = 0;          // one per sound player, stable for its life
    std::string player;       // the player's object name, for records
    const SoundClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
};

class Host {
public:
    virtual ~Host() = default;
    // The screen (window) size in pixels.
    virtual ScreenSize Screen() const = 0;
    // Plays a clip on a channel, cutting whatever that channel played.
    virtual void PlaySound(const SoundRequest& request) = 0;
    // Changes a channel's volume at once.
    virtual void SetVolume(int channel, const std::string& player, float volume) = 0;
    // Stops a channel (its player is gone).
    virtual void StopSound(int channel) = 0;
    // True while a channel plays.
    virtual bool IsPlaying(int channel) const = 0;
    // Opens an external web address.
    virtual void OpenAddress(const std::string& address) = 0;
    // Ends the frame loop after this frame.
    virtual void Quit() = 0;
    // Draws the frame (step 8 of the frame loop).
    virtual void Draw(Engine& engine) = 0;
    // A debug-log entry was written.
    virtual void OnLog(const DebugLog::Entry& entry) = 0;
    // A screen was loaded and built.
    virtual void OnScreenLoaded(const std::string& name) = 0;
    // The loaded screen's objects have run their load hooks: what it holds is what it starts with.
    virtual void OnScreenReady(const Engine&) {}
};

}  // namespace sprout
