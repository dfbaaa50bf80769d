#pragma once
// A JSON document that remembers where every value and key came from, so a layout problem can be
// reported at its line and column. Objects keep their keys in the order they were written.
#include <memory>
#include <string>
#include <vector>

#include "platform/Fault.h"

namespace sprout {

// A place in a source file: line and column count from 1.
struct SourcePos {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;
    // "file:line:column".
    std::string Describe() const;
};

// A problem in a layout: where it is, the place in the layout it belongs to (an object path and the
// component and field), and what was expected.
class LayoutError : public Fault {
public:
    LayoutError(const SourcePos& pos, const std::string& detail);
    // The same problem, said to belong to `place` ("Canvas/Letters/3 > Image.sprite").
    LayoutError Placed(const std::string& place) const;
    const SourcePos& Pos() const { return pos_; }
    const std::string& Detail() const { return detail_; }
    // True once a place was given (the screen's own keys have an empty place).
    bool IsPlaced() const { return placed_; }

private:
    LayoutError(const SourcePos& pos, const std::string& place, const std::string& detail);
    SourcePos pos_;
    std::string detail_;
    bool placed_ = false;
};

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    struct Member;

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false;  // written without fraction or exponent
    std::string text;
    std::vector<JsonValue> items;
    std::vector<Member> members;
    SourcePos pos;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsString() const { return kind == Kind::String; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }
    // The member of an object with that key, or null.
    const JsonValue* Find(const std::string& key) const;
    JsonValue* Find(const std::string& key);
    // The member entry (key and position) of that key, or null.
    const Member* FindMember(const std::string& key) const;
    // Sets or adds a member of an object.
    void Set(const std::string& key, SourcePos keyPos, JsonValue value);
    // Sets or adds every member of `from`, in their order, in time linear in both.
    void SetAll(const std::vector<Member>& from);
    // A short description for messages: "text \"abc\"", "number 3", "an object"...
    std::string Describe() const;
};

struct JsonValue::Member {
    std::string key;
    SourcePos keyPos;
    JsonValue value;
};

// Parses a whole document; malformed JSON or a key written twice in one object is a LayoutError.
JsonValue ParseJson(const std::string& text, const std::string& fileName);

}  // namespace sprout
