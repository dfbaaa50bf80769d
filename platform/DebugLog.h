#pragma once
// The debug log: plain text lines in order; where they go is up to the host.
#include <functional>
#include <string>
#include <vector>

namespace sprout {

class DebugLog {
public:
    enum class Kind { Line, Fault };
    struct Entry {
        Kind kind;
        std::string text;
    };
    using Listener = std::function<void(const Entry&)>;

    // Appends an ordinary line.
    void Write(std::string text) { Add({Kind::Line, std::move(text)}); }
    // Appends a fault line (an operation or sequence ended by a broken rule).
    void WriteFault(std::string text) { Add({Kind::Fault, std::move(text)}); }
    // Every entry so far, oldest first.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The texts of every ordinary line so far.
    std::vector<std::string> Lines() const;
    // The texts of every fault line so far.
    std::vector<std::string> Faults() const;
    // Calls `listener` for every later entry.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    void Add(Entry entry);
    std::vector<Entry> entries_;
    Listener listener_;
};

}  // namespace sprout
