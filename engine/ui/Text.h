#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextRenderer;

// Text in a screen element, scaled with the screen. It breaks into lines at spaces (and at "\n") to
// stay within its rectangle's width, may shrink to fit (`bestFit`, down to `minFontSize`), and what
// still does not fit is cut at the rectangle's edges. The lines are laid out again only when the text,
// its size or its rectangle's width changes. Icons are text too: the "Icons" face is the packaged icon
// font, and its glyphs are written as their code points ("\uf013").
class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  Text();

  std::string text;
  float fontSize = 32;  // reference units
  FontLibrary::Face font = FontLibrary::Face::Sans;
  Alignment alignment = Alignment::Center;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 14;  // reference units, with bestFit

  // Template fields: "text", "fontSize", "font" (Sans, SansBold, Icons), "alignment" (Left, Center,
  // Right), "wrap", "bestFit", "minFontSize", and Graphic's.
  void ReadFields(FieldReader& fields);

  void DrawGraphic(RenderContext& context) override;
  bool DigestGraphic(DrawDigest& digest) const override;
  // A line may stand a little past the rectangle (the layout's slack of an eighth of a line).
  float ScreenMargin() const override;
  // Glyphs are copied at their own size, at whole pixels.
  bool DrawsTheSameClipped() const override { return true; }

  // What the last layout found: whether the text fitted its rectangle at the size it is drawn at, and
  // how many times it was laid out so far.
  bool overflowed() const { return _overflowed; }
  std::uint64_t layouts() const { return _layouts; }
  std::size_t lineCount() const { return _lines.size(); }
  int drawnPixels() const { return _pixels; }

 private:
  void Layout(FontLibrary& fonts, int pixels, int width, int height);
  void BreakLines(TextRenderer& renderer, int width);

  // The layout's key and result.
  std::string _laidText;
  int _laidPixels = -1;
  int _laidWidth = -1;
  int _laidHeight = -1;
  FontLibrary::Face _laidFont = FontLibrary::Face::Sans;
  bool _laidWrap = true;
  bool _laidBestFit = false;
  int _pixels = 0;
  bool _overflowed = false;
  std::uint64_t _layouts = 0;
  std::vector<std::pair<std::size_t, std::size_t>> _lines;  // offset and length in _laidText
};

}  // namespace engine
