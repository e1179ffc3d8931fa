#pragma once
// A sequence: a tween whose timeline holds other tweens, intervals and callbacks.
//
//   Sequence s = Tweens::Sequence();
//   s.Append(DOScale(t, 1.2f, 0.25f)).Append(DOScale(t, 1.0f, 0.25f)).AppendCallback([] {...});
//
// A tween placed in a sequence is taken from the manager and played by the sequence at its
// place on the timeline (its delay shifts it, its loops must be finite); it captures its start
// values when the timeline first reaches it. Callbacks fire when the timeline passes them going
// forward. A sequence is built before it starts; its ease defaults to Linear so that
// intervals keep their lengths.
#include <functional>

#include "engine/Tween.hpp"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSettings<Sequence>(id) {}

    // At the end of the timeline.
    Sequence& Append(const TweenBase& tween);
    // At the start of the last tween, interval or callback added.
    Sequence& Join(const TweenBase& tween);
    // At `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

private:
    enum class Place { End, WithLast, At };
    void Add(Place place, float at, const TweenBase& tween);
};

}  // namespace engine
