#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  // The game's figures move between "player", "door" and "hide" around elevators and doors.
  static std::vector<std::string> layers = {"Background", "Default", "hide", "door", "player", "Foreground", "UI"};
  return layers;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  auto& layers = Layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == name) return static_cast<int>(i);
  }
  layers.emplace_back(name);
  return static_cast<int>(layers.size() - 1);
}

void SortingLayers::Set(std::vector<std::string> backToFront) { Layers() = std::move(backToFront); }

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

}  // namespace engine
