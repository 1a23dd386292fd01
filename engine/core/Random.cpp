/*
 * Draws come from one generator with a fixed initial seed, so equal seeds and equal call sequences
 * repeat the same results. An empty or reversed range returns its minimum without using up a draw.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(5489u);
  return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // The distribution excludes its upper end; for a maximum of 1 the bound becomes the next float
  // above 1, so that 1 itself can be drawn.
  std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
  float v = d(Engine());
  return v > maxInclusive ? maxInclusive : v;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
