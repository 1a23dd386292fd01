/*
 * Draws a single string centred vertically in its rectangle, fetching the font and measuring again
 * on each draw, so a changed text, size or canvas factor needs no further call.
 */
#include "engine/ui/Text.h"

#include <cmath>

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
}

void Text::DrawGraphic(RenderContext& context) {
  if (text.empty() || !context.fonts()) return;
  const Rect rect = ScreenRect();
  // Rounded to whole pixels for the font lookup: 32 units at factor 1.3 make 41.6, so 42.
  const int pixels = static_cast<int>(std::lround(fontSize * CanvasScaler::Factor()));
  TextRenderer* renderer = context.fonts()->Get(font, pixels);
  if (!renderer) return;
  int w = 0;
  int h = 0;
  renderer->Measure(text, w, h);
  float x = rect.x;
  // Text wider than the rectangle spills out evenly: 120 pixels in 100 start 10 before the left
  // edge.
  if (alignment == Alignment::Center) x = rect.x + (rect.width - static_cast<float>(w)) * 0.5f;
  if (alignment == Alignment::Right) x = rect.x + rect.width - static_cast<float>(w);
  const float y = rect.y + (rect.height - static_cast<float>(h)) * 0.5f;
  renderer->Draw(text, x, y, DrawColor());
}

}  // namespace engine
