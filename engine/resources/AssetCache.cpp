/*
 * Keeps loaded assets in one process-wide ordered map behind a mutex and hands out raw pointers to
 * them. A load asks Find first and, on a miss, calls Keep once the loader has run. The lock is
 * free in between, so two threads may load the same asset, and the first to store it wins. Clear
 * moves the owners to a retired list, which keeps old pointers valid until ReleaseCleared destroys
 * them.
 */
#include "engine/resources/AssetCache.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct Key {
  std::string root;
  std::type_index kind;
  std::string path;
};

struct KeyView {
  std::string_view root;
  std::type_index kind;
  std::string_view path;
};

// Compares stored keys and lookups alike, so a lookup builds no string.
struct KeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
  template <class K>
  static std::tuple<std::string_view, std::type_index, std::string_view> View(const K& k) {
    return {k.root, k.kind, k.path};
  }
};

struct CacheState {
  std::mutex lock;
  std::map<Key, std::shared_ptr<const void>, KeyLess> assets;
  // Assets dropped by Clear, still pointed at by whatever loaded them.
  std::vector<std::shared_ptr<const void>> retired;
};

CacheState& State() {
  static CacheState state;
  return state;
}

}  // namespace

const void* AssetCache::Find(std::type_index kind, std::string_view path) {
  CacheState& state = State();
  std::lock_guard guard(state.lock);
  auto it = state.assets.find(KeyView{Resources::ContentRoot(), kind, path});
  return it == state.assets.end() ? nullptr : it->second.get();
}

const void* AssetCache::Keep(std::type_index kind, std::string_view path, std::shared_ptr<const void> asset) {
  CacheState& state = State();
  std::lock_guard guard(state.lock);
  // When the key is already present, try_emplace leaves `asset` unmoved, so the late copy dies
  // with its owner and the caller gets the pointer stored first.
  auto [it, added] = state.assets.try_emplace(Key{Resources::ContentRoot(), kind, std::string(path)}, std::move(asset));
  return it->second.get();
}

void AssetCache::Clear() {
  CacheState& state = State();
  std::lock_guard guard(state.lock);
  for (auto& [key, asset] : state.assets) state.retired.push_back(std::move(asset));
  state.assets.clear();
}

void AssetCache::ReleaseCleared() {
  CacheState& state = State();
  std::lock_guard guard(state.lock);
  state.retired.clear();
}

}  // namespace engine
