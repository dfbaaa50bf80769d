#include "platform/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sprout {

namespace {

template <class Number>
Number ReadBack(const char* text);
template <>
double ReadBack<double>(const char* text) { return std::strtod(text, nullptr); }
template <>
float ReadBack<float>(const char* text) { return std::strtof(text, nullptr); }

// Chooses between fixed and scientific notation for the significant digits `digits` (no trailing
// zeros) of a number digits[0].digits[1..] x 10^exponent; the fixed form wins a tie. A whole number
// in fixed notation shows its exact digits (9223372036854775808, not 9223372036854776000), as
// printf's %.0f does; that has the same length.
std::string Notation(bool negative, const std::string& digits, int exponent, double value) {
    const int count = static_cast<int>(digits.size());
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += "0";
    scientific += std::to_string(magnitude);

    std::string fixed;
    if (exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    }
    else if (exponent >= 0) fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    else fixed = "0." + std::string(-exponent - 1, '0') + digits;
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class Number>
std::string Shortest(Number value, int mostDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back exactly; printf rounds correctly, so the first
    // precision that does is also the closest text of that length.
    char text[64];
    for (int precision = 0; precision < mostDigits; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (ReadBack<Number>(text) == value || precision + 1 == mostDigits) break;
    }
    // text is now "-d.ddde±xx"
    std::string_view form(text);
    const bool negative = form.front() == '-';
    if (negative) form.remove_prefix(1);
    const size_t e = form.find('e');
    std::string digits;
    for (char c : form.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return Notation(negative, digits, std::atoi(std::string(form.substr(e + 1)).c_str()), static_cast<double>(value));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest decimal number at the start of `text`, the form that std::from_chars
// reads: -?(digits[.digits*]|.digits)([eE][+-]?digits)?; 0 when there is none.
size_t DecimalLength(std::string_view text) {
    size_t at = 0;
    auto digitsFrom = [&](size_t from) {
        while (from < text.size() && IsDigit(text[from])) ++from;
        return from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    size_t end = digitsFrom(at), digits = end - at;
    if (end < text.size() && text[end] == '.') {
        const size_t fractionEnd = digitsFrom(end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
    if (digits == 0) return 0;  // "", "-", "." and "-." are no number
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        // An exponent without digits is not part of the number ("1e" is 1 and a letter).
        if (const size_t exponentEnd = digitsFrom(exponent); exponentEnd > exponent) end = exponentEnd;
    }
    return end;
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value, 17); }
std::string ShortestText(float value) { return Shortest(value, 9); }

bool ReadDecimalPrefix(std::string_view text, double& out, size_t& length) {
    const size_t found = DecimalLength(text);
    if (found == 0) return false;
    const std::string copy(text.substr(0, found));  // strtod needs the end of the number marked
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    length = found;
    return true;
}

bool ReadDecimal(std::string_view text, double& out) {
    size_t length = 0;
    double value = 0;
    if (!ReadDecimalPrefix(text, value, length) || length != text.size()) return false;
    out = value;
    return true;
}

}  // namespace sprout
