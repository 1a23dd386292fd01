#pragma once

#include <memory>
#include <vector>

#include "vell/ads/config/AdsConfigUtils.h"
#include "vell/ads/config/ConfigNode.h"
#include "vell/ads/config/SingleInstanceConfig.h"
#include "vell/ads/config/WaterfallInstanceConfig.h"
#include "vell/core/FormatException.h"

namespace Vell::Internal {

template <class T, class Multi>
class AdInstanceConfig {
 public:
  // Deeper waterfalls than this are refused: a hostile text must not exhaust the stack.
  static constexpr int kMaxDepth = 16;

  // An object is one unit, an array a waterfall of instance values.
  static std::unique_ptr<IAdInstanceConfig<T>> Parse(const ConfigNode& node, AdFormat format, int depth = 0) {
    if (node.IsArray()) {
      if (depth >= kMaxDepth) {
        throw FormatException("ads configuration: " + node.Path() + ": waterfalls nested more than " +
                              std::to_string(kMaxDepth) + " deep");
      }
      std::vector<std::unique_ptr<IAdInstanceConfig<T>>> instances;
      for (std::size_t i = 0; i < node.Size(); ++i) instances.push_back(Parse(node.At(i), format, depth + 1));
      return std::make_unique<WaterfallInstanceConfig<T, Multi>>(std::move(instances));
    }
    node.RequireObject();
    AdNetwork network = AdsConfigUtils::ParseNetwork(node.Require("network").AsOptionalString());
    auto id = node.Find("id");
    return std::make_unique<SingleInstanceConfig<T>>(format, network, id ? id->AsString() : std::string());
  }
};

}  // namespace Vell::Internal
