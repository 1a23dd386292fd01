#include "vell/ads/fullscreen/MultiFullScreenAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

MultiFullScreenAd::~MultiFullScreenAd() { _handle.Clear(); }

void MultiFullScreenAd::AddItem(std::shared_ptr<IFullScreenAd> item) {
  NoAdException::ThrowIfNull(item.get(), "MultiFullScreenAd");
  AdRelay::Bind(_handle, *item, *this);
  _items.push_back(std::move(item));
}

bool MultiFullScreenAd::IsLoaded() {
  for (const auto& item : _items) {
    if (item->IsLoaded()) return true;
  }
  return false;
}

async::Task<bool> MultiFullScreenAd::Load() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  bool loaded = false;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto item = _items[i];
    if (item->IsLoaded()) continue;
    auto result = co_await item->Load();
    if (result) loaded = true;
  }
  co_return loaded;
}

async::Task<AdResult> MultiFullScreenAd::Show() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  AdResult result = AdResult::Failed;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto item = _items[i];
    if (result == AdResult::Failed) {
      auto shown = co_await item->Show();
      result = shown;
    }
    if (!item->IsLoaded()) Utils::NoAwait(item->Load());
  }
  co_return result;
}

}  // namespace Vell::Internal
