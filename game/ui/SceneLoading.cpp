#include "game/ui/SceneLoading.h"

#include <stdexcept>

#include "engine/core/Callback.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::UI {

std::string SceneLoading::GetSceneName(GameFlow gameFlow) {
  switch (gameFlow) {
    case GameFlow::SceneLoading: return "Loading";
    case GameFlow::SceneHome: return "Home";
    case GameFlow::SceneGamePlay: return "GamePlay";
  }
  throw std::out_of_range("gameFlow");
}

void SceneLoading::Start() {
  // [ui] sizeX = loadingBar width, once the screen framework gives the bar.
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(
      kLoadAfterSeconds, engine::Callback::Bind(this, &SceneLoading::LoadScene), gameObject());
}

void SceneLoading::UpdateNew() {
  duration += engine::Time::deltaTime();
  // [ui] while duration < 1: loadingBar width = sizeX * duration.
}

void SceneLoading::LoadScene() {
  const GameFlow flow = ServiceLocator::GetService<Manager::ManagerData>()->gameFlow;
  engine::SceneManager::LoadScene(GetSceneName(flow));
}

}  // namespace Grimwick::UI
