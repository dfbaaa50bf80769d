#pragma once
// A broken rule met by component code: it ends the running operation or sequence.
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

}  // namespace sprout
