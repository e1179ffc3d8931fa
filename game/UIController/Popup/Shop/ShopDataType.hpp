#pragma once
// The two looks a character wears, and how a locked shop item is unlocked. Stored by value.
namespace game {

enum class ShopDataType { Hat = 0, Skin = 1 };

// Nothing in the game unlocks a Bonus item; its cell still shows the bonus marker while locked.
enum class ShopItemUnlockType { Video = 0, Bonus = 1, Spin = 2 };

}  // namespace game
