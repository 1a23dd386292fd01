/*
 * Awaits the text reply, then lets Utils::ToBool decide its truth value.
 */
#include "vell/ads/plugins/BoolReply.h"

#include "vell/core/Utils.h"

namespace Vell::Internal {

async::Task<bool> BoolReply(async::Task<std::string> reply) {
  auto text = co_await reply;
  co_return Utils::ToBool(text);
}

}  // namespace Vell::Internal
