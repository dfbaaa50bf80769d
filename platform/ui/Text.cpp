#include "platform/ui/Text.h"

#include <algorithm>

namespace sprout {

SPROUT_REGISTER(Text) {
    type.Field("content", &Text::content)
        .Field("enabled", &Text::enabled)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize).Within(1, kLargestFontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth).Within(0, kWidestOutline);
}

const std::vector<TextRun>& Text::Runs() const {
    if (!parsed_ || parsedContent_ != content || !(parsedColor_ == color)) {
        runs_ = ParseColorMarkup(content, color);
        parsedContent_ = content;
        parsedColor_ = color;
        parsed_ = true;
    }
    return runs_;
}

namespace {

const std::string kOpen = "<color=#", kClose = "</color>";

// True when a complete opening tag starts at `tag`: six hex digits and '>'. `inner` is where its text begins.
bool OpeningTag(const std::string& content, size_t tag, Color& color, size_t& inner) {
    inner = tag + kOpen.size() + 7;
    if (inner > content.size() || content[inner - 1] != '>') return false;
    return ParseHexColor(content.substr(tag + kOpen.size(), 6).c_str(), color);
}

// Where markup nested inside the tag at `tag` ends: after the closing tag that balances it, or at the end.
size_t EndOfNest(const std::string& content, size_t tag) {
    int depth = 0;
    size_t at = tag;
    // Each search starts where the last one of its kind stopped: linear in the text.
    size_t open = content.find(kOpen, at), close = content.find(kClose, at);
    for (;;) {
        if (close == std::string::npos) return content.size();
        if (open < close) {
            ++depth;
            at = open + 1;
            open = content.find(kOpen, at);
        } else {
            at = close + kClose.size();
            if (--depth == 0) return at;
            close = content.find(kClose, at);
            if (open < at) open = content.find(kOpen, at);
        }
    }
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(const std::string& content, Color base) {
    std::vector<TextRun> runs;
    auto add = [&](std::string text, Color color) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().color == color) runs.back().text += text;
        else runs.push_back({std::move(text), color});
    };
    // The next opening and closing tags at or after a place. Places only move forward, so each
    // search goes on from where the last one stopped and the whole parse stays linear in the text.
    auto nextAfter = [&](const std::string& tag) {
        return [&content, &tag, found = size_t{0}, known = false](size_t from) mutable {
            if (!known || (found != std::string::npos && found < from)) found = content.find(tag, from);
            known = true;
            return found;
        };
    };
    auto nextOpen = nextAfter(kOpen), nextClose = nextAfter(kClose);
    size_t at = 0;
    while (at < content.size()) {
        size_t tag = nextOpen(at);
        if (tag == std::string::npos) break;
        Color color;
        size_t inner;
        size_t end = OpeningTag(content, tag, color, inner) ? nextClose(inner) : std::string::npos;
        if (end == std::string::npos) {
            // Malformed or never closed: the tag's '<' is plain text; reading goes on after it.
            add(content.substr(at, tag + 1 - at), base);
            at = tag + 1;
            continue;
        }
        if (nextOpen(inner) < end) {
            // Nested: the whole nest is plain text.
            size_t stop = EndOfNest(content, tag);
            add(content.substr(at, stop - at), base);
            at = stop;
            continue;
        }
        add(content.substr(at, tag - at), base);
        add(content.substr(inner, end - inner), color);
        at = end + kClose.size();
    }
    add(content.substr(std::min(at, content.size())), base);
    return runs;
}

}  // namespace sprout
