/*
 * Builds a fixed table of JSON records and puts renamed, repositioned copies of them into a level
 * document. The table is made once and then shared; placing works on a copy, so a record in it
 * keeps its empty name and zero position. Depending on the kind's flags, placing moves the object
 * already there, inserts one, or inserts two doors that refer to each other by name. A new level
 * is a skeleton parsed from text, ready for such placements.
 */
#include "game/editor/PlaceableKinds.h"

namespace Grimwick::Editor {

namespace {

using Json = LevelDocument::Json;

// The collider and the sprite get the same size, so what is drawn matches what is solid. A null
// `tag` leaves the key out rather than writing an empty one.
Json Box(const char* tag, float w, float h, const char* color, int order) {
  Json record;
  record["name"] = "";
  if (tag) record["tag"] = tag;
  record["position"] = Json::array({0, 0});
  record["components"] = Json::array(
      {Json{{"type", "BoxCollider2D"}, {"size", {LevelDocument::Number(w), LevelDocument::Number(h)}}},
       Json{{"type", "BoxSprite"},
            {"size", {LevelDocument::Number(w), LevelDocument::Number(h)}},
            {"color", color},
            {"sortingLayer", "Background"},
            {"sortingOrder", order}}});
  return record;
}

Json FromTemplate(const char* path, bool facingLeft) {
  Json record;
  record["template"] = path;
  record["name"] = "";
  record["position"] = Json::array({0, 0});
  // A negative x scale mirrors the template; without it the record has no scale of its own.
  if (facingLeft) record["scale"] = Json::array({-1, 1});
  return record;
}

std::vector<PlaceableKinds::Kind> MakeKinds() {
  std::vector<PlaceableKinds::Kind> kinds;
  // The returned pointer is good only until the next `add`, since growing the vector may move its
  // elements; set a flag through it in the same statement.
  auto add = [&kinds](std::string label, std::string base, engine::Vector2 offset, Json record) {
    PlaceableKinds::Kind kind;
    kind.label = std::move(label);
    kind.baseName = std::move(base);
    kind.offset = offset;
    kind.record = std::move(record);
    kinds.push_back(std::move(kind));
    return &kinds.back();
  };
  // The offsets of boxes are half their height, as a box is centred on its position. A floor
  // placed at y = 2 is centred at 1.5 with its top at 2; a wall there is centred at 3.4 and stands
  // on 2.
  add("Floor", "Floor", {0, -0.5f}, Box("land", 12, 1, "#546e7a", 0));
  add("Wall", "Wall", {0, 1.4f}, Box("obstructions", 0.3f, 2.8f, "#455a64", 0));
  add("Player start", "Player", {0, 0}, FromTemplate("Prefab/Characters/Player", false))->single = true;
  add("Enemy", "Enemy", {0, 0}, FromTemplate("Prefab/Characters/Enemy", true));
  add("Brawler", "Enemy", {0, 0}, FromTemplate("Prefab/Characters/EnemyBrawler", true));
  add("Weapon carrier", "Enemy", {0, 0}, FromTemplate("Prefab/Characters/EnemyWeaponCarrier", true));
  add("Kicker", "Enemy", {0, 0}, FromTemplate("Prefab/Characters/EnemyKicker", true));
  add("Crate", "Crate", {0, 0}, FromTemplate("Prefab/Level/Crate", false));
  add("Medic kit", "MedicKit", {0, 0}, FromTemplate("Prefab/Level/MedicKit", false));
  add("Prison", "Prison", {0, 0}, FromTemplate("Prefab/Level/Prison", false));
  add("Door pair", "Door", {0, 0}, FromTemplate("Prefab/Level/Door", false))->pair = true;
  add("Elevator stop", "Elevator", {0, 2.3f}, FromTemplate("Prefab/Level/ElevatorStop", false));
  Json gate = Box(nullptr, 1, 3, "#2e7d32", 6);
  gate["components"].push_back(Json{{"type", "EndGate"}});
  add("End gate", "EndGate", {0, 1.5f}, std::move(gate))->single = true;
  return kinds;
}

Json Named(Json record, const std::string& name, engine::Vector2 at) {
  record["name"] = name;
  record["position"] = Json::array({LevelDocument::Number(at.x), LevelDocument::Number(at.y)});
  return record;
}

// Replaces the door's whole "overrides" with the one exit reference. The path goes up to the
// parent and down again, so both doors must be siblings: for `other` "DoorB" it is "../DoorB".
Json ExitTo(Json door, const std::string& other) {
  door["overrides"] = Json{{"components", {{"Door", {{"exitDoor", {{"ref", "../" + other}}}}}}}};
  return door;
}

// New objects go before the player and the controls, where the generator writes them, so the level's
// own parts stay at the ends of the file.
std::size_t InsertionPoint(const LevelDocument& document) {
  // An index not below Count() means the name was not found; with no player and no controls, that
  // index is passed on as the place to insert.
  const std::size_t player = document.Find("Player");
  if (player < document.Count()) return player;
  const std::size_t controls = document.Find("Controls");
  return controls;
}

}  // namespace

const std::vector<PlaceableKinds::Kind>& PlaceableKinds::All() {
  static const std::vector<Kind> kinds = MakeKinds();
  return kinds;
}

std::size_t PlaceableKinds::Place(LevelDocument& document, const Kind& kind, engine::Vector2 at) {
  const engine::Vector2 position{at.x + kind.offset.x, at.y + kind.offset.y};
  if (kind.single) {
    // Found by exact name, so an object already there only moves and keeps its other edits.
    const std::size_t existing = document.Find(kind.baseName);
    if (existing < document.Count()) {
      document.SetPosition(existing, position);
      return existing;
    }
    // The controls name the player, so it goes just before them.
    const std::size_t where = kind.baseName == "Player" ? document.Find("Controls") : InsertionPoint(document);
    return document.Insert(where, Named(kind.record, kind.baseName, position));
  }
  const std::string name = document.UniqueName(kind.baseName);
  if (!kind.pair) return document.Insert(InsertionPoint(document), Named(kind.record, name, position));
  // The first door goes in for a moment so that UniqueName finds its name taken and gives the
  // second another. It is then removed and written anew, because its exit needs that second name.
  const std::size_t placed = document.Insert(InsertionPoint(document), Named(kind.record, name, position));
  const std::string second = document.UniqueName(kind.baseName);
  document.Remove(placed);
  const engine::Vector2 exit{position.x + 4, position.y};
  document.Insert(placed, ExitTo(Named(kind.record, name, position), second));
  // The second door stands 4 units to the right and follows the first in the file, so `placed`
  // remains the first one's index.
  document.Insert(placed + 1, ExitTo(Named(kind.record, second, exit), name));
  return placed;
}

LevelDocument PlaceableKinds::NewLevel(const std::string& name) {
  static const char* const kSkeleton = R"({
 "components": [{"type": "FightLayers"}],
 "children": [
  {"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": 120}]},
  {"name": "Camera", "position": [0, 0.6], "components": [
   {"type": "Camera2D", "halfHeight": 4.8, "background": "#dff1fb"},
   {"type": "CameraRig2D", "smoothing": 6, "offset": [0, 0.6], "boundsMin": [-4, 0.6], "boundsMax": [32, 0.6]},
   {"type": "CameraBehavior"}]},
  {"name": "Sky", "components": [{"type": "LevelBackdrop", "picture": "Backdrop/Sky_day", "cover": true,
   "size": [16, 9], "opaque": true, "sortingLayer": "Background", "sortingOrder": -100}]},
  {"name": "FarCity", "position": [0, -1.71], "components": [{"type": "LevelBackdrop", "picture": "Backdrop/Far_day",
   "size": [36, 9], "solidBelow": 0.3, "parallax": [0.85, 0.85], "baseColor": "#a8c4d8",
   "sortingLayer": "Background", "sortingOrder": -90}]},
  {"name": "NearCity", "position": [0, -0.39], "components": [{"type": "LevelBackdrop", "picture": "Backdrop/Near_day",
   "size": [28, 5.25], "solidBelow": 0.3, "parallax": [0.65, 0.65], "baseColor": "#7f99ad",
   "sortingLayer": "Background", "sortingOrder": -80}]},
  {"name": "Controls", "components": [{"type": "PlayerInput", "player": {"ref": "Player", "component": "ControllerPlayer"}}]}
 ]
})";
  Json root;
  // The skeleton has no "name" at its top level, so the copy below cannot overwrite this one. Its
  // controls refer to "Player", which is exactly the name a placed player gets.
  root["name"] = name;
  const Json skeleton = Json::parse(kSkeleton);
  for (auto it = skeleton.cbegin(); it != skeleton.cend(); ++it) root[it.key()] = *it;
  LevelDocument document = LevelDocument::Empty(name);
  document.Restore(root);
  return document;
}

}  // namespace Grimwick::Editor
