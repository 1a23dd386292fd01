#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
  // Room for a level's sprites, figures and pooled effects: a pooled copy switched on in play adds
  // its entry without growing the list.
  State() { entries.reserve(1024); }
  std::vector<DrawList::Entry> entries;
  std::uint64_t nextSequence = 0;
};
State& Lists() {
  static State state;
  return state;
}
}  // namespace

void DrawList::Add(IDrawable* drawable) {
  if (!drawable || Contains(drawable)) return;
  Lists().entries.push_back({drawable, Lists().nextSequence++});
}

void DrawList::Remove(IDrawable* drawable) {
  auto& entries = Lists().entries;
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [drawable](const Entry& e) { return e.drawable == drawable; }),
      entries.end());
}

bool DrawList::Contains(const IDrawable* drawable) {
  const auto& entries = Lists().entries;
  return std::any_of(entries.begin(), entries.end(), [drawable](const Entry& e) { return e.drawable == drawable; });
}

const std::vector<DrawList::Entry>& DrawList::Entries() { return Lists().entries; }

}  // namespace engine
