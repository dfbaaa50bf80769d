/*
 * Turns JSON text into a tree of JsonValue nodes stamped with their file, line and column, and
 * holds the look-up, merge and description helpers of those nodes. ParseJson runs one JsonReader
 * over the text: Value picks a reader by the first character, and ObjectBody and ArrayBody call it
 * again for what they contain. The reading methods share one cursor (at_, line_, column_) that
 * Advance moves on, which is how an error knows its place. The first problem throws a LayoutError
 * and ends the parse, so a caller gets a whole tree or none.
 */
#include "platform/layout/Json.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace sprout {

std::string SourcePos::Describe() const {
    return (file ? *file : std::string("?")) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

LayoutError::LayoutError(const SourcePos& pos, const std::string& detail)
    : Fault(pos.Describe() + ": " + detail), pos_(pos), detail_(detail) {}

// An empty place adds no prefix to the message but still sets placed_, so a problem with the
// screen's own keys counts as placed and is not placed again further out.
LayoutError::LayoutError(const SourcePos& pos, const std::string& place, const std::string& detail)
    : Fault(pos.Describe() + ": " + (place.empty() ? "" : place + ": ") + detail), pos_(pos), detail_(detail), placed_(true) {}

// Built from detail_ and not from the finished message, so the position is not repeated and an
// earlier place is replaced, not added to.
LayoutError LayoutError::Placed(const std::string& place) const { return LayoutError(pos_, place, detail_); }

const JsonValue* JsonValue::Find(const std::string& key) const {
    const Member* m = FindMember(key);
    return m ? &m->value : nullptr;
}

// The pointer leads into members, so adding a member may leave it dangling.
JsonValue* JsonValue::Find(const std::string& key) {
    for (auto& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

const JsonValue::Member* JsonValue::FindMember(const std::string& key) const {
    for (const auto& m : members)
        if (m.key == key) return &m;
    return nullptr;
}

// An existing key keeps its slot in the order and takes the new position and value; a new key goes
// to the end.
void JsonValue::Set(const std::string& key, SourcePos keyPos, JsonValue value) {
    for (auto& m : members)
        if (m.key == key) {
            m.keyPos = std::move(keyPos);
            m.value = std::move(value);
            return;
        }
    members.push_back({key, std::move(keyPos), std::move(value)});
}

// The index maps a key to its slot, which spares a scan of members for each key of `from`. With
// members a, b and `from` b, c: b is found at slot 1 and overwritten, while c is entered as slot 2
// and then pushed there. The slot is taken from members.size() before the push, so the two must
// stay together.
void JsonValue::SetAll(const std::vector<Member>& from) {
    std::unordered_map<std::string, size_t> at;
    for (size_t i = 0; i < members.size(); ++i) at.emplace(members[i].key, i);
    for (const auto& m : from) {
        auto [found, added] = at.emplace(m.key, members.size());
        if (added) {
            members.push_back(m);
        } else {
            members[found->second].keyPos = m.keyPos;
            members[found->second].value = m.value;
        }
    }
}

std::string JsonValue::Describe() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return boolean ? "true" : "false";
        case Kind::Number: return "number " + ShortestText(number);
        case Kind::String: return "text \"" + QuotedCut(text) + "\"";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

namespace {

// A recursive-descent reader over the text; every error names the place where reading stopped.
class JsonReader {
public:
    JsonReader(const std::string& text, std::shared_ptr<const std::string> file) : text_(text), file_(std::move(file)) {}

    // The byte-order mark is passed by setting at_ directly, without Advance, so the first real
    // character is still column 1.
    JsonValue Document() {
        // A byte-order mark, as some editors save UTF-8, is not part of the document.
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
        SkipSpace();
        JsonValue v = Value(0);
        SkipSpace();
        if (at_ < text_.size()) Fail("unexpected " + Shown() + " after the end of the document");
        return v;
    }

private:
    // Bounds the recursion of Value, and with it the stack a hostile or broken document can use.
    // The outermost value has depth 0, so depth 200 is still read and 201 fails.
    static constexpr int kMaxDepth = 200;
    static constexpr size_t kKeysBeforeIndex = 16;

    static std::string Hex(char c) {
        static const char* digits = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
    }
    SourcePos Here() const { return {file_, line_, column_}; }
    [[noreturn]] void Fail(const std::string& what) const { throw LayoutError(Here(), "bad JSON: " + what); }
    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end matches none of the characters the readers look for, so they can compare
    // without a bounds check of their own. Shown asks AtEnd first to tell the end from a real zero
    // byte.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    std::string Shown() const {
        if (AtEnd()) return "end of file";
        char c = Peek();
        if (static_cast<unsigned char>(c) < 0x20) return "control character";
        if (static_cast<unsigned char>(c) >= 0x80) return "byte " + Hex(c);
        return std::string("'") + c + "'";
    }
    // Needs a character at at_; callers look with Peek or AtEnd first. Columns count bytes, so a
    // two-byte character moves the column by 2.
    void Advance() {
        if (text_[at_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++at_;
    }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Advance();
    }
    void Expect(char c, const char* what) {
        if (Peek() != c) Fail(std::string("expected ") + what + ", found " + Shown());
        Advance();
    }

    // Expects white space to be skipped already, since pos is taken from the cursor before
    // anything is read. The cursor ends just past the value, and the caller judges what follows.
    JsonValue Value(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        JsonValue v;
        v.pos = Here();
        switch (Peek()) {
            case '{': ObjectBody(v, depth); break;
            case '[': ArrayBody(v, depth); break;
            case '"':
                v.kind = JsonValue::Kind::String;
                v.text = String();
                break;
            case 't': Word("true", v, JsonValue::Kind::Bool, true); break;
            case 'f': Word("false", v, JsonValue::Kind::Bool, false); break;
            case 'n': Word("null", v, JsonValue::Kind::Null, false); break;
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) Number(v);
                else Fail("expected a value, found " + Shown());
        }
        return v;
    }

    // Checks only the letters of the word. For "truex" it accepts "true", and the caller then
    // fails on the 'x' where it wants a comma, a bracket or the end.
    void Word(const char* word, JsonValue& v, JsonValue::Kind kind, bool value) {
        for (const char* c = word; *c; ++c) {
            if (Peek() != *c) Fail(std::string("expected ") + word);
            Advance();
        }
        v.kind = kind;
        v.boolean = value;
    }

    void ObjectBody(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Object;
        Advance();
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return;
        }
        // Keys seen so far, for objects past a few members: a linear look-up would make a file of many
        // keys cost their square.
        std::unordered_set<std::string> keys;
        // After a comma the loop wants another key, so a trailing comma as in {"a": 1,} fails at
        // the closing brace.
        for (;;) {
            SkipSpace();
            SourcePos keyPos = Here();
            if (Peek() != '"') Fail("expected a key in double quotes, found " + Shown());
            std::string key = String();
            // Members grow by one a round, so this holds just once, at the 17th key: the 16
            // earlier keys are copied into the set. Before that the members themselves are
            // scanned; from then on a failed insert means the key was there already.
            if (v.members.size() == kKeysBeforeIndex)
                for (const auto& m : v.members) keys.insert(m.key);
            bool twice = v.members.size() < kKeysBeforeIndex
                             ? std::any_of(v.members.begin(), v.members.end(), [&](const auto& m) { return m.key == key; })
                             : !keys.insert(key).second;
            // Thrown with keyPos, not through Fail, because the cursor is already past the key.
            if (twice) throw LayoutError(keyPos, "bad JSON: key \"" + QuotedCut(key) + "\" written twice in one object");
            SkipSpace();
            Expect(':', "':' after the key");
            SkipSpace();
            JsonValue value = Value(depth + 1);
            v.members.push_back({std::move(key), std::move(keyPos), std::move(value)});
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            Expect('}', "',' or '}'");
            return;
        }
    }

    void ArrayBody(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Array;
        Advance();
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return;
        }
        // A trailing comma leads back to Value, which fails on the ']' since no value starts with
        // it.
        for (;;) {
            SkipSpace();
            v.items.push_back(Value(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            Expect(']', "',' or ']'");
            return;
        }
    }

    // Returns the decoded text with the cursor past the closing quote. Used for keys and for
    // values, so both follow the same escape and UTF-8 rules.
    std::string String() {
        Advance();  // the opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("text not closed before the end of file");
            char c = Peek();
            if (c == '"') {
                Advance();
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character inside text (write \\n, \\t)");
            if (static_cast<unsigned char>(c) >= 0x80) {
                Utf8Sequence(out);
                continue;
            }
            if (c != '\\') {
                out += c;
                Advance();
                continue;
            }
            Advance();
            char e = Peek();
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    Advance();
                    unsigned code = Hex4();
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (Peek() != '\\') Fail("unpaired surrogate in \\u escape");
                        Advance();
                        if (Peek() != 'u') Fail("unpaired surrogate in \\u escape");
                        Advance();
                        unsigned low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate in \\u escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        Fail("unpaired surrogate in \\u escape");
                    }
                    AppendUtf8(out, code);
                    continue;  // Hex4 already moved past the digits
                }
                default: Fail("unknown escape \\" + std::string(1, e));
            }
            // Steps over the letter of a one-letter escape.
            Advance();
        }
    }

    // One character of two to four bytes, copied when it is well-formed UTF-8: no stray continuation
    // byte, no overlong form, no surrogate, nothing past U+10FFFF.
    void Utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(Peek());
        // The lead byte tells the length. 0xC0 and 0xC1 could only begin overlong forms and bytes
        // above 0xF4 only codes past U+10FFFF, so they get length 0, as a stray continuation byte
        // does.
        const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || at_ + length > text_.size()) Fail("invalid UTF-8 byte " + Hex(Peek()) + " inside text");
        // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and
        // 0x07 for 4.
        unsigned code = lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + i]);
            if ((next & 0xC0) != 0x80) Fail("invalid UTF-8 sequence inside text (a lead byte without its continuation)");
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by the length. The bytes E0 80 80
        // decode to 0, below 0x800, and are refused as overlong.
        constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            Fail("invalid UTF-8 sequence inside text (overlong, a surrogate or past U+10FFFF)");
        out.append(text_, at_, length);
        for (size_t i = 0; i < length; ++i) Advance();
    }

    // Leaves the cursor after the fourth digit, so its caller must not advance again.
    unsigned Hex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = Peek();
            unsigned digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else Fail("expected four hex digits after \\u");
            code = code * 16 + digit;
            Advance();
        }
        return code;
    }

    // Expects a code that is no surrogate and at most 0x10FFFF, which String has made sure of. For
    // 0xE9 the top bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    void Number(JsonValue& v) {
        size_t start = at_;
        bool integral = true;
        auto digits = [&] {
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("expected a digit, found " + Shown());
            while (Peek() >= '0' && Peek() <= '9') Advance();
        };
        if (Peek() == '-') Advance();
        // A leading zero stands alone: "01" reads as 0, and the caller then fails on the '1'.
        if (Peek() == '0') Advance();
        else digits();
        if (Peek() == '.') {
            integral = false;
            Advance();
            digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            digits();
        }
        v.kind = JsonValue::Kind::Number;
        v.integral = integral;
        v.number = std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
        // A number too large for a double, such as 1e999, comes back from strtod as infinity. The
        // error uses v.pos because the cursor is already past the digits.
        if (!std::isfinite(v.number)) throw LayoutError(v.pos, "bad JSON: number out of range");
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& text_;
    std::shared_ptr<const std::string> file_;
    size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

// The file name is shared by the positions of the whole tree, which keep it alive after the reader
// is gone.
JsonValue ParseJson(const std::string& text, const std::string& fileName) {
    return JsonReader(text, std::make_shared<const std::string>(fileName)).Document();
}

}  // namespace sprout
