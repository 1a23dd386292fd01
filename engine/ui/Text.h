#pragma once

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One line of text in a screen element, scaled with the screen. Icons are text too: the "Icons" face
// is the packaged icon font, and its glyphs are written as their code points ("\uf013").
class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  Text();

  std::string text;
  float fontSize = 32;  // reference units
  FontLibrary::Face font = FontLibrary::Face::Sans;
  Alignment alignment = Alignment::Center;

  // Template fields: "text", "fontSize", "font" (Sans, SansBold, Icons), "alignment" (Left, Center,
  // Right), and Graphic's.
  void ReadFields(FieldReader& fields);

  void DrawGraphic(RenderContext& context) override;
};

}  // namespace engine
