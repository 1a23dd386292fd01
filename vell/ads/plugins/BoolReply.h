#pragma once

#include <string>

#include "async/Task.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

// An asynchronous reply read as the wire's boolean. A value parameter: the task may outlive its caller.
inline async::Task<bool> BoolReply(async::Task<std::string> reply) {
  auto text = co_await reply;
  co_return Utils::ToBool(text);
}

}  // namespace Vell::Internal
