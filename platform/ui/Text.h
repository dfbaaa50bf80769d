#pragma once
// A text in a user-interface rectangle. Its content may colour parts of it with
// "<color=#rrggbb>...</color>"; markup that is nested or malformed shows as plain text.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/EnumField.h"

namespace sprout {

// A stretch of text of one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class Text : public Behaviour {
    SPROUT_COMPONENT(Text)
public:
    enum class Align { Left, Center, Right };
    // What the text says, with colour markup.
    std::string content;
    // A disabled text is not drawn.
    bool enabled = true;
    // Font asset id and size in canvas units.
    std::string font = "text";
    float fontSize = 64;
    Color color{0.2f, 0.2f, 0.2f, 1};
    Align alignment = Align::Center;
    // The largest font size and outline width a layout may give, in canvas units.
    static constexpr float kLargestFontSize = 2000;
    static constexpr float kWidestOutline = 100;
    // Outline around the letters; none when the width is 0.
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 0;

    // The content split into coloured runs (the text's own colour outside markup); parsed again only
    // when the content or the colour has changed since the last call.
    const std::vector<TextRun>& Runs() const;

private:
    mutable std::string parsedContent_;
    mutable Color parsedColor_;
    mutable std::vector<TextRun> runs_;
    mutable bool parsed_ = false;
};

template <>
struct EnumNames<Text::Align> {
    static constexpr const char* names[] = {"left", "center", "right"};
};
template <>
struct detail::FieldTraits<Text::Align> : EnumFieldTraits<Text::Align> {};

// Splits `content` into runs: "<color=#" + six hex digits + ">" ... "</color>" colours its inside;
// anything else, nested or unclosed markup included, is plain text of `base` colour.
std::vector<TextRun> ParseColorMarkup(const std::string& content, Color base);

}  // namespace sprout
