#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Every asset loaded from the content folder (templates, skeletons, animation graphs, sounds), kept once
// per kind, content folder and resource path. Keying by the folder means a new content root never hands
// back an asset of the old one, and going back to a folder finds the very same objects again.
//
// Clear forgets everything, so the next load reads the files again (content edited on disk). Assets
// handed out earlier stay alive: components, pools and players keep pointing at them.
class AssetCache {
 public:
  // The cached T at `path` under the current content root, or what `load()` returns (a
  // std::unique_ptr<T>). A null result is not kept, so a missing asset is looked for again next time;
  // an exception from `load` goes to the caller and keeps nothing.
  template <class T, class Load>
  static const T* Get(std::string_view path, Load&& load) {
    if (const void* found = Find(typeid(T), path)) return static_cast<const T*>(found);
    std::unique_ptr<T> made = load();
    if (!made) return nullptr;
    return static_cast<const T*>(Keep(typeid(T), path, std::shared_ptr<const void>(std::move(made))));
  }

  static void Clear();
  // Frees what Clear kept alive. Only for a process that has already taken down every world, pool,
  // spawner and player that could hold an asset (a harness running many short worlds in turn).
  static void ReleaseCleared();

 private:
  static const void* Find(std::type_index kind, std::string_view path);
  // Stores `asset` unless another thread stored one for the same key meanwhile; returns what is stored.
  static const void* Keep(std::type_index kind, std::string_view path, std::shared_ptr<const void> asset);
};

}  // namespace engine
