#pragma once

namespace Vell::Internal {

// Fills the plugin manager's table, one row per plugin interface, in its fixed order. Defined at the
// library's top (vell/PluginTable.cpp): it names every plugin, which the core below them must not.
void FillPluginTable();

}  // namespace Vell::Internal
