#pragma once
// A UI text: a string drawn in `color`, `fontSize` canvas units high (0: as high as its
// rectangle comfortably holds, for texts authored without a size), placed in its rectangle by
// `alignment`.
#include <cstdint>
#include <string>

#include "engine/Graphic.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// In data, its number: 0 upper left ... 4 middle centre ... 8 lower right.
enum class TextAnchor : uint8_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
