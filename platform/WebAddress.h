#pragma once
// The one rule for the addresses the app may open in a browser or store.
#include <string>

namespace sprout {

// True for an address that may be opened: https, with a host, no spaces or control characters.
bool IsSafeWebAddress(const std::string& address);

}  // namespace sprout
