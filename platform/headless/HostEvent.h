#pragma once
// One request of the engine as the headless host records it, and its line in an events file.
#include <string>

namespace sprout {

struct HostEvent {
    long frame = 0;        // the frame it happened in
    double t = 0;          // that frame's clock
    std::string kind;      // "sound", "volume", "log", "fault", "screen", "url", "quit" or "tap"
    std::string player;    // sound, volume: the sound player's object
    std::string clip;      // sound: the clip's name
    std::string id;        // sound: the clip's id
    float volume = 0;      // volume: the new volume
    std::string text;      // log, fault: the line written
    std::string name;      // screen: the screen loaded
    std::string address;   // url: the address opened
    float x = 0, y = 0;    // tap: the pixel a replay tapped
};

// The event as one line of JSON without its end of line: "frame", "t", "event" and its kind's fields.
std::string ToJsonLine(const HostEvent& event);

}  // namespace sprout
