#pragma once

#include <string>

#include "wire/AdUnitTags.h"

namespace Vell::Internal {

// The bridge tags of one ad unit.
class MessageHelper {
 public:
  MessageHelper(std::string prefix, std::string adId) : _prefix(std::move(prefix)), _adId(std::move(adId)) {}

  std::string IsLoaded() const { return Make(wire::AdUnitTags::kIsLoaded); }
  std::string Load() const { return Make(wire::AdUnitTags::kLoad); }
  std::string Show() const { return Make(wire::AdUnitTags::kShow); }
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
};

}  // namespace Vell::Internal
