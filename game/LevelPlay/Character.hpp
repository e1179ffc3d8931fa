#pragma once
// Marks a level's character object; it carries nothing and nothing looks for it.
#include "engine/Component.hpp"

namespace game {

class Character final : public engine::Behaviour {};

}  // namespace game
