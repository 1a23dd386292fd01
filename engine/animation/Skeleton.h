#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

// The pose of one figure: each bone's local values and their result in the skeleton's own space (feet at
// the origin, facing +x), the attachment each slot shows, the skin and the tint.
class Skeleton {
 public:
  struct BonePose {
    float x = 0, y = 0, angle = 0;
  };
  struct BoneWorld {
    Vector2 position;
    float angle = 0;  // degrees
  };

  explicit Skeleton(const SkeletonData* data);

  const SkeletonData& data() const { return *_data; }

  // False (and the skin unchanged) when the data has no skin of that name.
  bool SetSkin(std::string_view name);
  const SkinData* skin() const { return _skin; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  std::vector<BonePose>& bones() { return _local; }
  const std::vector<BoneWorld>& world() const { return _world; }
  // Attachment name id shown by each slot, -1 for none.
  std::vector<int>& slotAttachments() { return _slotAttachment; }
  const std::vector<int>& slotAttachments() const { return _slotAttachment; }
  // What a slot shows with the current skin (falling back to "default"), or null.
  const AttachmentData* GetAttachment(int slot) const;

  Color color = Color::White();

 private:
  const SkeletonData* _data;
  const SkinData* _skin;
  std::vector<BonePose> _local;
  std::vector<BoneWorld> _world;
  std::vector<int> _slotAttachment;
};

}  // namespace engine
