#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class CameraView;

// A running 64-bit digest of what a drawable is about to draw (where, in what colour, which picture or
// text), so that the renderer can tell a frame that would repeat the last one pixel for pixel. Values
// are taken bit for bit: a float that moved by the least amount makes another digest.
class DrawDigest {
 public:
  DrawDigest& Add(std::uint64_t value);
  DrawDigest& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  DrawDigest& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  DrawDigest& Add(float value);
  DrawDigest& Add(Vector2 value) { return Add(value.x).Add(value.y); }
  DrawDigest& Add(const Color& value) { return Add(value.r).Add(value.g).Add(value.b).Add(value.a); }
  DrawDigest& Add(const Rect& value) { return Add(value.x).Add(value.y).Add(value.width).Add(value.height); }
  DrawDigest& Add(std::string_view text);
  // Everything a drawable in world units reads from the camera.
  DrawDigest& Add(const CameraView& view);

  std::uint64_t value() const { return _hash; }

 private:
  std::uint64_t _hash = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
