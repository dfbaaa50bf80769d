/*
 * Builds an event's JSON from three common fields plus those its kind string selects; a kind
 * without a branch, such as "quit", keeps just the three.
 */
#include "platform/headless/HostEvent.h"

#include <nlohmann/json.hpp>

namespace sprout {

std::string ToJsonLine(const HostEvent& event) {
    nlohmann::json line{{"frame", event.frame}, {"t", event.t}, {"event", event.kind}};
    if (event.kind == "sound") {
        line["player"] = event.player;
        line["clip"] = event.clip;
        line["id"] = event.id;
    } else if (event.kind == "volume") {
        line["player"] = event.player;
        // The float widens to double, so 0.1f is written as 0.10000000149011612.
        line["volume"] = event.volume;
    } else if (event.kind == "log" || event.kind == "fault") {
        line["text"] = event.text;
    } else if (event.kind == "screen") {
        line["name"] = event.name;
    } else if (event.kind == "url") {
        line["address"] = event.address;
    } else if (event.kind == "tap") {
        line["x"] = event.x;
        line["y"] = event.y;
    }
    // Without an indent, dump escapes line breaks inside text and stays on one line; it throws on
    // invalid UTF-8.
    return line.dump();
}

}  // namespace sprout
