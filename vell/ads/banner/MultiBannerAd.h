#pragma once

#include <memory>
#include <set>
#include <vector>

#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IMultiAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// A banner waterfall: of the units that have ever loaded, the one of highest priority shows and the
// others stay hidden.
class MultiBannerAd : public ObserverManager<AdObserver>,
                      public virtual IBannerAd,
                      public IMultiAd<IBannerAd>,
                      public std::enable_shared_from_this<MultiBannerAd> {
 public:
  MultiBannerAd() = default;
  ~MultiBannerAd() override;

  void AddItem(std::shared_ptr<IBannerAd> item) override;
  bool IsLoaded() override;
  async::Task<bool> Load() override;
  void SetIsVisible(bool visible) override;
  void SetAnchor(Vector2 anchor) override;
  void SetPosition(Vector2 position) override;
  void SetSize(Vector2 size) override;

  const std::vector<std::shared_ptr<IBannerAd>>& Items() const { return _items; }
  // Null while no unit has loaded.
  IBannerAd* ActiveItem() const { return _activeItem; }

 private:
  void Invalidate();
  bool HasLoaded(IBannerAd* item) const { return _loadedItems.count(item) > 0; }

  bool _visible = false;
  std::vector<std::shared_ptr<IBannerAd>> _items;
  IBannerAd* _activeItem = nullptr;
  std::set<IBannerAd*> _loadedItems;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
