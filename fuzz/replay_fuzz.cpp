// Fuzzing the replay script parser: each input is read as a script; what it accepts must write back
// to lines that read as the same steps. Nothing may crash, hang or throw anything but a ScriptError.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ReplayScript.h"

namespace {
constexpr size_t kLargestInput = 4u << 20;

bool Same(const sprout::ReplayStep& a, const sprout::ReplayStep& b) {
    return a.command == b.command && a.text == b.text && a.numbers == b.numbers;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > kLargestInput) return -1;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<sprout::ReplayStep> steps;
    try {
        steps = sprout::ParseScript(in, "fuzz.replay");
    } catch (const sprout::ScriptError&) {
        return 0;
    }
    for (const auto& step : steps) {
        std::istringstream line(sprout::FormatStep(step));
        const std::vector<sprout::ReplayStep> again = sprout::ParseScript(line, "again.replay");
        if (again.size() != 1 || !Same(again[0], step)) std::abort();
    }
    return 0;
}
