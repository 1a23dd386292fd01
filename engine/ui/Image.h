#pragma once

#include <string>

#include "engine/ui/Graphic.h"

struct SDL_Texture;

namespace engine {

// A picture (vector art, rasterised at the size it is drawn) or, without one, a plain coloured
// rectangle. `fillAmount` below 1 shows only the left part, which is what progress and health bars are.
class Image : public Graphic {
 public:
  // Template fields: "sprite" (a resource path to an .svg file), "fillAmount", "cover", "sliced", and
  // Graphic's.
  void ReadFields(FieldReader& fields);

  // "" clears the picture. Throws ResourcePathError for a path that leaves the content folder; a
  // missing file logs once when drawn and draws nothing.
  void SetSprite(const std::string& resourcePath);
  const std::string& sprite() const { return _sprite; }

  float fillAmount = 1;
  // For a picture whose width changes while its height stays (a bar shrunk by its rectangle): drawn
  // from one rasterisation at the widest width it has had at that height, its left part stretched
  // short and its right end (as wide as half the height: a rounded cap) kept whole. So a bar that
  // shrinks a little every frame is not rasterised again, which allocates, at each new width.
  bool sliced = false;
  // Fill the whole rectangle and crop what overflows, keeping the picture's proportions (a backdrop on a
  // screen of any shape); otherwise the picture is stretched to the rectangle.
  bool cover = false;

  void DrawGraphic(RenderContext& context) override;
  bool DigestGraphic(DrawDigest& digest) const override;
  // A plain fill; a picture is scaled to its rectangle.
  bool DrawsTheSameClipped() const override { return _sprite.empty(); }

 private:
  void DrawSliced(RenderContext& context, const Rect& rect, float fill);
  SDL_Texture* CoverTexture(RenderContext& context, int w, int h);

  int _slicedWidth = 0;
  int _slicedHeight = 0;
  float _pictureAspect = 0;  // width over height of the sprite, once a cover image has measured it
  std::string _sprite;
  std::string _file;  // the sprite's file on disk
};

}  // namespace engine
