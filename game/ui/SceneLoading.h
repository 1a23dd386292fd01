#pragma once

#include <string>

#include "game/core/GameFlow.h"
#include "game/core/MyMonoBehavior.h"

namespace Grimwick::UI {

// The loading screen every scene change passes through: after a second of game time it loads the
// scene that the saved data's gameFlow names.
class SceneLoading : public MyMonoBehavior {
 public:
  SceneLoading() : MyMonoBehavior(kUpdate) {}

  // "Loading", "Home" or "GamePlay"; anything else throws std::out_of_range naming "gameFlow".
  static std::string GetSceneName(GameFlow gameFlow);
  void LoadScene();

  void UpdateNew() override;

  static constexpr float kLoadAfterSeconds = 1.0f;

  float sizeX = 0;
  float duration = 0;  // seconds of game time since the screen started

 protected:
  void Start() override;
};

}  // namespace Grimwick::UI
