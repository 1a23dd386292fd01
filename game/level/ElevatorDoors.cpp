/*
 * Slides two door leaves between closed and open. Animation events only set a target of 0 or 1;
 * each fixed update then moves the openness towards it and rescales both leaves. Start measures
 * the leaves as they stand, so they must be closed at that moment.
 */
#include "game/level/ElevatorDoors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BoxSprite.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::Controller {

void ElevatorDoors::ReadFields(engine::FieldReader& fields) {
  float readSlide = slideTime;
  float readWidth = openWidth;
  fields.Read("slideTime", readSlide);
  fields.Read("openWidth", readWidth);
  // Written as a negated comparison so that NaN is refused too; infinity passes it and needs its
  // own test.
  if (!(readSlide >= 0) || !std::isfinite(readSlide)) fields.Fail("slideTime", "must be a time of 0 or more");
  if (!(readWidth >= 0 && readWidth <= 1)) fields.Fail("openWidth", "must be from 0 to 1");
  fields.ReadObject("left", left);
  fields.ReadObject("right", right);
  slideTime = readSlide;
  openWidth = readWidth;
}

ElevatorDoors::Leaf ElevatorDoors::Measure(engine::GameObject* object, float side) {
  Leaf leaf;
  if (!object) return leaf;
  leaf.object = object;
  leaf.side = side;
  const engine::Transform& t = object->transform();
  leaf.scaleX = t.localScale().x;
  const auto* sprite = object->GetComponent<engine::BoxSprite>();
  // The absolute value keeps the width positive for a mirrored leaf, while scaleX keeps its sign
  // for Apply.
  leaf.width = (sprite ? sprite->size.x : 1.0f) * std::fabs(leaf.scaleX);
  leaf.outerEdge = t.localPosition().x + side * leaf.width * 0.5f;
  return leaf;
}

void ElevatorDoors::Start() {
  _left = Measure(left.Get(), -1);
  _right = Measure(right.Get(), 1);
}

void ElevatorDoors::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.kind != engine::AnimationEvent::Kind::Call) return;
  if (event.name == kOpenCall) _target = 1;
  if (event.name == kCloseCall) _target = 0;
}

void ElevatorDoors::FixedUpdateNew() {
  if (_openness == _target) return;
  // With 0.45 s and a 0.02 s update the step is about 0.044, so a full slide takes 23 updates; a
  // slide time of 0 finishes in one. Clamping to the target makes the equality test above hold at
  // the end.
  const float step = slideTime > 0 ? engine::Time::deltaTime() / slideTime : 1.0f;
  _openness = _target > _openness ? std::min(_target, _openness + step) : std::max(_target, _openness - step);
  Apply(_left);
  Apply(_right);
}

void ElevatorDoors::Apply(const Leaf& leaf) const {
  engine::GameObject* object = leaf.object.Get();
  if (!object) return;
  // Eased at both ends, as doors start and stop softly.
  const float s = _openness * _openness * (3 - 2 * _openness);
  const float share = 1 - s * (1 - openWidth);
  engine::Transform& t = object->transform();
  engine::Vector3 scale = t.localScale();
  scale.x = leaf.scaleX * share;
  t.SetLocalScale(scale);
  engine::Vector3 at = t.localPosition();
  // The centre sits half the current width inside the fixed outer edge: a left leaf of width 1
  // with its edge at -1 moves from -0.5 closed to -0.94 at a share of 0.12.
  at.x = leaf.outerEdge - leaf.side * leaf.width * share * 0.5f;
  t.SetLocalPosition(at);
}

}  // namespace Grimwick::Controller
