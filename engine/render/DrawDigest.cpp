#include "engine/render/DrawDigest.h"

#include <cstring>

#include "engine/render/CameraView.h"

namespace engine {

namespace {
// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}
}  // namespace

DrawDigest& DrawDigest::Add(std::uint64_t value) {
  _hash = Mix(_hash ^ Mix(value + 0x632be59bd9b4e019ull));
  return *this;
}

DrawDigest& DrawDigest::Add(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Add(static_cast<std::uint64_t>(bits));
}

DrawDigest& DrawDigest::Add(std::string_view text) {
  // The length first, so "ab" + "c" and "a" + "bc" differ.
  Add(static_cast<std::uint64_t>(text.size()));
  std::uint64_t word = 0;
  std::size_t filled = 0;
  for (const char c : text) {
    word = (word << 8) | static_cast<unsigned char>(c);
    if (++filled == 8) {
      Add(word);
      word = 0;
      filled = 0;
    }
  }
  if (filled > 0) Add(word);
  return *this;
}

DrawDigest& DrawDigest::Add(const CameraView& view) {
  return Add(view.center()).Add(view.halfHeight()).Add(view.screenWidth()).Add(view.screenHeight());
}

}  // namespace engine
