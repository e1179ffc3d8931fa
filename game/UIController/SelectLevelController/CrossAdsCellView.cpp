/*
 * Shows the cross-promotion panel from Start and not from SetData, so new data only updates the
 * stored list and index and leaves the panel alone.
 */
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"

#include <utility>

#include "engine/Registry.hpp"

namespace game {

void CrossAdsCellView::Start() {
    if (CrossAdsEvent* c = crossAds.Get()) c->ShowCrossAds();
}

void CrossAdsCellView::SetData(std::shared_ptr<const DataList> data, int startingIndex) {
    CellView::SetData(std::move(data), startingIndex);
}

void CrossAdsCellView::Describe(engine::TypeBuilder<CrossAdsCellView>& t) {
    t.Field("crossAds", &CrossAdsCellView::crossAds);
}

}  // namespace game
