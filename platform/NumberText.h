#pragma once
// Numbers as text without <charconv>'s floating-point forms, which the browser's and Android's
// standard libraries lack. The text is what std::to_chars gives: the shortest that reads back as the
// same number, in fixed or scientific notation, whichever is shorter ("0.1", "1e+20", "100000").
#include <string>
#include <string_view>

namespace sprout {

// The shortest text that reads back as the same double.
std::string ShortestText(double value);
// The shortest text that reads back as the same float.
std::string ShortestText(float value);
// Reads a whole text as a decimal number ("-1.5", ".5", "2e3"; no sign "+", no spaces, no hex);
// false when the text is anything else or out of the double's range.
bool ReadDecimal(std::string_view text, double& out);
// Reads the longest decimal number at the start of `text` ("2.5px" gives 2.5 and a length of 3);
// false when none starts there or it is out of range.
bool ReadDecimalPrefix(std::string_view text, double& out, size_t& length);

}  // namespace sprout
