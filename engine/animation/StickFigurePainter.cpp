#include "engine/animation/StickFigurePainter.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/animation/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

constexpr int kHeadSegments = 16;

SDL_Color ToSdl(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(Clamp(v, 0, 1) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Tinted(Color base, Color tint) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}; }

// A limb of `width` world units from a to b, as two triangles in screen space.
void ThickLine(RenderContext& context, Vector2 a, Vector2 b, float width, Color color) {
  const CameraView& view = context.view();
  Vector2 sa = view.WorldToScreen(a);
  Vector2 sb = view.WorldToScreen(b);
  Vector2 d = sb - sa;
  float length = d.Magnitude();
  if (length < 1e-3f) return;
  float half = std::max(0.5f, width * view.PixelsPerUnit() * 0.5f);
  Vector2 n{-d.y / length * half, d.x / length * half};
  SDL_Color c = ToSdl(color);
  std::array<SDL_Vertex, 4> v{};
  Vector2 corners[4] = {sa + n, sa - n, sb - n, sb + n};
  for (int i = 0; i < 4; ++i) v[static_cast<std::size_t>(i)] = {{corners[i].x, corners[i].y}, c, {0, 0}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(context.sdl(), nullptr, v.data(), 4, indices, 6);
}

void FilledCircle(RenderContext& context, Vector2 center, float radius, Color color) {
  const CameraView& view = context.view();
  Vector2 sc = view.WorldToScreen(center);
  float r = radius * view.PixelsPerUnit();
  SDL_Color c = ToSdl(color);
  std::array<SDL_Vertex, kHeadSegments + 1> v{};
  std::array<int, kHeadSegments * 3> indices{};
  v[0] = {{sc.x, sc.y}, c, {0, 0}};
  for (int i = 0; i < kHeadSegments; ++i) {
    float a = static_cast<float>(i) / kHeadSegments * 6.2831853f;
    v[static_cast<std::size_t>(i + 1)] = {{sc.x + std::cos(a) * r, sc.y + std::sin(a) * r}, c, {0, 0}};
    indices[static_cast<std::size_t>(i * 3)] = 0;
    indices[static_cast<std::size_t>(i * 3 + 1)] = i + 1;
    indices[static_cast<std::size_t>(i * 3 + 2)] = (i + 1) % kHeadSegments + 1;
  }
  SDL_RenderGeometry(context.sdl(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

Vector2 Along(Vector2 origin, float degrees, float distance) {
  float r = degrees * kDeg2Rad;
  return {origin.x + std::cos(r) * distance, origin.y + std::sin(r) * distance};
}

}  // namespace

void StickFigurePainter::Paint(RenderContext& context, const Skeleton& skeleton, const Transform& transform) {
  const SkeletonData& data = skeleton.data();
  const auto& bones = data.bones();
  const auto& world = skeleton.world();
  Color tint = skeleton.color;
  Vector3 scale = transform.lossyScale();
  float widthScale = std::fabs(scale.y);
  auto toWorld = [&transform](Vector2 local) -> Vector2 { return transform.TransformPoint(Vector3(local)); };

  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BoneData& bone = bones[i];
    if (bone.length <= 0) continue;
    Vector2 start = world[i].position;
    Vector2 end = Along(start, world[i].angle, bone.length);
    if (bone.circle) {
      FilledCircle(context, toWorld((start + end) * 0.5f), bone.length * 0.5f * widthScale, tint);
    } else {
      ThickLine(context, toWorld(start), toWorld(end), bone.width * widthScale, tint);
    }
  }
  const auto& slots = data.slots();
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const AttachmentData* a = skeleton.GetAttachment(static_cast<int>(s));
    if (!a || a->length <= 0) continue;
    const Skeleton::BoneWorld& bone = world[static_cast<std::size_t>(slots[s].bone)];
    Vector2 origin = Along(bone.position, bone.angle, a->offset);
    float angle = bone.angle + a->angle;
    Vector2 from = Along(origin, angle, -a->back);
    Vector2 to = Along(origin, angle, a->length);
    // Weapons keep their own colour, only darkened or lightened by the tint's alpha.
    Color color = Tinted(a->color, {1, 1, 1, tint.a});
    ThickLine(context, toWorld(from), toWorld(to), a->width * widthScale, color);
  }
}

}  // namespace engine
