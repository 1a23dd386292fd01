#pragma once

#include "vell/core/IPlugin.h"

namespace Vell {

// In the plugin table, with no operations; nothing asks for it.
class IAdColony : public IPlugin {};

}  // namespace Vell
