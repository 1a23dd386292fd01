#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Filled shapes with smooth edges, in screen pixels, gathered into buffers kept from one frame to the
// next. SDL's renderers do not multisample, so every shape carries a fringe one pixel wide on its
// outline that fades from its colour to transparent: a ring of triangles instead of drawing through a
// larger target. Shapes in a row of one colour (a figure's limbs) form a group: a flush draws a group's
// insides, then its fringes over them, so its shapes join without a seam at any angle; a group of
// another colour goes over the ones before it with its whole edge. Two SDL_RenderGeometry calls a group.
class ShapeBatch {
 public:
  ShapeBatch();

  // A segment from a to b with round ends of `radius` (a limb); with a == b, a disc.
  void Capsule(Vector2 a, Vector2 b, float radius, Color color);
  void Disc(Vector2 center, float radius, Color color) { Capsule(center, center, radius, color); }
  // A segment from a to b, `halfWidth` to each side, with square ends at a and b (a blade, a barrel).
  void Bar(Vector2 a, Vector2 b, float halfWidth, Color color);

  // Draws what was added (onto nothing without a renderer) and empties the batch; the buffers keep
  // their size. The renderer's draw blend mode is as it was afterwards.
  void Flush(SDL_Renderer* renderer);
  void Clear();
  bool empty() const { return _indices.empty(); }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  int indexCount() const { return static_cast<int>(_indices.size() + _fringes.size()); }

  // Half the fringe's width: the fringe runs this far inside and outside the true outline.
  static constexpr float kHalfFeather = 0.5f;
  // No shape is drawn wider than this many pixels to each side, whatever the data or the zoom says.
  static constexpr float kMaxRadius = 4096.0f;

 private:
  // The caller has added `count` points of a convex outline (all on the inside edge of the fringe)
  // and then the same points pushed out to its outside edge: fills the inside and the ring between.
  void CloseOutline(int first, int count);
  void Push(Vector2 p, SDL_Color color) { _vertices.push_back({{p.x, p.y}, color, {0, 0}}); }
  // Starts a group unless the last shape had this colour.
  void Begin(SDL_Color color);

  struct Group {
    int insides = 0, fringes = 0;  // where its indices begin
    bool opaque = true;            // its insides can be drawn without blending
  };

  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;  // the insides
  std::vector<int> _fringes;
  std::vector<Group> _groups;
  SDL_Color _last{0, 0, 0, 0};
};

}  // namespace engine
