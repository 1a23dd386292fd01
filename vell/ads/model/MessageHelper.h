/*
 * Builds the bridge tags of one ad unit, so that requests and host events for it carry its own
 * prefix and id. Tags for loading and showing are built once in the constructor and handed out by
 * reference, the others are built at each call.
 */
#pragma once

#include <string>

#include "wire/AdUnitTags.h"

namespace Vell::Internal {

// The bridge tags of one ad unit.
class MessageHelper {
 public:
  // Make reads _prefix and _adId, so both must stay declared ahead of the cached tags: members are
  // initialized in declaration order, whatever the order of this list.
  MessageHelper(std::string prefix, std::string adId)
      : _prefix(std::move(prefix)),
        _adId(std::move(adId)),
        _isLoaded(Make(wire::AdUnitTags::kIsLoaded)),
        _load(Make(wire::AdUnitTags::kLoad)),
        _show(Make(wire::AdUnitTags::kShow)) {}

  // Sent with every load and show: written once.
  const std::string& IsLoaded() const { return _isLoaded; }
  // The reference is valid only as long as this helper lives.
  const std::string& Load() const { return _load; }
  const std::string& Show() const { return _show; }
  std::string OnLoaded() const { return Make(wire::AdUnitTags::kOnLoaded); }
  std::string OnFailedToLoad() const { return Make(wire::AdUnitTags::kOnFailedToLoad); }
  std::string OnFailedToShow() const { return Make(wire::AdUnitTags::kOnFailedToShow); }
  std::string OnClicked() const { return Make(wire::AdUnitTags::kOnClicked); }
  std::string OnClosed() const { return Make(wire::AdUnitTags::kOnClosed); }
  std::string SetVisible() const { return Make(wire::AdUnitTags::kSetVisible); }
  std::string SetPosition() const { return Make(wire::AdUnitTags::kSetPosition); }
  std::string SetSize() const { return Make(wire::AdUnitTags::kSetSize); }

 private:
  std::string Make(const char* infix) const { return wire::AdUnitTags::Make(_prefix, infix, _adId); }

  std::string _prefix;
  std::string _adId;
  std::string _isLoaded;
  std::string _load;
  std::string _show;
};

}  // namespace Vell::Internal
