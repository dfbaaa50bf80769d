#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Text) {
    type.Field("content", &Text::content)
        .Field("enabled", &Text::enabled)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

std::vector<TextRun> Text::Runs() const { return ParseColorMarkup(content, color); }

std::vector<TextRun> ParseColorMarkup(const std::string& content, Color base) {
    static const std::string open = "<color=#", close = "</color>";
    std::vector<TextRun> runs;
    auto add = [&](std::string text, Color color) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().color == color) runs.back().text += text;
        else runs.push_back({std::move(text), color});
    };
    size_t at = 0;
    while (at < content.size()) {
        size_t tag = content.find(open, at);
        if (tag == std::string::npos) break;
        // A run is well-formed when six hex digits and '>' follow, and its closing tag comes before
        // any other opening tag (no nesting).
        size_t inner = tag + open.size() + 7;
        Color color;
        bool wellFormed = inner <= content.size() && content[inner - 1] == '>' &&
                          ParseHexColor(content.substr(tag + open.size(), 6).c_str(), color);
        size_t end = wellFormed ? content.find(close, inner) : std::string::npos;
        size_t nested = wellFormed ? content.find(open, inner) : std::string::npos;
        if (end == std::string::npos || nested < end) {
            add(content.substr(at, tag + 1 - at), base);
            at = tag + 1;
            continue;
        }
        add(content.substr(at, tag - at), base);
        add(content.substr(inner, end - inner), color);
        at = end + close.size();
    }
    add(content.substr(std::min(at, content.size())), base);
    return runs;
}

}  // namespace sprout
