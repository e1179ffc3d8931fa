/*
 * Hands a tap on the panel to the handler set at that moment, and registers the template's
 * references by name.
 */
#include "services/CrossAdsManager/CrossAdsPrefab.hpp"

namespace TORVEXA {

void CrossAdsPrefab::ClickCrossAds() {
    // The handler runs from a copy, so it may replace OnClickCross; unset, it does nothing.
    if (auto click = OnClickCross) click();
}

void CrossAdsPrefab::Describe(engine::TypeBuilder<CrossAdsPrefab>& t) {
    t.Field("parent", &CrossAdsPrefab::parent);
    t.Field("textGameName", &CrossAdsPrefab::textGameName);
    t.Field("viewFrame", &CrossAdsPrefab::viewFrame);
    t.Field("objCrossAds", &CrossAdsPrefab::objCrossAds);
    t.Field("curveIn", &CrossAdsPrefab::curveIn);
    t.Method("ClickCrossAds", &CrossAdsPrefab::ClickCrossAds);
}

}  // namespace TORVEXA
