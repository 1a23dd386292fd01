#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class IDrawable;

// Everything there is to draw this frame. Drawables join when they become visible and leave when
// they stop (DrawableComponent does both for components); the renderer sorts a copy each frame.
class DrawList {
 public:
  struct Entry {
    IDrawable* drawable;
    std::uint64_t sequence;  // joining order, the last tie-break of the sort
  };

  static void Add(IDrawable* drawable);
  static void Remove(IDrawable* drawable);
  static bool Contains(const IDrawable* drawable);
  static const std::vector<Entry>& Entries();
};

}  // namespace engine
