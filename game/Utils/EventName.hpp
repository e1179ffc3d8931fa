#pragma once
// The names of the events that travel through the event dispatcher.
namespace game {

struct EventName {
    static constexpr const char* GameFinish = "GameFinish";
    static constexpr const char* On_Hat_Changed = "On_Hat_Changed";
    static constexpr const char* On_Skin_Changed = "On_Skin_Changed";
};

}  // namespace game
