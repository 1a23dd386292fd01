#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable random source shared by the game. Integer ranges exclude the upper bound, float ranges
// include both ends.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float Range(float minInclusive, float maxInclusive);
  // Returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  static float value();  // [0, 1]

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
