/*
 * Both calls forward to the current World and throw std::logic_error when none exists.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { World::Current().RequestSceneLoad(name); }

const std::string& SceneManager::ActiveSceneName() { return World::Current().ActiveSceneName(); }

}  // namespace engine
