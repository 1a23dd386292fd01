#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

namespace Grimwick::Editor {

class LevelEditor;

// The editor's side panel, drawn with the engine's screen elements from its template: the level's name,
// the status, the palette (a row a kind) and the reading problems and check findings (a row each), with
// the key help along the bottom. It shows what the editor holds; clicks on it are answered by the rows
// they land on.
class EditorPanel {
 public:
  static constexpr float kWidth = 300;  // reference units, as in the panel's template
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Build();
  void SetActive(bool active);
  // Shows the editor's state; `viewProblems` are those found building the level's picture.
  void Refresh(const LevelEditor& editor, const std::vector<std::string>& viewProblems);

  // Whether a screen point lies over the panel.
  bool Contains(engine::Vector2 screen) const;
  // The palette row (a kind) or the finding (an index into the editor's findings) under a screen point,
  // or kNone.
  std::size_t KindAt(engine::Vector2 screen) const;
  std::size_t FindingAt(engine::Vector2 screen, std::size_t findings) const;

 private:
  engine::Ref<engine::GameObject> _root;
  engine::Text* _title = nullptr;
  engine::Text* _statusText = nullptr;
  engine::Text* _paletteText = nullptr;
  engine::Text* _problemText = nullptr;
  engine::Text* _keysText = nullptr;
  std::vector<engine::Text*> _rows;  // the palette, a kind a row
  std::vector<engine::Text*> _findingRows;
  std::size_t _readingRows = 0;  // rows above the findings, taken by problems reading the file
};

}  // namespace Grimwick::Editor
