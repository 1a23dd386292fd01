#include "engine/resources/AssetCache.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
  // The assets being loaded, and by which thread: a load on the same thread (a file that names itself)
  // goes ahead rather than waiting for itself.
  std::map<Key, std::thread::id, KeyLess> loading;
  std::condition_variable loaded;
  // Assets dropped by Clear, still pointed at by whatever loaded them.
  std::vector<std::shared_ptr<const void>> retired;
};

// Never destroyed: at exit every asset would otherwise be taken apart one allocation at a time, after
// the last thing that could use it has gone, and a warming thread's load may still be ending then.
CacheState& State() {
  static CacheState* const state = new CacheState();
  return *state;
}

}  // namespace

AssetCache::Claim::Claim(std::type_index kind, std::string_view path) : _kind(kind), _path(path) {
  CacheState& state = State();
  std::unique_lock guard(state.lock);
  const std::string& root = Resources::ContentRoot();
  for (;;) {
    const KeyView key{root, kind, path};
    if (auto it = state.assets.find(key); it != state.assets.end()) {
      _found = it->second.get();
      return;
    }
    auto busy = state.loading.find(key);
    if (busy == state.loading.end()) break;
    if (busy->second == std::this_thread::get_id()) return;
    state.loaded.wait(guard);
  }
  _root = root;
  state.loading.emplace(Key{_root, kind, std::string(path)}, std::this_thread::get_id());
  _claimed = true;
}

AssetCache::Claim::~Claim() {
  if (!_claimed) return;
  CacheState& state = State();
  {
    std::lock_guard guard(state.lock);
    if (auto it = state.loading.find(KeyView{_root, _kind, _path}); it != state.loading.end()) {
      state.loading.erase(it);
    }
  }
  state.loaded.notify_all();
}

const void* AssetCache::Claim::Keep(std::shared_ptr<const void> asset) {
  CacheState& state = State();
  std::lock_guard guard(state.lock);
  // The folder it was looked for in, or (loaded again on the thread already loading it) the current one.
  const std::string& root = _claimed ? _root : Resources::ContentRoot();
  auto [it, added] = state.assets.try_emplace(Key{root, _kind, std::string(_path)}, std::move(asset));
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
