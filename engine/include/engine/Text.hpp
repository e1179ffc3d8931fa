#pragma once
// A UI text: a string drawn in `color`.
#include <string>

#include "engine/Graphic.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Text final : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);
    std::string text;
};

}  // namespace engine
