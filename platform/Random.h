#pragma once
// The engine's one seedable source of random numbers.
#include <cstdint>
#include <random>

namespace sprout {

class Random {
public:
    // Starts the sequence from `seed`; equal seeds give equal sequences.
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    // Restarts the sequence from `seed`.
    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    // A whole number drawn uniformly from [low, high); `low` when the range is empty.
    int Range(int low, int high);
    // A float drawn uniformly from [low, high).
    float Range(float low, float high);

private:
    std::mt19937_64 generator_;
};

}  // namespace sprout
