/*
 * Ends a show at once as Failed, displaying nothing.
 */
#include "vell/ads/null/NullFullScreenAd.h"

namespace Vell {

async::Task<AdResult> NullFullScreenAd::Show() { return async::FromResult(AdResult::Failed); }

}  // namespace Vell
