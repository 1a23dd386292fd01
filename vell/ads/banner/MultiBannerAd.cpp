/*
 * Shows one banner out of a list whose order is the priority. An item's loaded event records it in
 * _loadedItems, and Invalidate then makes the first recorded item the active one. Changing the
 * visibility also starts loads for the items that have not loaded yet.
 */
#include "vell/ads/banner/MultiBannerAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

MultiBannerAd::~MultiBannerAd() { _handle.Clear(); }

void MultiBannerAd::AddItem(std::shared_ptr<IBannerAd> item) {
  NoAdException::ThrowIfNull(item.get(), "MultiBannerAd");
  item->SetIsVisible(_visible);
  // Serves as the item's key in _loadedItems; it stays valid because _items owns the item and
  // nothing is removed from that list.
  IBannerAd* raw = item.get();
  AdObserver observer;
  observer.OnLoaded = [this, raw] {
    _loadedItems.insert(raw);
    Invalidate();
    AdRelay::RaiseLoaded(*this);
  };
  observer.OnLoadResult = [this](const AdLoadResult& result) { AdRelay::RaiseLoadResult(*this, result); };
  observer.OnClicked = [this] { AdRelay::RaiseClicked(*this); };
  _handle.Bind<AdObserver>(*item).AddObserver(std::move(observer));
  _items.push_back(std::move(item));
}

void MultiBannerAd::Invalidate() {
  IBannerAd* previous = _activeItem;
  // With items A, B and C, B loading first makes B active; when A loads later, A takes over and B
  // is hidden. C loading after that changes nothing.
  for (const auto& item : _items) {
    if (HasLoaded(item.get())) {
      _activeItem = item.get();
      break;
    }
  }
  if (_activeItem) _activeItem->SetIsVisible(_visible);
  if (previous && previous != _activeItem) previous->SetIsVisible(false);
}

void MultiBannerAd::SetIsVisible(bool visible) {
  _visible = visible;
  Invalidate();
  for (const auto& item : _items) {
    if (!HasLoaded(item.get())) Utils::NoAwait(item->Load());
  }
}

void MultiBannerAd::SetAnchor(Vector2 anchor) {
  for (const auto& item : _items) item->SetAnchor(anchor);
}

void MultiBannerAd::SetPosition(Vector2 position) {
  // Hidden items are placed as well, so one that takes over later is already in position.
  for (const auto& item : _items) item->SetPosition(position);
}

void MultiBannerAd::SetSize(Vector2 size) {
  for (const auto& item : _items) item->SetSize(size);
}

bool MultiBannerAd::IsLoaded() {
  for (const auto& item : _items) {
    if (item->IsLoaded()) return true;
  }
  return false;
}

async::Task<bool> MultiBannerAd::Load() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  bool loaded = false;
  // Goes by index and copies the pointer, since an AddItem during the await may reallocate the
  // list. A success does not end the loop: the remaining items are still tried, one at a time.
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto item = _items[i];
    if ((item.get() == _activeItem && _visible) || HasLoaded(item.get())) continue;
    auto result = co_await item->Load();
    if (result) loaded = true;
  }
  co_return loaded;
}

}  // namespace Vell::Internal
