/*
 * Gives each thread its own name; one left unset or empty becomes "thread-1", "thread-2" and so on
 * when asked for.
 */
#include "host/ThreadNames.h"

#include <atomic>

namespace host {

namespace {
thread_local std::string t_name;
std::atomic<int> g_unnamed{1};
}  // namespace

void ThreadNames::SetCurrent(std::string name) { t_name = std::move(name); }

const std::string& ThreadNames::Current() {
  if (t_name.empty()) t_name = "thread-" + std::to_string(g_unnamed.fetch_add(1));
  return t_name;
}

}  // namespace host
