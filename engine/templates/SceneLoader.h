#pragma once

#include <string>

namespace engine {

class World;

// Makes `world` load scene "X" from the resource "Scenes/X": {"objects": [object records]}, each a root
// object of the new scene, built like a template (references start from that object). A missing or
// broken scene file is logged as an error and leaves the scene empty.
void InstallTemplateSceneLoader(World& world);

// The loader itself, for callers that install their own and still want the file-based scenes.
void LoadTemplateScene(World& world, const std::string& sceneName);

}  // namespace engine
