/*
 * Repeats session steps of one fixed length until the session finishes or a step fails.
 */
#include "HeadlessLoop.hpp"

namespace app {

int RunHeadless(Session& session) {
    const float dt = session.FrameSeconds();
    while (!session.Finished()) {
        if (int rc = session.Step(dt); rc != kPlayed) return rc;
    }
    return kPlayed;
}

}  // namespace app
