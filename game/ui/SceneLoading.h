#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/GameFlow.h"
#include "game/ui/UiBase.h"

namespace engine {
class RectTransform;
}

namespace Grimwick::UI {

// The loading screen every scene change passes through: a bar fills for a second of game time, then the
// scene that the saved data's gameFlow names is loaded.
class SceneLoading : public UiBase {
 public:
  SceneLoading() { uiName = UiName::scene_loading; }

  // "Loading", "Home" or "GamePlay"; anything else throws std::out_of_range naming "gameFlow".
  static std::string GetSceneName(GameFlow gameFlow);
  void LoadScene();

  // Template fields: "loadingBar" ({"ref": ...} to the bar's RectTransform) and UiBase's.
  void ReadFields(engine::FieldReader& fields);

  void UpdateNew() override;
  void OnWakeUp() override;
  void OnDim() override;

  static constexpr float kLoadAfterSeconds = 1.0f;

  engine::Ref<engine::RectTransform> loadingBar;
  float sizeX = 0;
  float duration = 0;  // seconds of game time since the screen started

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace Grimwick::UI
