#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimationJson.h"
#include "engine/core/ColorText.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

using animation_json::Fail;
using animation_json::Number;
using animation_json::Text;

Color ParseColor(const json& value, const std::string& where) {
  Color color;
  if (!value.is_string() || !ParseHexColor(value.get<std::string>(), color)) Fail(where, "expected a colour \"#rrggbb\"");
  return color;
}

template <class Key, class Make>
std::vector<Key> ReadKeys(const json& list, const std::string& where, Make make) {
  if (!list.is_array() || list.empty()) Fail(where, "expected a list of keys");
  std::vector<Key> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& k = list[i];
    std::string at = where + "[" + std::to_string(i) + "]";
    if (!k.is_array() || k.empty() || !k[0].is_number()) Fail(at, "expected [time, ...]");
    keys.push_back(make(k, at));
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys;
}

}  // namespace

const AttachmentData* SkinData::Find(int slot, int attachmentName) const {
  for (const Entry& e : entries) {
    if (e.slot == slot && e.attachmentName == attachmentName) return &e.attachment;
  }
  return nullptr;
}

const SkeletonData* SkeletonData::Load(const std::string& path) {
  return animation_json::LoadCached<SkeletonData>(path, "skeleton");
}

int SkeletonData::InternAttachmentName(const std::string& name) {
  int found = FindAttachmentName(name);
  if (found >= 0) return found;
  _attachmentNames.push_back(name);
  return static_cast<int>(_attachmentNames.size()) - 1;
}

std::unique_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source) {
  const json root = animation_json::ParseObject(text, source);
  auto data = std::unique_ptr<SkeletonData>(new SkeletonData());

  auto bones = root.find("bones");
  if (bones == root.end() || !bones->is_array() || bones->empty()) Fail(source + ": bones", "expected a list");
  for (std::size_t i = 0; i < bones->size(); ++i) {
    const json& b = (*bones)[i];
    std::string where = source + ": bones[" + std::to_string(i) + "]";
    if (!b.is_object()) Fail(where, "expected an object");
    BoneData bone;
    bone.name = Text(b, "name", where);
    if (bone.name.empty()) Fail(where + ".name", "expected a bone name");
    if (data->FindBone(bone.name) >= 0) Fail(where + ".name", "\"" + bone.name + "\" twice");
    std::string parent = Text(b, "parent", where);
    if (!parent.empty()) {
      bone.parent = data->FindBone(parent);
      if (bone.parent < 0) Fail(where + ".parent", "no earlier bone \"" + parent + "\"");
    } else if (i > 0) {
      Fail(where + ".parent", "only the first bone may be the root");
    }
    bone.x = Number(b, "x", 0, where);
    bone.y = Number(b, "y", 0, where);
    bone.angle = Number(b, "angle", 0, where);
    bone.length = Number(b, "length", 0, where);
    bone.width = Number(b, "width", bone.width, where);
    bone.circle = Text(b, "shape", where) == "circle";
    data->_bones.push_back(std::move(bone));
  }

  if (auto slots = root.find("slots"); slots != root.end()) {
    if (!slots->is_array()) Fail(source + ": slots", "expected a list");
    for (std::size_t i = 0; i < slots->size(); ++i) {
      const json& s = (*slots)[i];
      std::string where = source + ": slots[" + std::to_string(i) + "]";
      if (!s.is_object()) Fail(where, "expected an object");
      SlotData slot;
      slot.name = Text(s, "name", where);
      if (slot.name.empty() || data->FindSlot(slot.name) >= 0) Fail(where + ".name", "expected a new slot name");
      std::string bone = Text(s, "bone", where);
      slot.bone = data->FindBone(bone);
      if (slot.bone < 0) Fail(where + ".bone", "no bone \"" + bone + "\"");
      std::string attachment = Text(s, "attachment", where);
      if (!attachment.empty()) slot.setupAttachment = data->InternAttachmentName(attachment);
      data->_slots.push_back(std::move(slot));
    }
  }

  auto skins = root.find("skins");
  if (skins == root.end() || !skins->is_object()) Fail(source + ": skins", "expected an object of skins");
  for (auto it = skins->begin(); it != skins->end(); ++it) {
    std::string where = source + ": skins." + it.key();
    if (!it->is_object()) Fail(where, "expected slots");
    SkinData skin;
    skin.name = it.key();
    for (auto slotIt = it->begin(); slotIt != it->end(); ++slotIt) {
      int slot = data->FindSlot(slotIt.key());
      if (slot < 0) Fail(where + "." + slotIt.key(), "no such slot");
      if (!slotIt->is_object()) Fail(where + "." + slotIt.key(), "expected attachments");
      for (auto a = slotIt->begin(); a != slotIt->end(); ++a) {
        std::string at = where + "." + slotIt.key() + "." + a.key();
        if (!a->is_object()) Fail(at, "expected an attachment");
        AttachmentData attachment;
        attachment.offset = Number(*a, "offset", 0, at);
        attachment.angle = Number(*a, "angle", 0, at);
        attachment.length = Number(*a, "length", 0, at);
        attachment.width = Number(*a, "width", attachment.width, at);
        attachment.back = Number(*a, "back", 0, at);
        if (auto c = a->find("color"); c != a->end()) attachment.color = ParseColor(*c, at + ".color");
        skin.entries.push_back({slot, data->InternAttachmentName(a.key()), attachment});
      }
    }
    data->_skins.push_back(std::move(skin));
  }
  data->_defaultSkin = data->FindSkin("default");
  if (!data->_defaultSkin) Fail(source + ": skins", "a skin \"default\" is required");

  auto animations = root.find("animations");
  if (animations == root.end() || !animations->is_object()) Fail(source + ": animations", "expected clips");
  for (auto it = animations->begin(); it != animations->end(); ++it) {
    std::string where = source + ": animations." + it.key();
    if (!it->is_object()) Fail(where, "expected a clip");
    AnimationData clip;
    clip.name = it.key();
    clip.duration = Number(*it, "duration", 1, where);
    if (!(clip.duration > 0)) Fail(where + ".duration", "must be above 0");
    if (auto rotate = it->find("rotate"); rotate != it->end()) {
      if (!rotate->is_object()) Fail(where + ".rotate", "expected bones");
      for (auto b = rotate->begin(); b != rotate->end(); ++b) {
        int bone = data->FindBone(b.key());
        if (bone < 0) Fail(where + ".rotate." + b.key(), "no such bone");
        clip.rotate.push_back({bone, ReadKeys<AnimationData::AngleKey>(
                                         *b, where + ".rotate." + b.key(), [](const json& k, const std::string& at) {
                                           if (k.size() != 2 || !k[1].is_number()) Fail(at, "expected [time, angle]");
                                           return AnimationData::AngleKey{k[0].get<float>(), k[1].get<float>()};
                                         })});
      }
    }
    if (auto translate = it->find("translate"); translate != it->end()) {
      if (!translate->is_object()) Fail(where + ".translate", "expected bones");
      for (auto b = translate->begin(); b != translate->end(); ++b) {
        int bone = data->FindBone(b.key());
        if (bone < 0) Fail(where + ".translate." + b.key(), "no such bone");
        clip.translate.push_back(
            {bone, ReadKeys<AnimationData::MoveKey>(
                       *b, where + ".translate." + b.key(), [](const json& k, const std::string& at) {
                         if (k.size() != 3 || !k[1].is_number() || !k[2].is_number()) {
                           Fail(at, "expected [time, x, y]");
                         }
                         return AnimationData::MoveKey{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}};
                       })});
      }
    }
    if (auto slots = it->find("slots"); slots != it->end()) {
      if (!slots->is_object()) Fail(where + ".slots", "expected slots");
      for (auto s = slots->begin(); s != slots->end(); ++s) {
        int slot = data->FindSlot(s.key());
        if (slot < 0) Fail(where + ".slots." + s.key(), "no such slot");
        SkeletonData* self = data.get();
        clip.slots.push_back({slot, ReadKeys<AnimationData::SlotKey>(
                                        *s, where + ".slots." + s.key(), [self](const json& k, const std::string& at) {
                                          if (k.size() != 2 || !(k[1].is_string() || k[1].is_null())) {
                                            Fail(at, "expected [time, attachment or null]");
                                          }
                                          int name = k[1].is_null() ? -1 : self->InternAttachmentName(k[1]);
                                          return AnimationData::SlotKey{k[0].get<float>(), name};
                                        })});
      }
    }
    data->_animations.push_back(std::move(clip));
  }
  return data;
}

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
