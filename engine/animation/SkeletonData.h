#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;     // index; bones are listed parents first
  float x = 0, y = 0;  // offset in the parent's frame (x runs along the parent)
  float angle = 0;     // degrees, relative to the parent
  float length = 0;    // drawn as a limb of this length; 0: not drawn
  float width = 0.08f;
  bool circle = false;  // drawn as a circle of diameter `length` (a head)
};

// Something held by a slot: a straight piece drawn along the bone it hangs on.
struct AttachmentData {
  float offset = 0;  // along the bone, from the bone's origin
  float angle = 0;   // degrees, relative to the bone
  float length = 0;
  float width = 0.06f;
  float back = 0;  // how far the piece reaches behind its origin (a grip)
  Color color = Color::Black();
  bool round = false;  // round ends (a pipe) rather than square ones (a blade, a barrel)
};

struct SlotData {
  std::string name;
  int bone = -1;
  int setupAttachment = -1;  // attachment name id, -1: empty
};

// A named set of attachments; a lookup that finds nothing falls back to the skin "default".
struct SkinData {
  std::string name;
  struct Entry {
    int slot;
    int attachmentName;
    AttachmentData attachment;
  };
  std::vector<Entry> entries;
  const AttachmentData* Find(int slot, int attachmentName) const;
};

struct AnimationData {
  std::string name;
  float duration = 1;
  struct AngleKey {
    float time;
    float angle;
  };
  struct MoveKey {
    float time;
    Vector2 offset;
  };
  struct SlotKey {
    float time;
    int attachmentName;
  };
  struct BoneTimeline {
    int bone;
    std::vector<AngleKey> keys;
  };
  struct MoveTimeline {
    int bone;
    std::vector<MoveKey> keys;
  };
  struct SlotTimeline {
    int slot;
    std::vector<SlotKey> keys;
  };
  std::vector<BoneTimeline> rotate;
  std::vector<MoveTimeline> translate;
  std::vector<SlotTimeline> slots;
};

// A stick-figure rig: bones with a setup pose, slots holding attachments, skins and clips of keyframed
// joint angles. Loaded from JSON (see content/Animation/README.md for the format); cached by path.
class SkeletonData {
 public:
  static const SkeletonData* Load(const std::string& path);
  static std::unique_ptr<SkeletonData> Parse(const std::string& text, const std::string& source);

  const std::vector<BoneData>& bones() const { return _bones; }
  const std::vector<SlotData>& slots() const { return _slots; }
  const std::vector<SkinData>& skins() const { return _skins; }
  const std::vector<AnimationData>& animations() const { return _animations; }
  const std::vector<std::string>& attachmentNames() const { return _attachmentNames; }
  const SkinData* defaultSkin() const { return _defaultSkin; }

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindAttachmentName(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  const AnimationData* FindAnimation(std::string_view name) const;

 private:
  // Parse, one part of the file at a time; `source` names the file in errors.
  void ReadBones(const nlohmann::json& root, const std::string& source);
  void ReadSlots(const nlohmann::json& root, const std::string& source);
  void ReadSkins(const nlohmann::json& root, const std::string& source);
  void ReadAnimations(const nlohmann::json& root, const std::string& source);
  int InternAttachmentName(const std::string& name);

  std::vector<BoneData> _bones;
  std::vector<SlotData> _slots;
  std::vector<SkinData> _skins;
  std::vector<AnimationData> _animations;
  std::vector<std::string> _attachmentNames;
  const SkinData* _defaultSkin = nullptr;
};

}  // namespace engine
