#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawableComponent.h"

namespace engine {

class FieldReader;

// A rectangle in world units centred on its object (plus an offset), following the object's scale
// (a negative x scale mirrors it): filled with `color`, or, with a `sprite`, that vector art rasterised
// at its size on screen and tinted by `color` (so what recolours a plain box, a door opening or a
// crate breaking, tints its picture the same way). Level geometry and props.
class BoxSprite : public DrawableComponent {
 public:
  Vector2 size{1, 1};
  Vector2 offset;
  Color color{0.35f, 0.4f, 0.45f, 1.0f};

  void Draw(RenderContext& context) override;
  bool Digest(DrawDigest& digest, const RenderContext& context) const override;
  bool ScreenBounds(Rect& area, const RenderContext& context) const override;
  // A fill, or its picture copied at its own size; flipped, the copy goes through another path.
  bool DrawsTheSameClipped() const override { return _file.empty() || !_memo.flipped; }
  // Template fields: "size", "offset", "color", "sprite" (a resource path to an .svg), "sortingLayer",
  // "sortingOrder".
  void ReadFields(FieldReader& fields);
  // "" goes back to the plain box. Throws ResourcePathError for a path that leaves the content folder.
  void SetSprite(const std::string& resourcePath);
  // The same with a file already found (Resources::Locate): no lookup, and no allocation once the box
  // has held a path at least as long, so a look can change in the middle of play.
  void SetSpriteFile(const std::string& file);
  bool HasSprite() const { return !_file.empty(); }

 private:
  std::string _file;  // the sprite's file on disk, or empty
  // The digest is asked for every frame of every box of a level, and nearly all of them stand still:
  // what it last added is kept with what it was worked out from, and added again as one value while
  // none of that changed (the transform chain by its change count, the fields and the camera by value).
  struct DigestMemo {
    bool known = false;
    std::uint64_t at = 0;  // Transform::Changes() when worked out
    std::uint64_t view = 0;
    std::uint64_t file = 0;
    Vector2 size, offset;
    Color color;
    bool pictures = false;
    std::uint64_t value = 0;
    Rect screen;
    bool flipped = false;
  };
  const DigestMemo& Memo(const RenderContext& context) const;
  mutable DigestMemo _memo;
  std::uint64_t _fileDigest = 0;
};

}  // namespace engine
