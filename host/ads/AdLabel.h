#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"

namespace host {

// A few lines of a test ad's text laid out in a box at the largest size that fits it, centred: on one
// line where the box is wide and low (a banner), a line each where it is tall (a rectangle), whichever
// gives the larger text. Measured when the box or the text changes, so a steady frame measures nothing.
class AdLabel {
 public:
  static constexpr int kMaxLines = 3;
  static constexpr int kMinPixels = 8;

  // `joinable`: the lines may share one line (or two) when that gives larger text. `maxPixels` caps the
  // size where the box would allow huge text.
  void Set(engine::FontLibrary& fonts, engine::FontLibrary::Face face, const engine::Rect& box,
           std::array<std::string_view, kMaxLines> lines, int maxPixels, bool joinable);
  // With the fonts it was set with.
  void Draw(engine::Color color);

  // Whether the text fits its box (at least at the smallest size); it is drawn either way.
  bool fits() const { return _fits; }
  int pixels() const { return _pixels; }
  int rows() const { return _layout.count; }
  const engine::Rect& box() const { return _box; }

 private:
  struct Layout {
    std::array<std::string, kMaxLines> lines;
    int count = 0;
  };
  // The largest size at which every line of `layout` fits the box (kMinPixels - 1 when none does).
  int Largest(engine::FontLibrary& fonts, const Layout& layout, int maxPixels) const;
  static void Compose(std::array<std::string_view, kMaxLines> lines, int rows, Layout& out);

  engine::FontLibrary* _fonts = nullptr;
  engine::FontLibrary::Face _face = engine::FontLibrary::Face::Sans;
  engine::Rect _box;
  std::array<std::string, kMaxLines> _given;  // what was asked for, to see a change
  int _maxPixels = 0;
  bool _joinable = false;
  Layout _layout;
  Layout _trial;
  int _pixels = 0;
  bool _fits = true;
};

}  // namespace host
