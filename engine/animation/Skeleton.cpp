/*
 * Holds one figure's pose over shared skeleton data. Callers change the local bone values and slot
 * attachments, then call UpdateWorldTransform, since world values are not refreshed on their own.
 */
#include "engine/animation/Skeleton.h"

#include <cmath>

namespace engine {

Skeleton::Skeleton(const SkeletonData* data) : _data(data), _skin(data->defaultSkin()) {
  _local.resize(data->bones().size());
  _world.resize(data->bones().size());
  _slotAttachment.resize(data->slots().size(), -1);
  SetToSetupPose();
  UpdateWorldTransform();
}

// Slots hold attachment name ids, so a new skin changes what GetAttachment finds without touching
// the slots.
bool Skeleton::SetSkin(std::string_view name) {
  const SkinData* skin = _data->FindSkin(name);
  if (!skin) return false;
  _skin = skin;
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  const auto& bones = _data->bones();
  for (std::size_t i = 0; i < bones.size(); ++i) _local[i] = {bones[i].x, bones[i].y, bones[i].angle};
}

void Skeleton::SetSlotsToSetupPose() {
  const auto& slots = _data->slots();
  for (std::size_t i = 0; i < slots.size(); ++i) _slotAttachment[i] = slots[i].setupAttachment;
}

// One pass is enough because parents are listed before their children. With a parent at (10, 0)
// turned 90 degrees, a child at local (5, 0) gets the offset (0, 5) and lands at (10, 5).
void Skeleton::UpdateWorldTransform() {
  const auto& bones = _data->bones();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BonePose& local = _local[i];
    if (bones[i].parent < 0) {
      _world[i] = {{local.x, local.y}, local.angle};
      continue;
    }
    const BoneWorld& parent = _world[static_cast<std::size_t>(bones[i].parent)];
    float r = parent.angle * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector2 offset{local.x * c - local.y * s, local.x * s + local.y * c};
    _world[i] = {parent.position + offset, parent.angle + local.angle};
  }
}

const AttachmentData* Skeleton::GetAttachment(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _slotAttachment.size()) return nullptr;
  int name = _slotAttachment[static_cast<std::size_t>(slot)];
  if (name < 0) return nullptr;
  if (const AttachmentData* a = _skin->Find(slot, name)) return a;
  // The default skin is searched only if it was not the one just tried.
  return _skin == _data->defaultSkin() ? nullptr : _data->defaultSkin()->Find(slot, name);
}

}  // namespace engine
