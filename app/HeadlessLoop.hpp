#pragma once
#include "Session.hpp"

namespace app {

// Ticks the game on game time as fast as the machine allows, with no window, until the run's
// game seconds are played or the game quits. Returns the exit code.
int RunHeadless(Session& session);

}  // namespace app
