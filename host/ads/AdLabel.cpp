#include "host/ads/AdLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRenderer.h"

namespace host {

namespace {
// Sizes are first estimated from one measuring size (text widths scale with the size), then checked at
// the size itself, so fitting opens a font or two rather than one per size tried.
constexpr int kMeasuringPixels = 32;
constexpr const char* kJoin = "   ";

float Padding(const engine::Rect& box) { return std::max(2.0f, std::floor(std::min(box.width, box.height) * 0.08f)); }
}  // namespace

void AdLabel::Compose(std::array<std::string_view, kMaxLines> lines, int rows, Layout& out) {
  int given = 0;
  for (std::string_view line : lines) given += line.empty() ? 0 : 1;
  out.count = 0;
  for (auto& line : out.lines) line.clear();
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    // The first rows - 1 lines stand alone, the rest share the last row.
    const int row = std::min(out.count, rows - 1);
    if (!out.lines[static_cast<std::size_t>(row)].empty()) out.lines[static_cast<std::size_t>(row)].append(kJoin);
    out.lines[static_cast<std::size_t>(row)].append(line);
    out.count = std::min(row + 1, given);
  }
}

int AdLabel::Largest(engine::FontLibrary& fonts, const Layout& layout, int maxPixels) const {
  if (layout.count == 0) return maxPixels;
  const float pad = Padding(_box);
  const float width = _box.width - 2 * pad;
  const float height = _box.height - 2 * pad;
  auto fitsAt = [&](int pixels) {
    engine::TextRenderer* text = fonts.Get(_face, pixels);
    if (!text) return false;
    if (static_cast<float>(layout.count * text->LineSkip()) > height) return false;
    for (int i = 0; i < layout.count; ++i) {
      if (static_cast<float>(text->Width(layout.lines[static_cast<std::size_t>(i)])) > width) return false;
    }
    return true;
  };
  engine::TextRenderer* measuring = fonts.Get(_face, kMeasuringPixels);
  if (!measuring) return kMinPixels - 1;
  int widest = 1;
  for (int i = 0; i < layout.count; ++i)
    widest = std::max(widest, measuring->Width(layout.lines[static_cast<std::size_t>(i)]));
  const float byWidth = width / static_cast<float>(widest);
  const float byHeight = height / static_cast<float>(layout.count * std::max(1, measuring->LineSkip()));
  int pixels = std::min(maxPixels, static_cast<int>(std::floor(kMeasuringPixels * std::min(byWidth, byHeight))));
  // Hinting makes widths grow a little faster than the size: step down to the size that truly fits.
  while (pixels >= kMinPixels && !fitsAt(pixels)) --pixels;
  return std::max(pixels, kMinPixels - 1);
}

void AdLabel::Set(engine::FontLibrary& fonts, engine::FontLibrary::Face face, const engine::Rect& box,
                  std::array<std::string_view, kMaxLines> lines, int maxPixels, bool joinable) {
  bool same = _fonts == &fonts && _face == face && _box.x == box.x && _box.y == box.y && _box.width == box.width &&
              _box.height == box.height && _maxPixels == maxPixels && _joinable == joinable;
  for (std::size_t i = 0; same && i < lines.size(); ++i) same = _given[i] == lines[i];
  if (same) return;
  _fonts = &fonts;
  _face = face;
  _box = box;
  _maxPixels = maxPixels;
  _joinable = joinable;
  for (std::size_t i = 0; i < lines.size(); ++i) _given[i].assign(lines[i]);

  int given = 0;
  for (std::string_view line : lines) given += line.empty() ? 0 : 1;
  // Fewer rows first: a wide box keeps its text on one line unless more lines make it larger.
  Compose(lines, joinable ? 1 : std::max(1, given), _layout);
  _pixels = Largest(fonts, _layout, maxPixels);
  for (int rows = 2; joinable && rows <= given; ++rows) {
    Compose(lines, rows, _trial);
    const int pixels = Largest(fonts, _trial, maxPixels);
    if (pixels > _pixels) {
      _pixels = pixels;
      std::swap(_layout, _trial);
    }
  }
  _fits = _pixels >= kMinPixels;
  _pixels = std::max(_pixels, kMinPixels);
}

void AdLabel::Draw(engine::Color color) {
  if (!_fonts || _layout.count == 0) return;
  engine::TextRenderer* text = _fonts->Get(_face, _pixels);
  if (!text) return;
  const float skip = static_cast<float>(text->LineSkip());
  float y = std::round(_box.y + (_box.height - skip * static_cast<float>(_layout.count)) / 2);
  const float centre = std::round(_box.x + _box.width / 2);
  for (int i = 0; i < _layout.count; ++i, y += skip) {
    text->Draw(_layout.lines[static_cast<std::size_t>(i)], centre, y, color, true);
  }
}

}  // namespace host
