#include "engine/render/ShapeBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Enough for a hundred figures at the usual zoom; a larger crowd grows the buffers once.
constexpr std::size_t kReservedVertices = 8192;
constexpr std::size_t kReservedIndices = 24576;
constexpr std::size_t kReservedGroups = 64;

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Segments of a half circle, so that no chord strays more than about half a pixel from the arc (the
// fringe hides that much).
int ArcSegments(float radius) {
  return std::clamp(static_cast<int>(std::ceil(kPi * std::sqrt(radius * 0.25f))), 2, 24);
}

// A shape narrower than a pixel is drawn one pixel wide and fainter, so a limb far away thins out
// instead of flickering between visible and gone.
bool Coverage(float& radius, float& alpha) {
  if (!std::isfinite(radius)) return false;
  radius = std::min(radius, ShapeBatch::kMaxRadius);
  if (radius < ShapeBatch::kHalfFeather) {
    alpha *= std::max(radius, 0.0f) / ShapeBatch::kHalfFeather;
    radius = ShapeBatch::kHalfFeather;
  }
  return alpha > 0;
}

}  // namespace

ShapeBatch::ShapeBatch() {
  _vertices.reserve(kReservedVertices);
  _indices.reserve(kReservedIndices);
  _fringes.reserve(kReservedIndices * 2);
  _groups.reserve(kReservedGroups);
}

void ShapeBatch::Capsule(Vector2 a, Vector2 b, float radius, Color color) {
  float alpha = Clamp(color.a, 0, 1);
  if (!Finite(a) || !Finite(b) || !Coverage(radius, alpha)) return;
  const Vector2 d = b - a;
  const float length = d.Magnitude();
  const Vector2 u = length > 1e-4f ? d / length : Vector2{1, 0};
  const Vector2 n{-u.y, u.x};
  const int segments = ArcSegments(radius);
  const float cosStep = std::cos(kPi / static_cast<float>(segments));
  const float sinStep = std::sin(kPi / static_cast<float>(segments));
  const SDL_Color solid{ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(alpha)};
  const SDL_Color clear{solid.r, solid.g, solid.b, 0};

  // Half a circle around b from n over u to -n, then half around a from -n over -u back to n: one
  // convex outline, so a == b closes into a full circle.
  auto outline = [&](float r, SDL_Color c) {
    for (int end = 0; end < 2; ++end) {
      const Vector2 center = end == 0 ? b : a;
      const Vector2 across = end == 0 ? n : -n;
      const Vector2 along = end == 0 ? u : -u;
      float cs = 1;
      float sn = 0;
      for (int i = 0; i <= segments; ++i) {
        Push(center + (across * cs + along * sn) * r, c);
        const float next = cs * cosStep - sn * sinStep;
        sn = sn * cosStep + cs * sinStep;
        cs = next;
      }
    }
  };
  Begin(solid);
  const int first = vertexCount();
  outline(std::max(radius - kHalfFeather, 0.0f), solid);
  outline(radius + kHalfFeather, clear);
  CloseOutline(first, 2 * (segments + 1));
}

void ShapeBatch::Bar(Vector2 a, Vector2 b, float halfWidth, Color color) {
  float alpha = Clamp(color.a, 0, 1);
  if (!Finite(a) || !Finite(b) || !Coverage(halfWidth, alpha)) return;
  const Vector2 d = b - a;
  const float length = d.Magnitude();
  if (length < 1e-4f) return;
  const Vector2 u = d / length;
  const Vector2 n{-u.y, u.x};
  const SDL_Color solid{ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(alpha)};
  const SDL_Color clear{solid.r, solid.g, solid.b, 0};
  const float inside = std::max(halfWidth - kHalfFeather, 0.0f);
  const float outside = halfWidth + kHalfFeather;
  const float pull = std::min(kHalfFeather, length * 0.5f);
  const Vector2 ai = a + u * pull;
  const Vector2 bi = b - u * pull;
  const Vector2 ao = a - u * kHalfFeather;
  const Vector2 bo = b + u * kHalfFeather;
  Begin(solid);
  const int first = vertexCount();
  Push(bi + n * inside, solid);
  Push(bi - n * inside, solid);
  Push(ai - n * inside, solid);
  Push(ai + n * inside, solid);
  Push(bo + n * outside, clear);
  Push(bo - n * outside, clear);
  Push(ao - n * outside, clear);
  Push(ao + n * outside, clear);
  CloseOutline(first, 4);
}

void ShapeBatch::Begin(SDL_Color color) {
  const bool same =
      !_groups.empty() && color.r == _last.r && color.g == _last.g && color.b == _last.b && color.a == _last.a;
  if (!same) _groups.push_back({static_cast<int>(_indices.size()), static_cast<int>(_fringes.size()), color.a == 255});
  _last = color;
}

void ShapeBatch::CloseOutline(int first, int count) {
  for (int i = 1; i + 1 < count; ++i) {
    _indices.push_back(first);
    _indices.push_back(first + i);
    _indices.push_back(first + i + 1);
  }
  const int outer = first + count;
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    _fringes.push_back(first + i);
    _fringes.push_back(outer + i);
    _fringes.push_back(outer + j);
    _fringes.push_back(first + i);
    _fringes.push_back(outer + j);
    _fringes.push_back(first + j);
  }
}

void ShapeBatch::Flush(SDL_Renderer* renderer) {
  if (renderer && !empty()) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    // Opaque insides need no blending, which spares the software renderer a scratch surface per
    // triangle; a GPU renderer pays more for switching the blend mode (each switch ends a batch)
    // than for blending, so there everything is blended.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const int groups = static_cast<int>(_groups.size());
    for (int g = 0; g < groups; ++g) {
      const Group& group = _groups[static_cast<std::size_t>(g)];
      const bool last = g + 1 == groups;
      const int insidesEnd =
          last ? static_cast<int>(_indices.size()) : _groups[static_cast<std::size_t>(g + 1)].insides;
      const int fringesEnd =
          last ? static_cast<int>(_fringes.size()) : _groups[static_cast<std::size_t>(g + 1)].fringes;
      // The fringes go over the insides; over insides of their own colour they change nothing.
      SDL_SetRenderDrawBlendMode(renderer, software && group.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer, nullptr, _vertices.data(), vertexCount(), _indices.data() + group.insides,
                         insidesEnd - group.insides);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer, nullptr, _vertices.data(), vertexCount(), _fringes.data() + group.fringes,
                         fringesEnd - group.fringes);
    }
    SDL_SetRenderDrawBlendMode(renderer, mode);
  }
  Clear();
}

void ShapeBatch::Clear() {
  _vertices.clear();
  _indices.clear();
  _fringes.clear();
  _groups.clear();
}

}  // namespace engine
