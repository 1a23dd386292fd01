#include "engine/templates/SceneLoader.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonTemplate.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateBuilder.h"

namespace engine {

void LoadTemplateScene(World& /*world*/, const std::string& sceneName) {
  const std::string resource = "Scenes/" + sceneName;
  std::vector<GameObject*> roots;
  std::vector<bool> activeFlags;
  try {
    // Parsed once and kept like a template (a scene comes back each time the player goes Home), so a
    // start-up may also read it ahead on another thread.
    const Template* loaded = Template::Load(resource);
    if (!loaded) {
      Log::Error("scene \"" + sceneName + "\": no scene file " + resource + ".json under " + Resources::ContentRoot());
      return;
    }
    // Template::Load keeps JSON templates only.
    const auto& document = static_cast<const JsonTemplate&>(*loaded);
    const std::string& file = document.File();
    const std::string& text = document.Text();
    const nlohmann::json& scene = document.Root();
    if (!scene.contains("objects") || !scene.at("objects").is_array()) {
      throw TemplateError(file + ": expected {\"objects\": [object records]}");
    }
    const nlohmann::json& objects = scene.at("objects");
    TemplateBuild build;
    TemplateBuilder builder(build);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      GameObject* root = nullptr;
      bool active = true;
      try {
        active = builder.Build(objects[i], TemplateBuilder::Place{file, "objects[" + std::to_string(i) + "]", &text}, nullptr,
                               nullptr, root);
      } catch (...) {
        if (root) roots.push_back(root);
        throw;
      }
      roots.push_back(root);
      activeFlags.push_back(active);
    }
    build.Resolve();
  } catch (const std::exception& e) {
    // Nothing of the scene has woken yet: take it all down so the scene starts empty, not half-built.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) GameObject::DestroyImmediate(*it);
    Log::Error("scene \"" + sceneName + "\" not loaded: " + e.what());
    return;
  }
  // Switched on in file order only once every object and reference of the scene is in place.
  for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(activeFlags[i]);
}

void InstallTemplateSceneLoader(World& world) { world.SetSceneLoader(LoadTemplateScene); }

}  // namespace engine
