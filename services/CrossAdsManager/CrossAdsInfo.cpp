/*
 * Ties the names used in a promoted game's stored JSON to the members that hold them.
 */
#include "services/CrossAdsManager/CrossAdsInfo.hpp"

namespace TORVEXA {

void CrossAdsInfo::Describe(engine::TypeBuilder<CrossAdsInfo>& t) {
    t.Field("id", &CrossAdsInfo::id);
    t.Field("videoUrl", &CrossAdsInfo::videoUrl);
    t.Field("gameUrl", &CrossAdsInfo::gameUrl);
    t.Field("gameName", &CrossAdsInfo::gameName);
}

}  // namespace TORVEXA
