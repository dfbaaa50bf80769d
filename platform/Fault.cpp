#include "platform/Fault.h"

#include <cctype>
#include <cstdint>

namespace sprout {

int ParseInt(std::string_view text) {
    auto bad = [&]() { return Fault("not an integer: \"" + std::string(text) + "\""); };
    size_t i = 0, end = text.size();
    auto space = [&](size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
    while (i < end && space(i)) ++i;
    while (end > i && space(end - 1)) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) throw bad();
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) throw bad();
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{INT32_MAX} + 1) throw Fault("integer out of range: \"" + std::string(text) + "\"");
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw Fault("integer out of range: \"" + std::string(text) + "\"");
    return static_cast<int>(value);
}

}  // namespace sprout
