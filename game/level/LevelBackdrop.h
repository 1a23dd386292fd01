#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawableComponent.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::Controller {

// One layer of the scenery behind a level's buildings: a vector picture (SVG) that either covers the
// whole view (the sky) or is laid along the level in tiles that follow the camera by a share of its
// movement (a far skyline follows it closely and seems to drift slowly by; a nearer one less). The
// picture is rasterised once at the size it shows at, so a frame only copies textures.
//
// Template fields: "picture" (SVG path), "size" (one tile in world units [w, h]; with "cover" only
// its aspect ratio counts), "cover" (bool: fill the view, keeping the aspect ratio), "parallax"
// ([x, y], the share of the camera's movement the layer follows: 0 stays with the world, 1 with the
// screen), "baseColor" (filled below the tiles' bottom edge, so a raised layer leaves no gap),
// "solidBelow" (the share of a tile's height, from its bottom, that the picture fills with the base
// colour alone: drawn as a plain fill instead of a copy, which costs far less without a graphics card),
// "opaque" (the picture has no transparent parts: copied without blending), "sortingLayer",
// "sortingOrder". The object's position places the bottom-left corner of tile 0 for a camera at the
// origin.
class LevelBackdrop : public engine::DrawableComponent {
 public:
  engine::Vector2 size{40, 10};
  engine::Vector2 parallax;
  bool cover = false;
  bool opaque = false;
  bool hasBaseColor = false;
  engine::Color baseColor;
  float solidBelow = 0;

  void ReadFields(engine::FieldReader& fields);
  void SetPicture(const std::string& resourcePath);

  // Where tile 0's bottom-left corner is, in world units, when the camera's centre is at `camera`.
  engine::Vector2 Origin(engine::Vector2 camera) const;

  void Draw(engine::RenderContext& context) override;
  bool Digest(engine::DrawDigest& digest, const engine::RenderContext& context) const override;

 private:
  void DrawCover(engine::RenderContext& context) const;
  void DrawTiles(engine::RenderContext& context) const;

  std::string _file;  // resolved under the content folder
};

}  // namespace Grimwick::Controller
