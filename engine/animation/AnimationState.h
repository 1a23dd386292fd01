#pragma once

#include <array>
#include <string_view>

#include "engine/animation/SkeletonData.h"

namespace engine {

class Skeleton;

// What a track is playing.
struct TrackEntry {
  const AnimationData* animation = nullptr;
  bool loop = false;
  float time = 0;
  float timeScale = 1;
  bool Complete() const { return animation && !loop && time >= animation->duration; }
};

// Plays clips on a few tracks and poses a skeleton from them; higher tracks are laid over lower ones.
class AnimationState {
 public:
  static constexpr int kTracks = 4;

  explicit AnimationState(const SkeletonData* data) : _data(data) {}

  // Starts `name` from its beginning. An unknown name, or a track out of range, leaves the track as it was,
  // writes a warning and returns null.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* GetCurrent(int track);
  const TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  void Update(float deltaTime);
  // Setup pose, then every track in order. Angles and offsets are added to the setup values; slots keep
  // their setup attachment unless a clip keys them.
  void Apply(Skeleton& skeleton) const;

 private:
  const SkeletonData* _data;
  std::array<TrackEntry, kTracks> _tracks{};
};

}  // namespace engine
