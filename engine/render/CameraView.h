#pragma once

#include "engine/core/Math.h"

namespace engine {

// What one camera sees, for one screen size: the mapping between world units (y up) and screen
// pixels (y down, origin top left). The vertical extent is fixed by the half-height; a wider window
// shows more of the world sideways.
class CameraView {
 public:
  CameraView() = default;
  CameraView(Vector2 center, float halfHeight, int screenWidth, int screenHeight);

  Vector2 center() const { return _center; }
  float halfHeight() const { return _halfHeight; }
  float halfWidth() const { return _halfHeight * static_cast<float>(_width) / static_cast<float>(_height); }
  int screenWidth() const { return _width; }
  int screenHeight() const { return _height; }
  float PixelsPerUnit() const { return static_cast<float>(_height) / (2 * _halfHeight); }

  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  // Whether a circle around `world` is at least partly in view.
  bool Sees(Vector2 world, float radius) const;

 private:
  Vector2 _center;
  float _halfHeight = 6;
  int _width = 1280;
  int _height = 720;
};

}  // namespace engine
