#include "game/editor/RouteWriter.h"

#include "engine/core/Log.h"
#include "game/bot/RouteDeriver.h"

namespace Grimwick::Editor {

namespace {

using Json = LevelDocument::Json;

bool HasRoute(const Json& object) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const Json& component : *components) {
    if (component.is_object() && component.value("type", std::string()) == "AutoplayRoute") return true;
  }
  return false;
}

}  // namespace

std::size_t RouteWriter::Refresh(LevelDocument& document, const engine::GameObject* built) {
  const std::size_t none = document.Count();
  if (!built || !document.Savable()) return none;
  std::size_t derived = none;
  for (std::size_t i = 0; i < document.Count(); ++i) {
    const Json& object = document.Object(i);
    if (!object.is_object() || !HasRoute(object)) continue;
    if (object.value("name", std::string()) != kName) return none;  // the level's own
    derived = i;
  }
  // A level with no player or no gate has no way to write down; one is worked out once it has both.
  const Bot::RouteDeriver::Result derivedRoute = Bot::RouteDeriver::Derive(*built);
  for (const std::string& problem : derivedRoute.problems) engine::Log::Warning("editor: bot route: " + problem);
  if (derivedRoute.steps.empty()) return none;
  Json steps = Json::array();
  for (std::string& text : Bot::RouteDeriver::Texts(derivedRoute.steps)) {
    steps.push_back(std::move(text));
  }
  Json record;
  record["name"] = kName;
  record["components"] = Json::array({Json{{"type", "AutoplayRoute"}, {"steps", std::move(steps)}}});
  if (derived < document.Count()) {
    if (document.Object(derived) == record) return none;
    document.Remove(derived);
    document.Insert(derived, std::move(record));
    return none;
  }
  // Where the generator writes its route: after the level's data.
  const std::size_t data = document.Find("LevelData");
  const std::size_t at = data < document.Count() ? data + 1 : 0;
  return document.Insert(at, std::move(record));
}

}  // namespace Grimwick::Editor
