// A cached lookup of each kind of asset, as a spawner or a nested template does it: the lock and the
// keyed lookup of the asset cache, with no file access. Should stay well under a microsecond and
// allocate nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterComponents.h"

namespace {

template <class Load>
void CachedLookup(benchmark::State& state, const std::string& path, Load load) {
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  benchmark::DoNotOptimize(load(path));  // the first load reads the file
  const auto before = bench::AllocationCounter::Count();
  for (auto _ : state) benchmark::DoNotOptimize(load(path));
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_AssetCache_Template(benchmark::State& state) {
  CachedLookup(state, "Prefab/Characters/Player", engine::Template::Load);
}
BENCHMARK(BM_AssetCache_Template);

void BM_AssetCache_Skeleton(benchmark::State& state) {
  CachedLookup(state, "Animation/StickFigure", engine::SkeletonData::Load);
}
BENCHMARK(BM_AssetCache_Skeleton);

void BM_AssetCache_Graph(benchmark::State& state) {
  Grimwick::RegisterCharacterComponents();  // the graph names the game's state behaviours
  CachedLookup(state, "Animation/Player", engine::AnimatorController::Load);
}
BENCHMARK(BM_AssetCache_Graph);

void BM_AssetCache_Sound(benchmark::State& state) { CachedLookup(state, "Sounds/UI_chon", engine::AudioClip::Load); }
BENCHMARK(BM_AssetCache_Sound);

}  // namespace
