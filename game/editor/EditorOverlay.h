#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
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
  // One colour's one-pixel lines of a frame, drawn in one call (a software renderer spends more on each
  // call than on the few pixels of a line); kept between frames, so a frame allocates nothing.
  struct Strokes {
    engine::Color color;
    std::vector<SDL_FRect> rects;
    void Flush(engine::RenderContext& context);
  };

  const LevelEditor* _editor = nullptr;
  Strokes _lines, _units, _axes, _boxes, _selected;
};

}  // namespace Grimwick::Editor
