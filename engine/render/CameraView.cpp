/*
 * Maps points between world and screen with a single scale, measured from the middle of the
 * screen. The constructor raises a non-positive size or tiny half-height to a small minimum, so
 * the mappings never divide by zero.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace engine {

CameraView::CameraView(Vector2 center, float halfHeight, int screenWidth, int screenHeight)
    : _center(center),
      _halfHeight(halfHeight > 1e-4f ? halfHeight : 1e-4f),
      _width(screenWidth > 0 ? screenWidth : 1),
      _height(screenHeight > 0 ? screenHeight : 1) {}

Vector2 CameraView::WorldToScreen(Vector2 world) const {
  const float ppu = PixelsPerUnit();
  // At half-height 6 and 720 pixels a unit is 60 pixels, so a point 2 units above the centre gets
  // y 360 - 120 = 240.
  return {(world.x - _center.x) * ppu + static_cast<float>(_width) * 0.5f,
          static_cast<float>(_height) * 0.5f - (world.y - _center.y) * ppu};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
  const float ppu = PixelsPerUnit();
  return {(screen.x - static_cast<float>(_width) * 0.5f) / ppu + _center.x,
          (static_cast<float>(_height) * 0.5f - screen.y) / ppu + _center.y};
}

bool CameraView::Sees(Vector2 world, float radius) const {
  // Tests the circle's bounding square, so a circle just off a corner can still count as seen.
  return std::fabs(world.x - _center.x) <= halfWidth() + radius &&
         std::fabs(world.y - _center.y) <= _halfHeight + radius;
}

}  // namespace engine
