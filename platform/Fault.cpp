/*
 * Parses integers from outside text and prepares such text for messages. ParseInt reports bad
 * input by throwing a Fault whose message quotes the text through QuotedCut, so even a huge or
 * binary input gives one short line.
 */
#include "platform/Fault.h"

#include <cctype>
#include <algorithm>
#include <cstdint>

namespace sprout {

int ParseInt(std::string_view text) {
    auto bad = [&]() { return Fault("not an integer: \"" + QuotedCut(text) + "\""); };
    size_t i = 0, end = text.size();
    auto space = [&](size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
    while (i < end && space(i)) ++i;
    while (end > i && space(end - 1)) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Blank text and a lone sign both end here, so the loop below has at least one character to
    // read.
    if (i == end) throw bad();
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) throw bad();
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow 64 bits however long the text is. One
        // past INT32_MAX passes because "-2147483648" is gathered as 2147483648 before the sign is
        // applied; without a minus, the check below refuses it.
        if (value > std::int64_t{INT32_MAX} + 1) throw Fault("integer out of range: \"" + QuotedCut(text) + "\"");
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw Fault("integer out of range: \"" + QuotedCut(text) + "\"");
    return static_cast<int>(value);
}

std::string Listed(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::string QuotedCut(std::string_view text) {
    constexpr size_t kShown = 60;
    size_t shown = std::min(text.size(), kShown);
    // Never end inside a UTF-8 sequence: back up over continuation bytes.
    if (shown < text.size())
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        // Unsigned, so UTF-8 bytes above 0x7F pass through unescaped; a newline (0x0A) becomes
        // \x0a.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace sprout
