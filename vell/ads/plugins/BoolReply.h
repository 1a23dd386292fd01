#pragma once

#include <string>

#include "async/Task.h"

namespace Vell::Internal {

// An asynchronous reply read as the wire's boolean. A value parameter: the task may outlive its caller.
async::Task<bool> BoolReply(async::Task<std::string> reply);

}  // namespace Vell::Internal
