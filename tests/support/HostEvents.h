#pragma once
// Reading what the headless host recorded.
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"

namespace sprout {

// The names of the clips started in `frame`, in order.
inline std::vector<std::string> ClipsStartedIn(const HeadlessHost& host, long frame) {
    std::vector<std::string> names;
    for (const auto& e : host.EventsOf("sound"))
        if (e.frame == frame) names.push_back(e.clip);
    return names;
}

}  // namespace sprout
