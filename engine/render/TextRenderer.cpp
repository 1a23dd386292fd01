#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A text not drawn for this many frames gives its texture back.
constexpr std::uint64_t kTextKeepFrames = 120;
// Spare cache entries made with the renderer, more than the texts that change on one screen make in
// kTextKeepFrames, and the most kept; and the room of each entry's text, longer than a screen's labels.
constexpr std::size_t kSpareEntries = 16;
constexpr std::size_t kMostSpare = 64;
constexpr std::size_t kTextRoom = 48;

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, int pointSize, const std::string& fontPath) : _renderer(renderer) {
  _scratch.reserve(kTextRoom);
  _spare.reserve(kMostSpare);
  Cache made;
  for (std::size_t i = 0; i < kSpareEntries; ++i) {
    std::string key;
    key.reserve(kTextRoom);
    key.assign(1, static_cast<char>(i));
    _spare.push_back(made.extract(made.emplace(std::move(key), Cached{}).first));
  }
  if (TTF_Init() != 0) {
    Log::Warning(std::string("text is off: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  _ttfStarted = true;
  _font = TTF_OpenFont(fontPath.c_str(), pointSize);
  if (!_font) Log::Warning("text is off: cannot open the font " + fontPath + ": " + TTF_GetError());
}

// The font closes before TTF_Quit, and this object must go before the SDL renderer, which frees
// its own textures when destroyed.
TextRenderer::~TextRenderer() {
  for (auto& [text, cached] : _cache) SDL_DestroyTexture(cached.texture);
  if (_font) TTF_CloseFont(_font);
  if (_ttfStarted) TTF_Quit();
}

TextRenderer::Cached& TextRenderer::Find(std::string_view text) {
  auto it = _cache.find(text);
  if (it == _cache.end()) {
    _scratch.assign(text);
    Cached cached;
    // Rasterised white; the colour is applied per draw, so one texture serves every colour.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, _scratch.c_str(), SDL_Color{255, 255, 255, 255})) {
      cached.texture = SDL_CreateTextureFromSurface(_renderer, surface);
      cached.width = surface->w;
      cached.height = surface->h;
      SDL_FreeSurface(surface);
    }
    // A text that cannot be rasterised is remembered too, so it is not retried every frame.
    if (_spare.empty()) {
      it = _cache.emplace(_scratch, cached).first;
    } else {
      Cache::node_type entry = std::move(_spare.back());
      _spare.pop_back();
      entry.key().assign(text);
      entry.mapped() = cached;
      it = _cache.insert(std::move(entry)).position;
    }
  }
  it->second.lastUsed = _frame;
  if (_holding) it->second.held = _hold;
  return it->second;
}

void TextRenderer::Measure(std::string_view text, int& width, int& height) {
  width = 0;
  height = 0;
  if (!_font || text.empty()) return;
  const Cached& cached = Find(text);
  width = cached.width;
  height = cached.height;
}

int TextRenderer::Width(std::string_view text) {
  if (!_font || text.empty()) return 0;
  if (auto it = _cache.find(text); it != _cache.end()) return it->second.width;
  _scratch.assign(text);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(_font, _scratch.c_str(), &width, &height) != 0) return 0;
  return width;
}

int TextRenderer::LineSkip() const { return _font ? TTF_FontLineSkip(_font) : 0; }

void TextRenderer::Draw(std::string_view text, float x, float y, Color color, bool centreOnX) {
  if (!_font || text.empty()) return;
  Cached& cached = Find(text);
  if (!cached.texture) return;
  SDL_SetTextureColorMod(cached.texture, ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
  SDL_SetTextureAlphaMod(cached.texture, ChannelByte(color.a));
  const float left = centreOnX ? x - static_cast<float>(cached.width) * 0.5f : x;
  SDL_FRect target{left, y, static_cast<float>(cached.width), static_cast<float>(cached.height)};
  SDL_RenderCopyF(_renderer, cached.texture, nullptr, &target);
}

void TextRenderer::BeginHold() {
  ++_hold;
  _holding = true;
}

void TextRenderer::EndFrame() {
  ++_frame;
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (_frame - it->second.lastUsed > kTextKeepFrames && it->second.held != _hold) {
      SDL_DestroyTexture(it->second.texture);
      if (_spare.size() < kMostSpare) {
        auto next = std::next(it);
        _spare.push_back(_cache.extract(it));
        _spare.back().mapped() = Cached{};
        it = next;
      } else {
        it = _cache.erase(it);
      }
    } else {
      ++it;
    }
  }
}

}  // namespace engine
