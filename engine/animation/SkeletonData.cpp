/*
 * Turns skeleton JSON into bones, slots, skins and clips whose names are resolved to indices.
 * Parse runs four readers in sequence, each looking names up in the lists filled by the earlier
 * ones; ReadSlots, ReadSkins and ReadAnimations also share one table of attachment name ids. The
 * helpers at the top check and convert single records, keys and timelines, building a dotted path
 * as they go so that Fail can say where the data is wrong. The code after each check relies on
 * Fail not returning.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimationJson.h"
#include "engine/core/ColorText.h"

namespace engine {

namespace {

using nlohmann::json;

using animation_json::Fail;
using animation_json::Number;
using animation_json::Text;

Color ParseColor(const json& value, const std::string& where) {
  Color color;
  if (!value.is_string() || !ParseHexColor(value.get<std::string>(), color))
    Fail(where, "expected a colour \"#rrggbb\"");
  return color;
}

// Where a key sits ("<clip>.rotate.<bone>[3]"), spelled out only for an error: a clip holds thousands.
struct KeyPlace {
  // A reference, not a copy: ReadTracks rewrites the same string for its next track, so a KeyPlace
  // must not outlive the `make` call it is passed to.
  const std::string& track;
  std::size_t index;
  std::string Name() const { return track + "[" + std::to_string(index) + "]"; }
};

// Checks what every kind of key shares, a non-empty array starting with a numeric time, and leaves
// the rest to `make`, which may therefore read element 0 unchecked. An empty list is refused, so a
// timeline that exists has at least one key.
template <class Key, class Make>
std::vector<Key> ReadKeys(const json& list, const std::string& where, Make make) {
  if (!list.is_array() || list.empty()) Fail(where, "expected a list of keys");
  std::vector<Key> keys;
  keys.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& k = list[i];
    const KeyPlace at{where, i};
    if (!k.is_array() || k.empty() || !k[0].is_number()) Fail(at.Name(), "expected [time, ...]");
    keys.push_back(make(k, at));
  }
  // Keys may be listed in any order. Being stable, the sort keeps keys of equal time in file
  // order: times 0.5, 0, 0.5 become 0, then the first 0.5, then the second.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys;
}

// The tracks of one kind in a clip: `clip[field]` maps a bone or slot name (`what`) to its keys.
template <class Timeline, class Find, class Make>
void ReadTracks(const json& clip, const char* field, const std::string& what, const std::string& where, Find find,
                Make make, std::vector<Timeline>& tracks) {
  auto list = clip.find(field);
  // A clip need not have every kind of track; an absent field adds nothing and is no error.
  if (list == clip.end()) return;
  const std::string at = where + "." + field;
  if (!list->is_object()) Fail(at, "expected " + what + "s");
  using Key = typename decltype(Timeline::keys)::value_type;
  tracks.reserve(tracks.size() + list->size());
  // One buffer serves all tracks of the field: assign restarts it from `at` each time, reusing its
  // storage.
  std::string track;
  for (auto entry = list->begin(); entry != list->end(); ++entry) {
    track.assign(at).append(".").append(entry.key());
    int target = find(entry.key());
    if (target < 0) Fail(track, "no such " + what);
    // `target` is an index into the skeleton's bones or slots, depending on which `find` was
    // passed in.
    tracks.push_back({target, ReadKeys<Key>(*entry, track, make)});
  }
}

AnimationData::AngleKey ReadAngleKey(const json& key, const KeyPlace& where) {
  if (key.size() != 2 || !key[1].is_number()) Fail(where.Name(), "expected [time, angle]");
  return {key[0].get<float>(), key[1].get<float>()};
}

AnimationData::MoveKey ReadMoveKey(const json& key, const KeyPlace& where) {
  if (key.size() != 3 || !key[1].is_number() || !key[2].is_number()) Fail(where.Name(), "expected [time, x, y]");
  return {key[0].get<float>(), {key[1].get<float>(), key[2].get<float>()}};
}

AttachmentData ReadAttachment(const json& record, const std::string& where) {
  if (!record.is_object()) Fail(where, "expected an attachment");
  AttachmentData attachment;
  attachment.offset = Number(record, "offset", 0, where);
  attachment.angle = Number(record, "angle", 0, where);
  attachment.length = Number(record, "length", 0, where);
  // The fallback is the struct's own default, 0.06, so an absent width passes the check below.
  attachment.width = Number(record, "width", attachment.width, where);
  if (attachment.width < 0) Fail(where + ".width", "must not be negative");
  attachment.back = Number(record, "back", 0, where);
  if (auto c = record.find("color"); c != record.end()) attachment.color = ParseColor(*c, where + ".color");
  const std::string shape = Text(record, "shape", where, "square");
  if (shape != "square" && shape != "round") Fail(where + ".shape", "expected \"square\" or \"round\"");
  attachment.round = shape == "round";
  return attachment;
}

}  // namespace

// Linear search in which the first matching entry wins. It looks in this skin only and returns
// null on a miss, so falling back to another skin is left to the caller. The pointer leads into
// `entries` and lasts only while that vector is unchanged.
const AttachmentData* SkinData::Find(int slot, int attachmentName) const {
  for (const Entry& e : entries) {
    if (e.slot == slot && e.attachmentName == attachmentName) return &e.attachment;
  }
  return nullptr;
}

const SkeletonData* SkeletonData::Load(const std::string& path) {
  return animation_json::LoadCached<SkeletonData>(path, "skeleton");
}

// An id is the name's position in _attachmentNames, which is only appended to, so ids already
// handed out stay valid. Interning "sword", "gun", "sword" into an empty table gives 0, 1, 0.
int SkeletonData::InternAttachmentName(const std::string& name) {
  int found = FindAttachmentName(name);
  if (found >= 0) return found;
  _attachmentNames.push_back(name);
  return static_cast<int>(_attachmentNames.size()) - 1;
}

std::unique_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source) {
  const animation_json::Document document(text);
  const json root = animation_json::ParseObject(text, source);
  auto data = std::unique_ptr<SkeletonData>(new SkeletonData());
  // The order matters: slots look up bones, skins look up slots, and clips look up both. Run
  // earlier, a reader would reject valid names as unknown.
  data->ReadBones(root, source);
  data->ReadSlots(root, source);
  data->ReadSkins(root, source);
  data->ReadAnimations(root, source);
  return data;
}

void SkeletonData::ReadBones(const json& root, const std::string& source) {
  auto bones = root.find("bones");
  if (bones == root.end() || !bones->is_array() || bones->empty()) Fail(source + ": bones", "expected a list");
  for (std::size_t i = 0; i < bones->size(); ++i) {
    const json& b = (*bones)[i];
    std::string where = source + ": bones[" + std::to_string(i) + "]";
    if (!b.is_object()) Fail(where, "expected an object");
    BoneData bone;
    bone.name = Text(b, "name", where);
    if (bone.name.empty()) Fail(where + ".name", "expected a bone name");
    // The bone is appended only at the end of the loop, so this search sees just the bones before
    // it.
    if (FindBone(bone.name) >= 0) Fail(where + ".name", "\"" + bone.name + "\" twice");
    std::string parent = Text(b, "parent", where);
    if (!parent.empty()) {
      // For the same reason a bone cannot name itself or a later one, and a parent's index is
      // always below its child's: a pass in list order meets each parent first. Bone 0 cannot name
      // a parent at all, which makes it the single root.
      bone.parent = FindBone(parent);
      if (bone.parent < 0) Fail(where + ".parent", "no earlier bone \"" + parent + "\"");
    } else if (i > 0) {
      Fail(where + ".parent", "only the first bone may be the root");
    }
    bone.x = Number(b, "x", 0, where);
    bone.y = Number(b, "y", 0, where);
    bone.angle = Number(b, "angle", 0, where);
    bone.length = Number(b, "length", 0, where);
    bone.width = Number(b, "width", bone.width, where);
    if (bone.width < 0) Fail(where + ".width", "must not be negative");
    bone.circle = Text(b, "shape", where) == "circle";
    _bones.push_back(std::move(bone));
  }
}

void SkeletonData::ReadSlots(const json& root, const std::string& source) {
  auto slots = root.find("slots");
  if (slots == root.end()) return;
  if (!slots->is_array()) Fail(source + ": slots", "expected a list");
  for (std::size_t i = 0; i < slots->size(); ++i) {
    const json& s = (*slots)[i];
    std::string where = source + ": slots[" + std::to_string(i) + "]";
    if (!s.is_object()) Fail(where, "expected an object");
    SlotData slot;
    slot.name = Text(s, "name", where);
    if (slot.name.empty() || FindSlot(slot.name) >= 0) Fail(where + ".name", "expected a new slot name");
    std::string bone = Text(s, "bone", where);
    slot.bone = FindBone(bone);
    if (slot.bone < 0) Fail(where + ".bone", "no bone \"" + bone + "\"");
    std::string attachment = Text(s, "attachment", where);
    // With no attachment named, setupAttachment stays -1, meaning the slot starts empty.
    if (!attachment.empty()) slot.setupAttachment = InternAttachmentName(attachment);
    _slots.push_back(std::move(slot));
  }
}

void SkeletonData::ReadSkins(const json& root, const std::string& source) {
  auto skins = root.find("skins");
  if (skins == root.end() || !skins->is_object()) Fail(source + ": skins", "expected an object of skins");
  // nlohmann::json keeps object members sorted by key, so _skins ends up in name order, not in the
  // order of the file.
  for (auto it = skins->begin(); it != skins->end(); ++it) {
    std::string where = source + ": skins." + it.key();
    if (!it->is_object()) Fail(where, "expected slots");
    SkinData skin;
    skin.name = it.key();
    for (auto slotIt = it->begin(); slotIt != it->end(); ++slotIt) {
      int slot = FindSlot(slotIt.key());
      if (slot < 0) Fail(where + "." + slotIt.key(), "no such slot");
      if (!slotIt->is_object()) Fail(where + "." + slotIt.key(), "expected attachments");
      for (auto a = slotIt->begin(); a != slotIt->end(); ++a) {
        skin.entries.push_back(
            {slot, InternAttachmentName(a.key()), ReadAttachment(*a, where + "." + slotIt.key() + "." + a.key())});
      }
    }
    _skins.push_back(std::move(skin));
  }
  // Taken only once all skins are in: the pointer leads into _skins, and a later push_back could
  // reallocate the vector and leave it dangling.
  _defaultSkin = FindSkin("default");
  if (!_defaultSkin) Fail(source + ": skins", "a skin \"default\" is required");
}

void SkeletonData::ReadAnimations(const json& root, const std::string& source) {
  auto animations = root.find("animations");
  if (animations == root.end() || !animations->is_object()) Fail(source + ": animations", "expected clips");
  for (auto it = animations->begin(); it != animations->end(); ++it) {
    std::string where = source + ": animations." + it.key();
    if (!it->is_object()) Fail(where, "expected a clip");
    AnimationData clip;
    clip.name = it.key();
    clip.duration = Number(*it, "duration", 1, where);
    // Written as a negation so that a NaN would fail too; `<= 0` would let it through.
    if (!(clip.duration > 0)) Fail(where + ".duration", "must be above 0");
    auto bone = [this](const std::string& name) { return FindBone(name); };
    ReadTracks(*it, "rotate", "bone", where, bone, ReadAngleKey, clip.rotate);
    ReadTracks(*it, "translate", "bone", where, bone, ReadMoveKey, clip.translate);
    ReadTracks(
        *it, "slots", "slot", where, [this](const std::string& name) { return FindSlot(name); },
        [this](const json& k, const KeyPlace& at) {
          if (k.size() != 2 || !(k[1].is_string() || k[1].is_null())) {
            Fail(at.Name(), "expected [time, attachment or null]");
          }
          // Null becomes -1, the same value that marks an empty slot in SlotData. A name that no
          // slot or skin has used is not an error; it gets the next free id.
          const int name = k[1].is_null() ? -1 : InternAttachmentName(k[1].get_ref<const std::string&>());
          return AnimationData::SlotKey{k[0].get<float>(), name};
        },
        clip.slots);
    _animations.push_back(std::move(clip));
  }
}

// Returns the index that parents, slots and tracks store, or -1, which the readers test as `< 0`.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    if (_bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindAttachmentName(std::string_view name) const {
  for (std::size_t i = 0; i < _attachmentNames.size(); ++i) {
    if (_attachmentNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The returned pointer leads into _skins, so it lives no longer than this SkeletonData.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkinData& s : _skins) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const AnimationData& a : _animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

}  // namespace engine
