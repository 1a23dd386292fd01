#include "game/level/LevelDataBase.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::Controller {

void LevelDataBase::ReadFields(engine::FieldReader& fields) { fields.Read("duration", duration); }

void LevelDataBase::Awake() {
  // A level opened on its own (tools, tests) has no controller to tell.
  if (auto* levelService = ServiceLocator::TryGet<ControllerLevel>()) {
    levelService->SetData(duration);
  }
  engine::GameObject::Destroy(gameObject());
}

}  // namespace Grimwick::Controller
