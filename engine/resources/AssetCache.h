#pragma once

#include <memory>
#include <string>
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
  // an exception from `load` goes to the caller and keeps nothing. While another thread loads the same
  // asset (a start-up warming it off the main thread), the call waits for that load instead of reading
  // the file a second time; if that load ends without an asset, this one tries itself and meets the
  // failure on its own.
  template <class T, class Load>
  static const T* Get(std::string_view path, Load&& load) {
    Claim claim(typeid(T), path);
    if (claim.Found()) return static_cast<const T*>(claim.Found());
    std::unique_ptr<T> made = load();
    if (!made) return nullptr;
    return static_cast<const T*>(claim.Keep(std::shared_ptr<const void>(std::move(made))));
  }

  static void Clear();
  // Frees what Clear kept alive. Only for a process that has already taken down every world, pool,
  // spawner and player that could hold an asset (a harness running many short worlds in turn).
  static void ReleaseCleared();

 private:
  // The right to load one asset: made when it is not cached, after any other thread's load of it has
  // ended; given back (waking whoever waits) when the asset is kept or the load fails.
  class Claim {
   public:
    Claim(std::type_index kind, std::string_view path);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    const void* Found() const { return _found; }
    // Stores `asset` unless another thread stored one for the same key meanwhile; returns what is stored.
    const void* Keep(std::shared_ptr<const void> asset);

   private:
    std::string _root;  // the content folder the asset is looked for in
    std::type_index _kind;
    std::string_view _path;
    const void* _found = nullptr;
    bool _claimed = false;
  };
};

}  // namespace engine
