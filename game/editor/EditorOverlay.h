#pragma once

#include <cstddef>

#include "engine/render/DrawableComponent.h"

namespace Grimwick::Editor {

class LevelEditor;

// The editor's marks over the level: the grid, every object's box, and the selection.
class EditorOverlay : public engine::DrawableComponent {
 public:
  EditorOverlay();
  void Show(const LevelEditor* editor) { _editor = editor; }
  void Draw(engine::RenderContext& context) override;

 private:
  const LevelEditor* _editor = nullptr;
};

}  // namespace Grimwick::Editor
