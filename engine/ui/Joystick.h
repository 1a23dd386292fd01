#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class GameObject;
class Input;
class RectTransform;

// A fixed on-screen stick. The base is the object's own rectangle (with a graphic, so a press can
// reach it); the handle is a child that a finger or the mouse pressed inside the base drags within its
// reach. Each axis reads from -1 to 1 (x right, y up), zero inside the dead zone; lifting the finger,
// or Release, returns the input to zero and the handle to the centre. A press that starts anywhere
// else (another button, a popup over the stick) is never taken, and each finger is followed on its
// own, so one finger can walk while another aims. Scripts hold it by name (`aim-drag NAME X Y`).
class Joystick : public Behaviour {
 public:
  Joystick() : Behaviour(kUpdate) {}

  Ref<RectTransform> handle;
  // How far the handle travels, as a fraction of the base's half width.
  float handleRange = 1;
  // Pushes up to this fraction of the reach read as zero.
  float deadZone = 0.1f;

  // Template fields: "handle" ({"ref": ...} to the handle's RectTransform), "handleRange", "deadZone".
  void ReadFields(FieldReader& fields);

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  Vector2 Direction() const { return _input; }
  bool Held() const { return _holder != Holder::None; }
  // Whether the stick is held by the mouse pointer (or by the finger the window system mirrors as it).
  bool HoldsPointer() const;
  bool HoldsFinger(std::int64_t finger) const { return _holder == Holder::Finger && _finger == finger; }

  // Does what a lifted finger does.
  void Release();

  // The reach of the handle on screen, in pixels.
  float ReachPixels() const;

  // The stick an object belongs to (its own or its nearest ancestor's), or null.
  static Joystick* Around(const GameObject* object);

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Holder : std::uint8_t { None, Mouse, Finger, Script };

  Vector2 Centre() const;
  // Whether a press at `point` lands on this stick: inside the base and not covered by anything else.
  bool Takes(Vector2 point) const;
  void Drag(Vector2 screenPoint);
  // `offset` in fractions of the reach, x right and y up.
  void Place(Vector2 offset);
  void FollowScript(Input& input);
  void FollowPointers(Input& input);

  Holder _holder = Holder::None;
  std::int64_t _finger = 0;
  bool _mirrorsPointer = false;
  Vector2 _input;
};

}  // namespace engine
