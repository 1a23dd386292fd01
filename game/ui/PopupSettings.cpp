#include "game/ui/PopupSettings.h"

namespace Grimwick::UI {
// Everything lives in the shared template; this unit keeps the class's own source beside its header.
}  // namespace Grimwick::UI
