/*
 * Turns the game clock's local time into a text stamp for its calendar day, and reads such stamps
 * back.
 */
#include "game/UIController/Popup/DailyPopup/DayStamp.hpp"

namespace game {

std::string DayStamp::Of(const engine::DateTime& localNow) {
    // Dropping the time makes all moments of a day give the same stamp: 18:40 and 09:15 both
    // become 00:00:01.
    const engine::DateTime day = localNow.Date();
    return engine::FormatRoundTrip(engine::DateTime::FromCivil(day.Year(), day.Month(), day.Day(), 0, 0, 1));
}

std::string DayStamp::Today() {
    return Of(engine::Clock::Current().Now());
}

std::optional<engine::DateTime> DayStamp::Parse(const std::string& text) {
    return engine::ParseRoundTrip(text);
}

double DayStamp::HoursSince(const engine::DateTime& stamp) {
    return (engine::Clock::Current().Now() - stamp).TotalHours();
}

}  // namespace game
