/*
 * Ends a load at once as not loaded, reaching no network.
 */
#include "vell/ads/null/NullAd.h"

namespace Vell {

async::Task<bool> NullAd::Load() { return async::FromResult(false); }

}  // namespace Vell
