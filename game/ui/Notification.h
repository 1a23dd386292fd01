#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class GameObject;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// The gameplay screen's message banner: each message shows for a few seconds of real time (the game may
// be paused behind it) and a new one restarts the wait.
class Notification : public MyMonoBehavior {
 public:
  static constexpr float kShowSeconds = 2.5f;

  Notification() : MyMonoBehavior(kUpdate) {}

  engine::Ref<engine::Text> txtNotification;
  // The banner switched on and off; the object of the text when left out.
  engine::Ref<engine::GameObject> banner;

  // Template fields: "txtNotification" (Text), "banner".
  void ReadFields(engine::FieldReader& fields);

  void Show(const std::string& content);
  bool Showing() const;

  void UpdateNew() override;

 private:
  engine::GameObject* Banner() const;
  float _left = 0;
};

}  // namespace Grimwick::UI
