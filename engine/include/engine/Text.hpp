#pragma once
// A UI text: a string drawn in `color`.
#include <string>

#include "engine/Graphic.hpp"

namespace engine {

class Text final : public Graphic {
public:
    std::string text;
};

}  // namespace engine
