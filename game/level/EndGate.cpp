#include "game/level/EndGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoxSprite.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::Controller {

void EndGate::Fetch() {
  controllerPlayer = ServiceLocator::TryGet<ControllerPlayer>();
  controllerLevel = ServiceLocator::TryGet<ControllerLevel>();
}

void EndGate::ReadFields(engine::FieldReader& fields) {
  fields.ReadResourcePath("spriteLocked", spriteLocked, {".svg"});
  fields.ReadResourcePath("spriteOpen", spriteOpen, {".svg"});
}

void EndGate::Start() {
  Fetch();
  _look = gameObject()->GetComponent<engine::BoxSprite>();
  // Found once here: the switch happens in the middle of play, where nothing may allocate. A picture
  // that is not there keeps the plain box in its own colour: the gate must still be seen.
  try {
    _lockedFile = spriteLocked.empty() ? std::string() : engine::Resources::Locate(spriteLocked, {".svg"});
    _openFile = spriteOpen.empty() ? std::string() : engine::Resources::Locate(spriteOpen, {".svg"});
  } catch (const std::exception&) {
    _lockedFile.clear();
    _openFile.clear();
  }
  // Barred first: its path is the longer, so the switch to open reuses the box's storage.
  if (engine::BoxSprite* look = _look.Get(); look && !_lockedFile.empty() && !_openFile.empty()) {
    look->SetSpriteFile(_lockedFile.size() >= _openFile.size() ? _lockedFile : _openFile);
    look->color = engine::Color::White();
  }
}

void EndGate::UpdateNew() {
  engine::BoxSprite* look = _look.Get();
  if (look && !controllerLevel) Fetch();  // the level's controller may come up after the gate
  if (!look || !controllerLevel || _lockedFile.empty() || _openFile.empty()) return;
  const bool open = controllerLevel->rescued() >= controllerLevel->numOfHostages() &&
                    controllerLevel->eliminated() >= controllerLevel->numOfEnemies();
  if (_shownOpen == static_cast<int>(open)) return;
  _shownOpen = open ? 1 : 0;
  look->SetSpriteFile(open ? _openFile : _lockedFile);
  look->color = engine::Color::White();
}

void EndGate::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Fetched again: the player may have been replaced since the gate became live.
  Fetch();
  if (!controllerPlayer || !controllerLevel) return;
  engine::GameObject* player = controllerPlayer->gameObject();
  // The collider hit may sit on a child object, so the body's object is compared when there is a
  // body.
  engine::GameObject* toucher = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
  if (toucher == player) controllerLevel->OnEndGateEnter();
}

}  // namespace Grimwick::Controller
