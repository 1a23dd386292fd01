#pragma once

namespace Vell::Internal {

// Fills the plugin manager's table, one row per plugin interface, in its fixed order.
void FillPluginTable();

}  // namespace Vell::Internal
