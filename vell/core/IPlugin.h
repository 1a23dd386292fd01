#pragma once

namespace Vell {

// What every plugin the plugin manager creates is.
class IPlugin {
 public:
  virtual ~IPlugin() = default;
};

}  // namespace Vell
