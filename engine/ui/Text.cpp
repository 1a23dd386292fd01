#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawDigest.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextRenderer.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

// The flag is inherited, so its default for text is set here, before ReadFields runs.
Text::Text() { raycastTarget = false; }

void Text::ReadFields(FieldReader& fields) {
  ReadGraphicFields(fields);
  fields.Read("text", text);
  fields.Read("fontSize", fontSize);
  fields.ReadEnum("font", font,
                  {{"Sans", FontLibrary::Face::Sans},
                   {"SansBold", FontLibrary::Face::SansBold},
                   {"Icons", FontLibrary::Face::Icons}});
  fields.ReadEnum("alignment", alignment,
                  {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}});
  fields.Read("wrap", wrap);
  fields.Read("bestFit", bestFit);
  fields.Read("minFontSize", minFontSize);
}

// Greedy: as many words on a line as its width holds; a word wider than the line gets a line of its own
// (and is cut at the edge when drawn).
void Text::BreakLines(TextRenderer& renderer, int width) {
  _lines.clear();
  const std::string_view all = _laidText;
  std::size_t paragraph = 0;
  while (paragraph <= all.size()) {
    std::size_t end = all.find('\n', paragraph);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(paragraph, end - paragraph);
    if (!wrap || renderer.Width(line) <= width) {
      _lines.emplace_back(paragraph, line.size());
    } else {
      std::size_t start = 0;
      while (start < line.size()) {
        while (start < line.size() && line[start] == ' ') ++start;
        if (start >= line.size()) break;
        std::size_t fit = 0;  // length of the longest run of whole words that fits
        std::size_t next = start;
        while (next <= line.size()) {
          std::size_t space = line.find(' ', next);
          if (space == std::string_view::npos) space = line.size();
          if (renderer.Width(line.substr(start, space - start)) > width && fit > 0) break;
          fit = space - start;
          next = space + 1;
          if (renderer.Width(line.substr(start, fit)) > width) break;  // one word too wide on its own
        }
        _lines.emplace_back(paragraph + start, fit);
        start += fit;
      }
    }
    paragraph = end + 1;
  }
}

void Text::Layout(FontLibrary& fonts, int pixels, int width, int height) {
  ++_layouts;
  _laidText = text;
  _laidPixels = pixels;
  _laidWidth = width;
  _laidHeight = height;
  _laidFont = font;
  _laidWrap = wrap;
  _laidBestFit = bestFit;
  const int smallest =
      bestFit ? std::max(1, static_cast<int>(std::lround(minFontSize * CanvasScaler::Factor()))) : pixels;
  int size = pixels;
  for (;;) {
    _pixels = size;
    TextRenderer* renderer = fonts.Get(font, size);
    if (!renderer) {
      _lines.clear();
      _overflowed = false;
      return;
    }
    BreakLines(*renderer, width);
    int widest = 0;
    for (const auto& [offset, length] : _lines)
      widest = std::max(widest, renderer->Width(std::string_view(_laidText).substr(offset, length)));
    const int tall = renderer->LineSkip() * static_cast<int>(_lines.size());
    _overflowed = widest > width || tall > height + 2 * (renderer->LineSkip() / 8);
    if (!_overflowed || size <= smallest) return;
    // Steps of about a tenth: a few sizes tried, and few fonts opened, per change.
    size = std::max(smallest, std::min(size - 1, size * 9 / 10));
  }
}

bool Text::DigestGraphic(DrawDigest& digest) const {
  digest.Add(text).Add(fontSize).Add(CanvasScaler::Factor()).Add(static_cast<int>(font));
  digest.Add(static_cast<int>(alignment)).Add(wrap).Add(bestFit).Add(minFontSize);
  return true;
}

float Text::ScreenMargin() const { return 2 + std::ceil(fontSize * CanvasScaler::Factor() * 0.5f); }

void Text::DrawGraphic(RenderContext& context) {
  if (text.empty() || !context.fonts()) return;
  const Rect rect = ScreenRect();
  const int pixels = static_cast<int>(std::lround(fontSize * CanvasScaler::Factor()));
  const int width = static_cast<int>(std::floor(rect.width));
  const int height = static_cast<int>(std::floor(rect.height));
  if (pixels != _laidPixels || width != _laidWidth || height != _laidHeight || font != _laidFont || wrap != _laidWrap ||
      bestFit != _laidBestFit || text != _laidText)
    Layout(*context.fonts(), pixels, width, height);
  if (_lines.empty()) return;
  TextRenderer* renderer = context.fonts()->Get(font, _pixels);
  if (!renderer) return;

  // Cut at the rectangle, inside whatever clip (a scroll list's view) is already set.
  // A line's box is taller than its glyphs: one line a little taller than the rectangle still counts as
  // fitting, and is not cut (the same slack the layout allows). Text that does not fit is cut exactly.
  const int skip = renderer->LineSkip();
  const int slack = _overflowed ? 0 : skip / 8;
  SDL_Renderer* sdl = context.sdl();
  SDL_Rect previous{};
  const bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
  if (hadClip) SDL_RenderGetClipRect(sdl, &previous);
  const SDL_Rect own{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)) - slack,
                     static_cast<int>(std::ceil(rect.width)) + 1,
                     static_cast<int>(std::ceil(rect.height)) + 1 + 2 * slack};
  SDL_Rect clip = own;
  if (hadClip && !SDL_IntersectRect(&previous, &own, &clip)) return;
  SDL_RenderSetClipRect(sdl, &clip);

  const int total = skip * static_cast<int>(_lines.size());
  // Whole pixels: a glyph drawn at a fraction is smeared across two columns.
  float y = std::round(rect.y + (rect.height - static_cast<float>(total)) * 0.5f);
  const std::string_view all = _laidText;
  for (const auto& [offset, length] : _lines) {
    const std::string_view line = all.substr(offset, length);
    int w = 0;
    int h = 0;
    renderer->Measure(line, w, h);
    float x = rect.x;
    if (alignment == Alignment::Center) x = rect.x + (rect.width - static_cast<float>(w)) * 0.5f;
    if (alignment == Alignment::Right) x = rect.x + rect.width - static_cast<float>(w);
    renderer->Draw(line, std::round(x), y, DrawColor());
    y += static_cast<float>(skip);
  }
  if (hadClip) {
    SDL_RenderSetClipRect(sdl, &previous);
  } else {
    SDL_RenderSetClipRect(sdl, nullptr);
  }
}

}  // namespace engine
