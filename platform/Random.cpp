#include "platform/Random.h"

namespace sprout {

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Our own mapping rather than std::uniform_int_distribution, so that sequences are the same
    // with every standard library.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = generator_(); while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float low, float high) {
    float unit = static_cast<float>(generator_() >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
}

}  // namespace sprout
