#pragma once
// How a locked decor item is unlocked, and the groups items belong to. Stored and authored by
// value; the group names also form the analytics event names.
#include <string>

namespace game {

// Nothing in the game unlocks a Bonus item; its cell still shows the bonus marker while locked.
enum class RoomUnlockType { Coin = 0, Video = 1, Bonus = 2 };

enum class RoomGroup {
    Window = 0,
    Sofa = 1,
    Table = 2,
    Shelf = 3,
    Tivi = 4,
    Carpet = 5,
    Pet = 6,
    Wall = 7,
    Bathtub = 8,
    Washstand = 9,
    Shower = 10,
    Room3Wall = 11,
    Room3Bed = 12,
    Room3Table = 13,
    Room3Lamp = 14,
    Room3Window = 15,
};

// The member's name ("Sofa"); the number itself for a value outside the enumeration.
std::string RoomGroupName(RoomGroup group);

}  // namespace game
