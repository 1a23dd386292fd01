#pragma once

#include <string>
#include <string_view>

namespace wire {

// The bridge tags of one ad unit: prefix + infix + ad unit id, with no separator, e.g.
// "AdMobInterstitialAd" + "_load_" + id. The library registers and sends them, the host answers them.
struct AdUnitTags {
  static constexpr const char* kIsLoaded = "_isLoaded_";  // library -> host, synchronous
  static constexpr const char* kLoad = "_load_";
  static constexpr const char* kShow = "_show_";
  static constexpr const char* kOnLoaded = "_onLoaded_";  // host -> library
  static constexpr const char* kOnFailedToLoad = "_onFailedToLoad_";
  static constexpr const char* kOnFailedToShow = "_onFailedToShow_";
  static constexpr const char* kOnClicked = "_onClicked_";
  static constexpr const char* kOnClosed = "_onClosed_";
  static constexpr const char* kSetVisible = "_setVisible_";  // library -> host, banners
  static constexpr const char* kSetPosition = "_setPosition_";
  static constexpr const char* kSetSize = "_setSize_";

  static std::string Make(std::string_view prefix, std::string_view infix, std::string_view adId) {
    std::string tag;
    tag.reserve(prefix.size() + infix.size() + adId.size());
    tag.append(prefix).append(infix).append(adId);
    return tag;
  }
};

}  // namespace wire
