/*
 * Judges an address by its prefix and characters alone, without parsing it further.
 */
#include "platform/WebAddress.h"

namespace sprout {

bool IsSafeWebAddress(const std::string& address) {
    const std::string scheme = "https://";
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) return false;
    // Unsigned, so that bytes above 0x7f do not turn negative and count as control characters.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return address[scheme.size()] != '/';
}

}  // namespace sprout
