/*
 * Draws a frame by sorting the registered drawables, describing the leading ones with digests, and
 * letting the layer cache decide how many of them its texture can stand in for. That run is
 * redrawn into the layer if needed and presented, then the remaining drawables and the overlay go
 * over it. The layer's indices are positions in the sorted list, so stamps and sorted items must
 * line up one to one from the start. Art holds surround a layer redraw and are released once a
 * frame goes without the layer.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/DrawDigest.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/render/IDrawable.h"
#include "engine/render/LayerCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextRenderer.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* renderer, std::uint32_t screenFormat)
    : _renderer(renderer),
      _text(std::make_unique<TextRenderer>(renderer)),
      _context(std::make_unique<RenderContext>(renderer, _text.get())),
      _overlay(std::make_unique<DebugOverlay>()),
      _fonts(std::make_unique<FontLibrary>(renderer)),
      _pictures(std::make_unique<SvgTextureCache>(renderer)),
      _layer(std::make_unique<LayerCache>(renderer, screenFormat)) {
  _context->SetScreenArt(_fonts.get(), _pictures.get());
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A failed info query counts as not software, so the layer stays off then too; SetLayerCaching
  // can still turn it on.
  if (!software) _layer->SetEnabled(false);
  _sorted.reserve(256);
  _stamps.reserve(256);
}

void Renderer::SetLayerCaching(bool on) { _layer->SetEnabled(on); }

void Renderer::SetBlendSkipping(bool on) {
  _context->SetBlendSkipping(on);
  _pictures->SetCoverage(on);
  // The layer's pixels were made under the old setting, so its next use has to draw them again.
  _layer->Invalidate();
}

void Renderer::HoldArt(bool begin) {
  if (begin) {
    _text->BeginHold();
    _fonts->BeginHold();
    _pictures->BeginHold();
  } else {
    _text->EndHold();
    _fonts->EndHold();
    _pictures->EndHold();
  }
}

void Renderer::ReleaseArt() {
  _text->ReleaseHold();
  _fonts->ReleaseHold();
  _pictures->ReleaseHold();
  _artHeld = false;
}

Renderer::~Renderer() = default;

// The art caches end their frame only after all drawing is done. RenderAgain leaves this out, so a
// repeated picture does not count as another frame for them.
void Renderer::Render(World& world) {
  DrawFrame(world);
  _text->EndFrame();
  _fonts->EndFrame();
  _pictures->EndFrame();
}

void Renderer::RenderAgain(World& world) { DrawFrame(world); }

void Renderer::DrawFrame(World& world) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  // Set before the digests and bounds below are asked for, since both are given this context and
  // may read its view.
  _context->SetView(Camera2D::MainView(width, height));

  // Sorted into a reused buffer, so steady frames allocate nothing.
  _sorted.clear();
  for (const DrawList::Entry& entry : DrawList::Entries()) {
    IDrawable* d = entry.drawable;
    _sorted.push_back({d, SortingLayers::IndexOf(d->SortingLayerName()), d->SortingOrder(), entry.sequence});
  }
  std::sort(_sorted.begin(), _sorted.end(), [](const SortItem& a, const SortItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The sequence settles ties, as std::sort may reorder equal items, and a changed order would
    // cost the layer its run. Layer 1, order 5, sequence 2 comes after sequence 1 of the same
    // order but before anything in layer 2.
    return a.sequence < b.sequence;
  });

  const bool overlay = _overlayMode == OverlayMode::On || (_overlayMode == OverlayMode::Auto && _sorted.empty());
  const Color background = Camera2D::MainBackground();
  const SDL_Color clear{ChannelByte(background.r), ChannelByte(background.g), ChannelByte(background.b), 255};
  // The leading drawables that can say what they draw, for the layer to compare with the last frame's.
  _stamps.clear();
  for (const SortItem& item : _sorted) {
    DrawDigest digest;
    // Stopping here, not skipping, keeps stamp i describing sorted item i. If the third of ten
    // drawables gives no digest, only two are stamped and the other eight are drawn every frame.
    if (!item.drawable->Digest(digest, *_context)) break;
    Rect bounds;
    const bool bounded = item.drawable->ScreenBounds(bounds, *_context);
    _stamps.push_back({item.drawable, digest.value(), bounds, bounded, false, item.drawable->DrawsTheSameClipped()});
  }
  DrawDigest under;
  under.Add(static_cast<int>(clear.r)).Add(static_cast<int>(clear.g)).Add(static_cast<int>(clear.b));
  const int fromLayer = _layer->Prepare(_stamps, under.value(), width, height);
  auto draw = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) World::Guard([&] { _sorted[i].drawable->Draw(*_context); });
  };
  if (fromLayer > 0) {
    if (_layer->NeedsRedraw()) {
      _layer->BeginRedraw(clear);
      HoldArt(true);
      std::size_t from = 0;
      // Lifted drawables are stepped over. With a run of five and 2 and 3 lifted, 0 and 1 are
      // drawn and kept as the part below, then 4 is drawn.
      for (const std::size_t lifted : _layer->lifted()) {
        draw(from, lifted);
        // True only for the first lifted one, since from is at least 1 afterwards. If drawable 0
        // is lifted, just the background is kept.
        if (from == 0) _layer->KeepBelow();
        from = lifted + 1;
      }
      draw(from, static_cast<std::size_t>(fromLayer));
      HoldArt(false);
      _layer->EndRedraw();
      _artHeld = true;
    }
    _layer->Present();
    // Done before the rest of the list, so later drawables still cover the lifted ones.
    if (!_layer->lifted().empty()) RedrawLifted();
  } else {
    if (_artHeld) ReleaseArt();
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
  }
  // Without a layer the count is 0, and this draws the whole list.
  draw(static_cast<std::size_t>(fromLayer), _sorted.size());

  if (overlay) _overlay->Draw(world, *_context);
}

// Repaints the lifted area from the bottom up: first the picture below, then the listed drawables
// in order. The clip keeps them off the rest of the layer and must be removed at the end, or
// everything drawn later would be cut to this area.
void Renderer::RedrawLifted() {
  const SDL_Rect& area = _layer->liftedArea();
  if (area.w <= 0 || area.h <= 0) return;
  SDL_RenderSetClipRect(_renderer, &area);
  _layer->PresentBelow();
  for (const std::size_t i : _layer->redrawn()) World::Guard([&] { _sorted[i].drawable->Draw(*_context); });
  SDL_RenderSetClipRect(_renderer, nullptr);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
  return Screenshot::Save(_renderer, path, error);
}

void Renderer::CycleOverlayMode() {
  switch (_overlayMode) {
    case OverlayMode::Auto: _overlayMode = OverlayMode::On; break;
    case OverlayMode::On: _overlayMode = OverlayMode::Off; break;
    case OverlayMode::Off: _overlayMode = OverlayMode::Auto; break;
  }
}

}  // namespace engine
