#pragma once
// Small test-only components with the public fields the value tweens look for.
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace tweentest {

struct FakeSprite : engine::Component {
    engine::Color color;
};
struct FakeImage : engine::Component {
    engine::Color color;
    float fillAmount = 0;
};
struct FakeGroup : engine::Component {
    float alpha = 1;
};
struct FakeLine : engine::Component {
    engine::Color startColor;
    engine::Color endColor;
};
struct FakeAudio : engine::Component {
    float volume = 1;
};

}  // namespace tweentest
