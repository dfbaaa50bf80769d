/*
 * Checks an SVG document in one forward scan, without building a tree. The main loop jumps from
 * one '<' to the next, steps over comments and declarations, and keeps a stack of open element
 * names to match the closing tags. The root's size attributes are set aside while its tag is read
 * and turned into numbers right after it. The first problem stops the scan: the failure helpers
 * store it in the shared result, which is then returned with whatever had been filled in before.
 */
#include "platform/SvgCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/NumberText.h"

namespace sprout {

namespace {

// Elements deeper than this, or more of them, are not a picture of ours but a trap for the renderer.
constexpr size_t kDeepestNesting = 256;
constexpr size_t kMostElements = 200000;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

class SvgReader {
public:
    explicit SvgReader(std::string_view text) : text_(text) {}

    SvgCheck Run() {
        // Tested before any scanning, so the work done on an oversized input does not grow with
        // it.
        if (text_.size() > kLargestSvgBytes)
            return FailWhole("is larger than " + std::to_string(kLargestSvgBytes) + " bytes");
        std::vector<std::string_view> open;
        size_t elements = 0;
        bool rootSeen = false;
        while (at_ < text_.size()) {
            const size_t lt = text_.find('<', at_);
            if (lt == std::string_view::npos) {
                // Trailing text inside an open element falls through to the check after the loop,
                // which names the element left open.
                if (!OnlySpace(at_, text_.size()) && open.empty()) return Fail(at_, "has text after its root element");
                break;
            }
            if (open.empty() && !OnlySpace(at_, lt)) return Fail(at_, "has text outside its root element");
            at_ = lt;
            // These come before the "<!" test because comments and CDATA sections begin with the
            // same two characters. Skip also returns true when the construct is not closed, hence
            // the look at ok_.
            if (Skip("<?", "?>") || Skip("<!--", "-->") || Skip("<![CDATA[", "]]>")) {
                if (!ok_) return result_;
                continue;
            }
            if (text_.compare(at_, 2, "<!") == 0) {
                // A document type: its internal subset may hold '>' inside brackets.
                if (rootSeen) return Fail(at_, "has a document type after its root element");
                // In <!DOCTYPE svg [<!ENTITY a "b">]> the '[' at offset 14 comes before the first
                // '>' at 29, so the end sought is "]>" and the scan goes on at 32. Without a '['
                // the find gives npos, the largest value, and a plain '>' ends it.
                const std::string_view close = text_.find('[', at_) < text_.find('>', at_) ? "]>" : ">";
                const size_t end = text_.find(close, at_);
                if (end == std::string_view::npos) return Fail(at_, "has a document type that is not closed");
                at_ = end + close.size();
                continue;
            }
            if (text_.compare(at_, 2, "</") == 0) {
                const size_t start = at_;
                at_ += 2;
                const std::string_view name = Name();
                SkipSpace();
                if (name.empty() || at_ >= text_.size() || text_[at_] != '>') return Fail(start, "has a broken closing tag");
                // The stack holds views into the text, and they compare by their characters, so
                // case matters.
                if (open.empty() || open.back() != name)
                    return Fail(start, "closes <" + std::string(name) + "> where " +
                                           (open.empty() ? std::string("nothing is open")
                                                         : "<" + std::string(open.back()) + "> is open"));
                open.pop_back();
                ++at_;
                continue;
            }
            const size_t start = at_;
            ++at_;
            const std::string_view name = Name();
            if (name.empty()) return Fail(start, "has a '<' that starts no element");
            if (open.empty() && rootSeen) return Fail(start, "has a second root element <" + std::string(name) + ">");
            const bool root = open.empty();
            // The name is compared with its prefix, so a root written <svg:svg> is refused.
            if (root && name != "svg") return Fail(start, "is not an SVG document (its root is <" + std::string(name) + ">)");
            if (++elements > kMostElements) return Fail(start, "has more than " + std::to_string(kMostElements) + " elements");
            bool closed = false;
            if (!Attributes(root, closed)) return result_;
            if (root) {
                rootSeen = true;
                result_.rootTagEnd = at_;
                // Run while the root is the latest tag read, so a bad size is reported on the line
                // where that tag starts.
                if (!RootSize(start)) return result_;
            }
            // A self-closing element never goes on the stack, so it takes no nesting level. With
            // 256 elements open, one more that stays open is refused.
            if (!closed) {
                if (open.size() >= kDeepestNesting)
                    return Fail(start, "nests elements more than " + std::to_string(kDeepestNesting) + " deep");
                open.push_back(name);
            }
        }
        if (!open.empty()) return Fail(text_.size(), "ends before <" + std::string(open.back()) + "> is closed");
        if (!rootSeen) return FailWhole("has no <svg> element");
        return result_;
    }

private:
    // The problem at `offset`, on its line.
    SvgCheck Fail(size_t offset, std::string problem) {
        FailWhole(std::move(problem));
        result_.line = 1;
        for (size_t i = 0; i < offset && i < text_.size(); ++i) result_.line += text_[i] == '\n';
        return result_;
    }
    // A problem of the file as a whole.
    SvgCheck FailWhole(std::string problem) {
        ok_ = false;
        result_.problem = std::move(problem);
        result_.line = 0;
        return result_;
    }

    bool OnlySpace(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i)
            if (!IsSpace(text_[i])) return false;
        return true;
    }

    // Steps over a construct from `open` to `close` when one starts here.
    bool Skip(std::string_view open, std::string_view close) {
        if (text_.compare(at_, open.size(), open) != 0) return false;
        // The search starts past the opening, so the dashes of "<!-->" do not count as its own
        // end.
        const size_t end = text_.find(close, at_ + open.size());
        if (end == std::string_view::npos) {
            Fail(at_, "has a \"" + std::string(open) + "\" that is not closed");
            return true;
        }
        at_ = end + close.size();
        return true;
    }

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }

    std::string_view Name() {
        const size_t start = at_;
        while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    // Reads the attributes up to '>' or "/>"; keeps the root's size attributes.
    bool Attributes(bool root, bool& closed) {
        for (;;) {
            // Remembers where the last name or value ended. If no space follows it, at_ still
            // equals this below, which is how a="1"b="2" is caught.
            const size_t before = at_;
            SkipSpace();
            // The comma runs Fail for its effect on the result and then returns false; the other
            // failures here do the same.
            if (at_ >= text_.size()) return Fail(before, "ends inside a tag"), false;
            if (text_[at_] == '>') return ++at_, true;
            // Returns the value of the assignment, which is true, and tells the caller that no
            // closing tag will follow.
            if (text_.compare(at_, 2, "/>") == 0) return at_ += 2, closed = true;
            if (at_ == before) return Fail(at_, "has attributes without space between them"), false;
            const size_t start = at_;
            const std::string_view name = Name();
            SkipSpace();
            if (name.empty() || at_ >= text_.size() || text_[at_] != '=') return Fail(start, "has a broken attribute"), false;
            ++at_;
            SkipSpace();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return Fail(start, "has an attribute value without quotes"), false;
            const char quote = text_[at_];
            // The value runs to the same kind of quote that opened it, so it may hold the other
            // kind, and a '>' too.
            const size_t end = text_.find(quote, at_ + 1);
            if (end == std::string_view::npos) return Fail(start, "has an attribute value that is not closed"), false;
            const std::string_view value = text_.substr(at_ + 1, end - at_ - 1);
            if (value.find('<') != std::string_view::npos) return Fail(start, "has a '<' inside an attribute value"), false;
            at_ = end + 1;
            // Attributes of other elements are checked for form and then dropped.
            if (!root) continue;
            if (name == "viewBox") viewBox_ = value;
            else if (name == "width") width_ = value;
            else if (name == "height") height_ = value;
            else if (name != "xmlns" && !name.starts_with("xmlns:") && name != "version") plain_ = false;
        }
    }

    // The numbers of `text` separated by spaces or commas; false when anything else is there.
    static bool Numbers(std::string_view text, std::vector<double>& numbers, bool allowPixels) {
        // Returns true with no numbers for text that is empty or all separators, so callers also
        // check the count. "0 0 24 24" gives four numbers; "48px" gives 48 when pixels are
        // allowed.
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
            // Separators at the end are accepted.
            if (i == text.size()) break;
            double value = 0;
            size_t length = 0;
            if (!ReadDecimalPrefix(text.substr(i), value, length) || !std::isfinite(value)) return false;
            i += length;
            if (allowPixels && text.compare(i, 2, "px") == 0) i += 2;
            numbers.push_back(value);
        }
        return true;
    }

    bool RootSize(size_t start) {
        // Zero is refused and the limit itself is accepted.
        auto side = [](double v) { return v > 0 && v <= kLargestSvgSide; };
        std::vector<double> box;
        // The view box is required even when width and height are given, and an empty one counts
        // as missing.
        if (viewBox_.empty()) return Fail(start, "has no viewBox on its <svg> element"), false;
        if (!Numbers(viewBox_, box, false) || box.size() != 4)
            return Fail(start, "has a viewBox that is not four numbers"), false;
        // The first two numbers, the origin, have no range of their own and may be negative.
        if (!side(box[2]) || !side(box[3]))
            return Fail(start, "has a viewBox whose width and height are not from 0 to " +
                                   std::to_string(static_cast<int>(kLargestSvgSide))), false;
        // The view box supplies both sides first, and the loop below replaces each one that the
        // root states. A viewBox of "0 0 24 24" with just width="48" gives 48 by 24.
        result_.width = box[2];
        result_.height = box[3];
        std::copy(box.begin(), box.end(), result_.viewBox);
        result_.plainRoot = plain_;
        for (auto [text, size] : {std::pair{width_, &result_.width}, std::pair{height_, &result_.height}}) {
            if (text.empty()) continue;
            std::vector<double> number;
            if (!Numbers(text, number, true) || number.size() != 1 || !side(number[0]))
                return Fail(start, "has a width or height that is not a size in pixels from 0 to " +
                                       std::to_string(static_cast<int>(kLargestSvgSide))), false;
            *size = number[0];
        }
        return true;
    }

    // Not a copy: the element names and the kept attribute values all point into this text, so it
    // must outlive the reader.
    std::string_view text_;
    size_t at_ = 0;
    bool ok_ = true;
    SvgCheck result_;
    std::string_view viewBox_, width_, height_;
    // Turns false at the first root attribute outside the accepted names and stays so.
    bool plain_ = true;
};

}  // namespace

// The result owns its problem text, so the document is not needed after the call.
SvgCheck CheckSvg(std::string_view document) { return SvgReader(document).Run(); }

}  // namespace sprout
