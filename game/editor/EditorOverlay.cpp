#include "game/editor/EditorOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "game/editor/LevelEditor.h"

namespace Grimwick::Editor {

namespace {

constexpr engine::Color kGridLine{1, 1, 1, 0.10f};
constexpr engine::Color kGridUnit{1, 1, 1, 0.22f};
constexpr engine::Color kAxis{1, 0.84f, 0.31f, 0.5f};
constexpr engine::Color kBox{0.56f, 0.79f, 0.98f, 0.55f};
constexpr engine::Color kSelection{1, 0.84f, 0.31f, 1};
constexpr engine::Color kMarqueeFill{1, 0.84f, 0.31f, 0.12f};
// Past this many lines on screen the grid would be noise; it thins to whole units, then to none.
constexpr float kMaxLines = 160;

// Lines here are all level with the screen's edges, and are drawn as one-pixel fills: a software
// renderer plots a general line pixel by pixel, which for a screenful of grid took longer than the
// whole rest of an editing frame.
void Vertical(std::vector<SDL_FRect>& out, float x, float y0, float y1) {
  out.push_back({std::floor(x), std::min(y0, y1), 1, std::fabs(y1 - y0) + 1});
}

void Horizontal(std::vector<SDL_FRect>& out, float y, float x0, float x1) {
  out.push_back({std::min(x0, x1), std::floor(y), std::fabs(x1 - x0) + 1, 1});
}

void Outline(std::vector<SDL_FRect>& out, const engine::CameraView& view, const engine::Rect& r) {
  const engine::Vector2 a = view.WorldToScreen({r.x, r.y});
  const engine::Vector2 c = view.WorldToScreen({r.x + r.width, r.y + r.height});
  Horizontal(out, a.y, a.x, c.x);
  Horizontal(out, c.y, a.x, c.x);
  Vertical(out, a.x, a.y, c.y);
  Vertical(out, c.x, a.y, c.y);
}

}  // namespace

EditorOverlay::EditorOverlay()
    : _lines{kGridLine, {}}, _units{kGridUnit, {}}, _axes{kAxis, {}}, _boxes{kBox, {}}, _selected{kSelection, {}} {
  SetSortingLayer("Foreground", 1000);
}

void EditorOverlay::Strokes::Flush(engine::RenderContext& context) {
  if (!rects.empty()) {
    SDL_SetRenderDrawColor(context.sdl(), engine::ChannelByte(color.r), engine::ChannelByte(color.g), engine::ChannelByte(color.b), engine::ChannelByte(color.a));
    SDL_RenderFillRectsF(context.sdl(), rects.data(), static_cast<int>(rects.size()));
  }
  rects.clear();
}

void EditorOverlay::Draw(engine::RenderContext& context) {
  if (!_editor || _editor->playing()) return;
  const engine::CameraView& view = context.view();
  const engine::Vector2 c = view.center();
  const float hw = view.halfWidth();
  const float hh = view.halfHeight();
  float step = LevelEditor::kGrid;
  if (2 * hw / step > kMaxLines) step = 1;
  if (2 * hw / step <= kMaxLines) {
    const float width = static_cast<float>(view.screenWidth());
    const float height = static_cast<float>(view.screenHeight());
    for (float x = std::floor((c.x - hw) / step) * step; x <= c.x + hw; x += step) {
      const bool unit = std::fabs(x - std::round(x)) < 1e-3f;
      Vertical((std::fabs(x) < 1e-3f ? _axes : unit ? _units : _lines).rects, view.WorldToScreen({x, c.y}).x, 0, height);
    }
    for (float y = std::floor((c.y - hh) / step) * step; y <= c.y + hh; y += step) {
      const bool unit = std::fabs(y - std::round(y)) < 1e-3f;
      Horizontal((std::fabs(y) < 1e-3f ? _axes : unit ? _units : _lines).rects, view.WorldToScreen({c.x, y}).y, 0, width);
    }
  }
  const LevelDocument& document = _editor->document();
  const Selection& selection = _editor->selection();
  // The boxes come from the document's shapes, read once an edit: thousands are tested a frame and only
  // those on screen drawn.
  const std::vector<LevelDocument::Shape>& shapes = document.Shapes();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i].placeable) continue;
    const engine::Rect& box = shapes[i].bounds;
    if (!view.Sees({box.x + box.width / 2, box.y + box.height / 2}, box.width + box.height)) continue;
    Outline((selection.Contains(i) ? _selected : _boxes).rects, view, box);
  }
  const std::size_t primary = _editor->selected();
  if (primary < document.Count()) {
    const engine::Rect box = document.Bounds(primary);
    Outline(_selected.rects, view, {box.x - 0.05f, box.y - 0.05f, box.width + 0.1f, box.height + 0.1f});
  }
  engine::Rect area;
  const bool marquee = _editor->marquee(area);
  if (marquee) Outline(_selected.rects, view, area);
  for (Strokes* strokes : {&_lines, &_units, &_axes, &_boxes}) strokes->Flush(context);
  if (marquee) context.FillRect({area.x, area.y}, {area.x + area.width, area.y + area.height}, kMarqueeFill);
  _selected.Flush(context);
  if (primary < document.Count()) context.DrawCross(document.Position(primary), 6, kSelection);
}

}  // namespace Grimwick::Editor
