/*
 * Plays clips on a fixed set of tracks and turns them into a skeleton's pose. SetAnimation puts a
 * clip on a track, Update moves the track times on, and Apply samples each occupied track and
 * writes bones and slots. Update never touches the skeleton, so a change shows only after the next
 * Apply.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>
#include <string>

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// At 2.5 s, a looping 1 s clip is sampled at 0.5 s, while one that doesn't loop holds at 1 s.
float ClipTime(const TrackEntry& t) {
  float d = t.animation->duration;
  if (t.loop) return std::fmod(t.time, d);
  return t.time < d ? t.time : d;
}

// Needs at least one key, in ascending time. Times outside the keys take the nearest end value;
// between keys 10 at 0 s and 30 at 1 s, 0.25 s gives 15.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value Key::*field, Lerp lerp) {
  if (time <= keys.front().time) return keys.front().*field;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float t = (time - a.time) / (b.time - a.time);
      return lerp(a.*field, b.*field, t);
    }
  }
  return keys.back().*field;
}

}  // namespace

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kTracks) {
    Log::Warning("animation track out of range: " + std::to_string(track));
    return nullptr;
  }
  // An unknown name returns before the track is written, so the clip already playing there carries
  // on.
  const AnimationData* clip = _data->FindAnimation(name);
  if (!clip) {
    Log::Warning("animation not found: " + std::string(name));
    return nullptr;
  }
  TrackEntry& entry = _tracks[static_cast<std::size_t>(track)];
  entry = TrackEntry{clip, loop, 0, 1};
  return &entry;
}

TrackEntry* AnimationState::GetCurrent(int track) {
  if (track < 0 || track >= kTracks) return nullptr;
  TrackEntry& t = _tracks[static_cast<std::size_t>(track)];
  return t.animation ? &t : nullptr;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  return const_cast<AnimationState*>(this)->GetCurrent(track);
}

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && track < kTracks) _tracks[static_cast<std::size_t>(track)] = TrackEntry{};
}

void AnimationState::ClearTracks() {
  for (TrackEntry& t : _tracks) t = TrackEntry{};
}

void AnimationState::Update(float deltaTime) {
  for (TrackEntry& t : _tracks) {
    if (!t.animation) continue;
    t.time += deltaTime * t.timeScale;
    // Keep looping time small so float precision holds over a long session.
    if (t.loop && t.time > t.animation->duration * 64) t.time = std::fmod(t.time, t.animation->duration);
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Bones and slots that no track keys return to the setup pose instead of keeping the last
  // frame's values.
  skeleton.SetToSetupPose();
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slotAttachments();
  const auto& setup = _data->bones();
  for (const TrackEntry& t : _tracks) {
    if (!t.animation) continue;
    float time = ClipTime(t);
    for (const auto& line : t.animation->rotate) {
      float angle = Sample(line.keys, time, &AnimationData::AngleKey::angle,
                           [](float a, float b, float k) { return a + (b - a) * k; });
      // Keys are offsets from setup, not from the pose so far, so a later track replaces an
      // earlier one on the same bone: setup 30 with key 10 gives 40.
      bones[static_cast<std::size_t>(line.bone)].angle = setup[static_cast<std::size_t>(line.bone)].angle + angle;
    }
    for (const auto& line : t.animation->translate) {
      Vector2 offset = Sample(line.keys, time, &AnimationData::MoveKey::offset,
                              [](Vector2 a, Vector2 b, float k) { return a + (b - a) * k; });
      auto& pose = bones[static_cast<std::size_t>(line.bone)];
      const auto& s = setup[static_cast<std::size_t>(line.bone)];
      pose.x = s.x + offset.x;
      pose.y = s.y + offset.y;
    }
    for (const auto& line : t.animation->slots) {
      // Attachments step: the last key at or before the time holds.
      int shown = line.keys.front().attachmentName;
      for (const auto& k : line.keys) {
        if (k.time <= time) shown = k.attachmentName;
      }
      slots[static_cast<std::size_t>(line.slot)] = shown;
    }
  }
}

}  // namespace engine
