/*
 * Stores each entry in order, then shows it to the listener, and copies texts out by kind.
 */
#include "platform/DebugLog.h"

namespace sprout {

std::vector<std::string> DebugLog::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Kind::Line) out.push_back(e.text);
    return out;
}

std::vector<std::string> DebugLog::Faults() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Kind::Fault) out.push_back(e.text);
    return out;
}

void DebugLog::Add(Entry entry) {
    entries_.push_back(std::move(entry));
    // Calling an empty std::function throws, so it is tested first.
    if (listener_) listener_(entries_.back());
}

}  // namespace sprout
