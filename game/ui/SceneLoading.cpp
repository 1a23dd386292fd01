/*
 * Fills a bar while a delayed call counts down, then loads the scene named by the saved gameFlow.
 * Start records the bar's full width and schedules LoadScene; UpdateNew only animates and does not
 * trigger the load.
 */
#include "game/ui/SceneLoading.h"

#include <stdexcept>

#include "engine/core/Callback.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"

namespace Grimwick::UI {

std::string SceneLoading::GetSceneName(GameFlow gameFlow) {
  switch (gameFlow) {
    case GameFlow::SceneLoading:
      return "Loading";
    case GameFlow::SceneHome:
      return "Home";
    case GameFlow::SceneGamePlay:
      return "GamePlay";
  }
  // Reached only by a value outside the enum, such as one cast from a bad number.
  throw std::out_of_range("gameFlow");
}

void SceneLoading::ReadFields(engine::FieldReader& fields) {
  UiBase::ReadFields(fields);
  fields.ReadComponent("loadingBar", loadingBar);
}

void SceneLoading::OnEnable() {
  UiBase::OnEnable();
  if (mgSound) mgSound->StopMusic();
}

void SceneLoading::Start() {
  // The template's width is the full width, so it must be read before UpdateNew starts shrinking
  // it.
  if (engine::RectTransform* bar = loadingBar.Get()) sizeX = bar->size.x;
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(
      kLoadAfterSeconds, engine::Callback::Bind(this, &SceneLoading::LoadScene), gameObject());
}

void SceneLoading::UpdateNew() {
  duration += engine::Time::deltaTime();
  if (duration < kLoadAfterSeconds) {
    // Elapsed seconds serve directly as the fraction because kLoadAfterSeconds is 1: a 400 wide
    // bar is 100 wide after 0.25 s.
    if (engine::RectTransform* bar = loadingBar.Get()) bar->size.x = sizeX * duration;
  }
}

void SceneLoading::OnWakeUp() {
  UiBase::OnWakeUp();
  if (mgAd) mgAd->ShowBanner();
}

void SceneLoading::OnDim() {
  UiBase::OnDim();
  if (mgAd) mgAd->HideBanner();
}

void SceneLoading::LoadScene() {
  // gameFlow is read only now, so a change made during the wait still counts.
  mgData = ServiceLocator::GetService<Manager::ManagerData>();
  engine::SceneManager::LoadScene(GetSceneName(mgData->gameFlow));
}

}  // namespace Grimwick::UI
