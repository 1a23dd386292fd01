/*
 * Opens text renderers on demand and keeps them until the library goes, passing frame ends and
 * holds on to each. A flag remembers a running hold, so a renderer opened midway joins it.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>

#include "engine/render/TextRenderer.h"

namespace engine {

namespace {
// Sizes are clamped so a hostile template cannot ask SDL_ttf for a glyph cache of absurd size.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
}  // namespace

const char* FontLibrary::PathOf(Face face) {
  switch (face) {
    case Face::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::Icons: return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    case Face::Sans: break;
  }
  return TextRenderer::kDefaultFont;
}

FontLibrary::FontLibrary(SDL_Renderer* renderer) : _renderer(renderer) {}

// Defined here because destroying the map's unique_ptrs needs the complete TextRenderer, which the
// header only declares.
FontLibrary::~FontLibrary() = default;

TextRenderer* FontLibrary::Get(Face face, int pixelSize) {
  // Clamped before the key is made, so requests for 300 and 256 share one entry.
  const int size = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto key = std::make_pair(face, size);
  auto it = _fonts.find(key);
  if (it == _fonts.end()) {
    // A font that fails to open keeps its entry too, so later calls return null without
    // constructing it again.
    it = _fonts.emplace(key, std::make_unique<TextRenderer>(_renderer, size, PathOf(face))).first;
    if (_holding) it->second->BeginHold();
  }
  return it->second->Available() ? it->second.get() : nullptr;
}

void FontLibrary::EndFrame() {
  for (auto& [key, font] : _fonts) font->EndFrame();
}

void FontLibrary::BeginHold() {
  _holding = true;
  for (auto& [key, font] : _fonts) font->BeginHold();
}

void FontLibrary::EndHold() {
  _holding = false;
  for (auto& [key, font] : _fonts) font->EndHold();
}

void FontLibrary::ReleaseHold() {
  // Leaves _holding as it is; only EndHold clears it.
  for (auto& [key, font] : _fonts) font->ReleaseHold();
}

}  // namespace engine
