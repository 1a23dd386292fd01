/*
 * Stores the wanted visibility and layout and replays them on whichever banner gets attached.
 * Setters record the value before passing it on, so calls made without a banner are not lost, and
 * a later SetAd applies them to the replacement too.
 */
#include "vell/ads/banner/LazyBannerAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

LazyBannerAd::~LazyBannerAd() { _handle.Clear(); }

void LazyBannerAd::SetAd(std::shared_ptr<IBannerAd> ad) {
  _handle.Clear();
  if (!ad) {
    _ad = nullptr;
    return;
  }
  AdObserver observer = AdRelay::Relay(*this);
  observer.OnLoaded = [this] {
    // A fresh banner shows only after the host hides and shows it again.
    if (_visible && _ad) {
      _ad->SetIsVisible(false);
      _ad->SetIsVisible(true);
    }
    AdRelay::RaiseLoaded(*this);
  };
  // Subscribed before the load at the end, so an event raised during that load already finds its
  // observer.
  _handle.Bind<AdObserver>(*ad).AddObserver(std::move(observer));
  _ad = std::move(ad);
  _ad->SetIsVisible(_visible);
  _ad->SetAnchor(_anchor);
  _ad->SetPosition(_position);
  // If no size was ever set, the banner keeps the one it was built with.
  if (_size) _ad->SetSize(*_size);
  Utils::NoAwait(_ad->Load());
}

async::Task<bool> LazyBannerAd::Load() {
  if (!_ad) return async::FromResult(false);
  return _ad->Load();
}

void LazyBannerAd::SetIsVisible(bool visible) {
  _visible = visible;
  if (_ad) _ad->SetIsVisible(visible);
}

void LazyBannerAd::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  if (_ad) _ad->SetAnchor(anchor);
}

void LazyBannerAd::SetPosition(Vector2 position) {
  _position = position;
  if (_ad) _ad->SetPosition(position);
}

void LazyBannerAd::SetSize(Vector2 size) {
  _size = size;
  if (_ad) _ad->SetSize(size);
}

}  // namespace Vell::Internal
