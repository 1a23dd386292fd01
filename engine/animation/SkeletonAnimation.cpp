/*
 * Drives a figure from clip time to drawn pose. Update calls Advance, which moves the clips on and
 * then lets ApplyNow rebuild the pose: clips first, then world transforms, then held bones. The
 * skeleton and its animation state are created together in Initialize, so a check of _skeleton
 * covers both. The figure is in the draw list while enabled, with _listed recording whether it is
 * there.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <cmath>

#include "engine/animation/StickFigurePainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/templates/FieldReader.h"

namespace engine {

// Takes a figure that is still listed out of the draw list, which would otherwise keep a pointer
// to a destroyed object.
SkeletonAnimation::~SkeletonAnimation() {
  if (_listed) DrawList::Remove(this);
}

// The skeleton is read first because skin, clip and tint are stored in the objects Initialize
// creates. The closing ApplyNow poses the figure before its first Update.
void SkeletonAnimation::ReadFields(FieldReader& fields) {
  if (fields.Has("skeleton")) {
    std::string path;
    fields.Read("skeleton", path);
    try {
      Initialize(SkeletonData::Load(path));
    } catch (const std::exception& e) {
      fields.Fail("skeleton", e.what());
    }
  }
  if (_skeleton && fields.Has("skin")) {
    std::string skin;
    fields.Read("skin", skin);
    if (!_skeleton->SetSkin(skin)) fields.Fail("skin", "no skin \"" + skin + "\"");
  }
  bool loop = true;
  fields.Read("loop", loop);
  if (_skeleton && fields.Has("animation")) {
    std::string clip;
    fields.Read("animation", clip);
    if (!_skeleton->data().FindAnimation(clip)) fields.Fail("animation", "no clip \"" + clip + "\"");
    _state->SetAnimation(0, clip, loop);
  }
  if (_skeleton) fields.Read("color", _skeleton->color);
  fields.Read("timeScale", timeScale);
  fields.Read("sortingLayer", _sortingLayer);
  fields.Read("sortingOrder", _sortingOrder);
  ApplyNow();
}

void SkeletonAnimation::Initialize(const SkeletonData* data) {
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
}

void SkeletonAnimation::SetSortingLayer(std::string sortingLayerName, int sortingOrder) {
  _sortingLayer = std::move(sortingLayerName);
  _sortingOrder = sortingOrder;
}

void SkeletonAnimation::OnEnable() {
  if (!_listed) {
    DrawList::Add(this);
    _listed = true;
  }
}

void SkeletonAnimation::OnDisable() {
  if (_listed) {
    DrawList::Remove(this);
    _listed = false;
  }
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

// With timeScale 0 the clips get a step of 0 but the pose is still rebuilt, so changed bone
// overrides keep showing.
void SkeletonAnimation::Advance(float deltaTime) {
  if (!_skeleton) return;
  _state->Update(deltaTime * timeScale);
  ApplyNow();
}

void SkeletonAnimation::ApplyNow() {
  if (!_skeleton) return;
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
  // Comes last because each clip pass rewrites the local angles, and because the overrides need
  // the parents' world angles.
  if (_overrideCount > 0) ApplyOverrides();
}

// A bone already held just gets the new angle. Once kMaxOverrides bones are held, a request for
// another is ignored.
void SkeletonAnimation::SetBoneOverride(int bone, float angleDegrees) {
  if (!_skeleton || bone < 0 || static_cast<std::size_t>(bone) >= _skeleton->bones().size()) return;
  for (int i = 0; i < _overrideCount; ++i) {
    if (_overrides[i].bone == bone) {
      _overrides[i].angle = angleDegrees;
      return;
    }
  }
  if (_overrideCount == kMaxOverrides) return;
  _overrides[_overrideCount++] = {bone, angleDegrees};
}

void SkeletonAnimation::ClearBoneOverride(int bone) {
  for (int i = 0; i < _overrideCount; ++i) {
    if (_overrides[i].bone != bone) continue;
    // Fills the gap with the last entry, so the order of the overrides can change.
    _overrides[i] = _overrides[--_overrideCount];
    return;
  }
}

bool SkeletonAnimation::HasBoneOverride(int bone) const {
  for (int i = 0; i < _overrideCount; ++i) {
    if (_overrides[i].bone == bone) return true;
  }
  return false;
}

void SkeletonAnimation::ApplyOverrides() {
  const auto& bones = _skeleton->data().bones();
  auto& local = _skeleton->bones();
  for (int i = 0; i < _overrideCount; ++i) {
    const auto index = static_cast<std::size_t>(_overrides[i].bone);
    const int parent = bones[index].parent;
    const float parentAngle = parent < 0 ? 0.0f : _skeleton->world()[static_cast<std::size_t>(parent)].angle;
    // A world angle is the parent's plus the local one, so the parent's is taken off: to hold a
    // bone at 90 under a parent at 30, its local angle becomes 60.
    local[index].angle = _overrides[i].angle - parentAngle;
    // Bones are listed parents first: everything below the held bone comes after it.
    for (std::size_t j = index + 1; j < bones.size(); ++j) {
      // Climbs from bone j towards the root; meeting the held bone means j hangs below it. A local
      // angle of 0 gives j its parent's direction, while its offset stays as posed.
      for (int up = bones[j].parent; up >= 0; up = bones[static_cast<std::size_t>(up)].parent) {
        if (static_cast<std::size_t>(up) == index) {
          local[j].angle = 0;
          break;
        }
      }
    }
  }
  // The local angles have changed since ApplyNow's first pass, so the world values are computed
  // again.
  _skeleton->UpdateWorldTransform();
}

// On false both outputs are left untouched. The angle goes through the transform as a direction
// vector and is read back with atan2, so it lies between -180 and 180.
bool SkeletonAnimation::BoneWorldPosition(int bone, Vector2& position, float& angleDegrees) const {
  if (!_skeleton || bone < 0 || static_cast<std::size_t>(bone) >= _skeleton->world().size()) return false;
  const Skeleton::BoneWorld& b = _skeleton->world()[static_cast<std::size_t>(bone)];
  const Transform& t = transform();
  position = t.TransformPoint(Vector3(b.position));
  float r = b.angle * kDeg2Rad;
  Vector2 dir = t.TransformDirection({std::cos(r), std::sin(r)});
  angleDegrees = std::atan2(dir.y, dir.x) * kRad2Deg;
  return true;
}

void SkeletonAnimation::Draw(RenderContext& context) {
  if (_skeleton) StickFigurePainter::Paint(context, *_skeleton, transform());
}

}  // namespace engine
