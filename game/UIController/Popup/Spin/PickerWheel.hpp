#pragma once
// The wheel: the weighted draw of the winning piece and the rotation that lands it under the
// pointer. The winner is drawn when the spin starts; the disc then turns nine times plus the
// piece's angle over `spinDuration` seconds. Piece i lies i * pieceAngle degrees
// counter-clockwise from the pointer at rotation zero.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Transform.hpp"
#include "game/UIController/Popup/Spin/WheelPiece.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RewardSpin;

class PickerWheel final : public engine::Behaviour {
public:
    PickerWheel();

    engine::Ref<engine::Transform> PickerWheelTransform;
    engine::Ref<engine::Transform> wheelCircle;
    int spinDuration = 5;
    float wheelSize = 1.0f;
    std::vector<WheelPiece> wheelPieces;
    engine::Ref<RewardSpin> rewardSpinReserve;
    std::function<void()> onSpinStartEvent;
    std::function<void(WheelPiece)> onSpinEndEvent;

    static constexpr int piecesMin = 2;
    static constexpr int piecesMax = 12;
    static constexpr float extraTurns = 3600.0f;

    float pieceAngle = 0;
    double accumulatedWeight = 0;
    std::vector<int> nonZeroChancesIndices;

    bool IsSpinning() const { return _isSpinning; }

    void Start() override;

    // Angles and weights, once (also done by the first spin if the wheel has not started).
    void Prepare();
    // Replaces the time-based seed of the draw (tests, replays).
    void SeedRandom(uint64_t seed) { rand.seed(seed); }
    // The weighted draw: the first piece whose running weight reaches r * accumulatedWeight.
    int GetRandomPieceIndex();
    // The drawn index with a zero-chance piece replaced by a uniformly chosen non-zero one.
    int DrawPieceIndex();
    // The Euler angles a spin landing on `index` aims at.
    engine::Vector3 TargetEuler(int index) const;

    // Ignored while a spin runs.
    void Spin();
    void Reset();
    void CheckItemSkin();
    void OnSpinStart(std::function<void()> action) { onSpinStartEvent = std::move(action); }
    void OnSpinEnd(std::function<void(WheelPiece)> action) { onSpinEndEvent = std::move(action); }

    static void Describe(engine::TypeBuilder<PickerWheel>& t);

private:
    bool _isSpinning = false;
    bool prepared_ = false;
    std::mt19937_64 rand;
};

}  // namespace game
