/*
 * Draws one piece by weight, turns the disc to it and hands a copy of that piece to the end
 * handler. Start or the first draw runs Prepare, which turns the authored chances into running
 * sums that the draw then searches. Spin picks the winner before any movement, so the tween only
 * plays out a settled result. Both handlers serve a single spin and are cleared when it ends.
 * Reset puts the disc back at zero and settles what the Skin piece offers next.
 */
#include "game/UIController/Popup/Spin/PickerWheel.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/Popup/Spin/RewardSpin.hpp"

namespace game {

void WheelPiece::Describe(engine::TypeBuilder<WheelPiece>& t) {
    t.Field("chance", &WheelPiece::chance);
    t.Field("rewardSpin", &WheelPiece::rewardSpin);
}

// Seeded from the engine's source, so a run started with a fixed seed replays its spins.
PickerWheel::PickerWheel() : rand(engine::Random::NextBits()) {}

void PickerWheel::Start() {
    Prepare();
}

// Runs once, because accumulatedWeight and nonZeroChancesIndices are appended to and a second pass
// would double them. A wrong piece count is logged but still prepared.
void PickerWheel::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    const int count = static_cast<int>(wheelPieces.size());
    if (count < piecesMin || count > piecesMax)
        engine::Log::Error(
            fmt::format("PickerWheel: {} pieces; a wheel holds {} to {}", count, piecesMin, piecesMax));
    // Integer division gives whole degrees: 8 pieces are 45 apart. Zero pieces give 0 instead of a
    // division by zero.
    pieceAngle = count > 0 ? static_cast<float>(360 / count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        WheelPiece& piece = wheelPieces[static_cast<size_t>(i)];
        // Chances 50, 0, 50 become weights 50, 50, 100; they need not add up to 100.
        accumulatedWeight += piece.chance;
        piece.index = i;
        piece.weight = accumulatedWeight;
        if (piece.chance > 0) nonZeroChancesIndices.push_back(i);
    }
    if (nonZeroChancesIndices.empty()) engine::Log::Error("You can't set all pieces chance to zero");
}

int PickerWheel::GetRandomPieceIndex() {
    // r lies from 0 up to the total. With weights 50, 50, 100, a random 0.3 gives 30 and piece 0,
    // and 0.7 gives 70 and piece 2. The middle piece adds nothing, so the search stops before it.
    const double r = std::generate_canonical<double, 53>(rand) * accumulatedWeight;
    for (size_t i = 0; i < wheelPieces.size(); ++i)
        if (wheelPieces[i].weight >= r) return static_cast<int>(i);
    return 0;
}

int PickerWheel::DrawPieceIndex() {
    Prepare();
    if (wheelPieces.empty()) return 0;
    int index = GetRandomPieceIndex();
    // A leading piece of chance 0 has weight 0 and is hit when r is exactly 0; this check moves
    // that draw elsewhere. With every chance at zero, index 0 stands.
    if (wheelPieces[static_cast<size_t>(index)].chance == 0 && !nonZeroChancesIndices.empty())
        index = nonZeroChancesIndices[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(nonZeroChancesIndices.size())))];
    return index;
}

engine::Vector3 PickerWheel::TargetEuler(int index) const {
    const float angle = pieceAngle * static_cast<float>(index);
    // 3600 is a whole number of turns, so it leaves the resting angle alone: index 3 of 8 gives
    // -3735, which rests like -135.
    return {0.0f, 0.0f, -(angle + extraTurns)};
}

void PickerWheel::Spin() {
    if (_isSpinning) return;
    // Set before the start handler runs, so a Spin call from inside that handler is ignored.
    _isSpinning = true;
    if (onSpinStartEvent) onSpinStartEvent();
    if (wheelPieces.empty()) {
        // An empty wheel drops both handlers; the end handler is not called.
        engine::Log::Error("PickerWheel: no pieces to spin");
        _isSpinning = false;
        onSpinStartEvent = nullptr;
        onSpinEndEvent = nullptr;
        return;
    }
    const int index = DrawPieceIndex();
    const WheelPiece piece = wheelPieces[static_cast<size_t>(index)];
    const float angle = pieceAngle * static_cast<float>(index);
    const RewardSpin* reward = piece.rewardSpin.Get();
    engine::Log::Info(
        fmt::format("result: {}, angle: {}", reward ? RewardTypeName(reward->rewardType) : "None", angle));
    const engine::Vector3 target = TargetEuler(index);
    engine::Ref<PickerWheel> self(this);
    auto done = [self, piece, target] {
        PickerWheel* wheel = self.Get();
        if (!wheel) return;
        if (engine::Transform* circle = wheel->wheelCircle.Get()) circle->SetEulerAngles(target);
        wheel->_isSpinning = false;
        // The handler is moved out and the state cleared before it is called, so it may register
        // new handlers or spin again without losing them.
        std::function<void(WheelPiece)> end = std::move(wheel->onSpinEndEvent);
        wheel->onSpinStartEvent = nullptr;
        wheel->onSpinEndEvent = nullptr;
        if (end) end(piece);
    };
    engine::Transform* circle = wheelCircle.Get();
    if (!circle) {
        engine::Log::Error("PickerWheel: no wheel circle to turn");
        // Without a disc the result is still delivered, at once.
        done();
        return;
    }
    engine::DORotate(circle, target, static_cast<float>(spinDuration), engine::RotateMode::Fast)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(done);
}

void PickerWheel::Reset() {
    if (engine::Transform* circle = wheelCircle.Get()) circle->SetLocalEulerAngles({0, 0, 0});
    CheckItemSkin();
}

void PickerWheel::CheckItemSkin() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    if (manager && manager->IsSpinItemAvailable()) {
        for (WheelPiece& piece : wheelPieces)
            if (RewardSpin* reward = piece.rewardSpin.Get()) reward->Refresh();
        return;
    }
    // With no shop item left, the first Skin piece takes the reserve reward. Its chance, index and
    // weight stay, so the odds do not change, and nothing here swaps the old reward back.
    for (WheelPiece& piece : wheelPieces) {
        RewardSpin* reward = piece.rewardSpin.Get();
        if (!reward || reward->rewardType != RewardType::Skin) continue;
        RewardSpin* reserve = rewardSpinReserve.Get();
        if (!reserve) {
            engine::Log::Error("PickerWheel: no reserve reward for the Skin piece");
            return;
        }
        reward->gameObject()->SetActive(false);
        reserve->gameObject()->SetActive(true);
        piece.rewardSpin = reserve;
        return;
    }
}

void PickerWheel::Describe(engine::TypeBuilder<PickerWheel>& t) {
    t.Field("PickerWheelTransform", &PickerWheel::PickerWheelTransform);
    t.Field("wheelCircle", &PickerWheel::wheelCircle);
    t.Field("spinDuration", &PickerWheel::spinDuration);
    t.Field("wheelSize", &PickerWheel::wheelSize);
    t.Field("wheelPieces", &PickerWheel::wheelPieces);
    t.Field("rewardSpinReserve", &PickerWheel::rewardSpinReserve);
}

}  // namespace game
