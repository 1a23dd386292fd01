#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace engine {

class FieldReader;

// The 2D camera: it looks at its object's position, showing `halfHeight` world units above and below
// the centre. The game places and moves it like any object. With no camera in the scene the view is
// centred on the origin with the default half-height.
class Camera2D : public Component {
 public:
  static constexpr float kDefaultHalfHeight = 6.0f;

  float halfHeight = kDefaultHalfHeight;
  Color background{0.11f, 0.12f, 0.14f, 1.0f};

  // The camera that draws: the first one made live that is still live, or null.
  static Camera2D* Main();
  // The main camera's view of a screen of that size, or the default view.
  static CameraView MainView(int screenWidth, int screenHeight);
  static Color MainBackground();

  CameraView View(int screenWidth, int screenHeight) const;
  // Template fields: "halfHeight", "background".
  void ReadFields(FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
