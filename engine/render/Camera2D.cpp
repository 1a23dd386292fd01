/*
 * Keeps a shared list of live cameras and answers the static view and background queries from the
 * one at its front. OnEnable appends and OnDisable erases, so when the front camera goes, the next
 * oldest takes over. With the list empty, the queries fall back to fixed defaults.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
// In the order they became live; cameras leave it when they stop being live (also on destruction).
std::vector<Camera2D*>& LiveCameras() {
  static std::vector<Camera2D*> cameras;
  return cameras;
}
// Equal to the initial value of `background`, so having no camera looks the same as having an
// untouched one; change both together.
const Color kDefaultBackground{0.11f, 0.12f, 0.14f, 1.0f};
}  // namespace

Camera2D* Camera2D::Main() {
  auto& cameras = LiveCameras();
  return cameras.empty() ? nullptr : cameras.front();
}

CameraView Camera2D::MainView(int screenWidth, int screenHeight) {
  if (Camera2D* camera = Main()) return camera->View(screenWidth, screenHeight);
  return CameraView({0, 0}, kDefaultHalfHeight, screenWidth, screenHeight);
}

Color Camera2D::MainBackground() {
  Camera2D* camera = Main();
  return camera ? camera->background : kDefaultBackground;
}

CameraView Camera2D::View(int screenWidth, int screenHeight) const {
  return CameraView(transform().position(), halfHeight, screenWidth, screenHeight);
}

void Camera2D::ReadFields(FieldReader& fields) {
  fields.Read("halfHeight", halfHeight);
  if (halfHeight <= 0) fields.Fail("halfHeight", "must be greater than 0");
  fields.Read("background", background);
}

void Camera2D::OnEnable() { LiveCameras().push_back(this); }

void Camera2D::OnDisable() {
  auto& cameras = LiveCameras();
  // Erasing this way keeps the others in order, which Main relies on when it takes the front.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace engine
