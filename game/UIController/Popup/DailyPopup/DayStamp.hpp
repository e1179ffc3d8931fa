#pragma once
// The calendar-day stamp the daily track and the daily quests store: that day's date at
// 00:00:01 local time in the round-trip text form without a zone, read back exactly in that form.
#include <optional>
#include <string>

#include "engine/Clock.hpp"

namespace game {

class DayStamp {
public:
    // Today by the game's clock.
    static std::string Today();
    static std::string Of(const engine::DateTime& localNow);
    static std::optional<engine::DateTime> Parse(const std::string& text);
    // Clock hours from the stamp to now.
    static double HoursSince(const engine::DateTime& stamp);
};

}  // namespace game
