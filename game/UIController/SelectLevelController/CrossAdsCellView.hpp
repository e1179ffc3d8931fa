#pragma once
// The level grid's footer: the cross-promotion panel, shown in the footer as soon as the view is
// created.
#include "engine/Ref.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "game/UIController/SelectLevelController/CellView.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CrossAdsCellView final : public CellView {
public:
    engine::Ref<CrossAdsEvent> crossAds;

    void Start() override;
    void SetData(std::shared_ptr<const DataList> data, int startingIndex) override;

    static void Describe(engine::TypeBuilder<CrossAdsCellView>& t);
};

}  // namespace game
