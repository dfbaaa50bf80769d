#pragma once
// A broken rule met by component code: it ends the running operation or sequence.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sprout {

// Thrown where a step meets a broken rule; the engine catches it at the entry into component code.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The standard text-to-integer conversion: optional surrounding white space, optional sign, decimal
// digits; anything else, or a value outside 32 bits, is a fault.
int ParseInt(std::string_view text);

// Outside input as a message quotes it: control characters written as \xNN, and anything beyond the
// first 60 bytes cut to "..." with the full length, so a message stays one short line.
std::string QuotedCut(std::string_view text);
// Names joined by ", ", for a message that lists what a place allows.
std::string Listed(std::initializer_list<const char*> names);

}  // namespace sprout
