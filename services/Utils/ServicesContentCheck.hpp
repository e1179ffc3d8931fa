#pragma once
// A check of the authored content that the services rely on, over a live scene: a field left
// empty in the editor would silently do nothing at run time (an attribution event without its
// token is dropped by the client, a panel without its frame never shows). Run by the tests over
// the game scene and the cross-promotion templates.
#include <string>
#include <vector>

#include "engine/Scene.hpp"

namespace TORVEXA {

class ServicesContentCheck {
public:
    // The problems found, one line each naming the object and the field. The scene must hold
    // the advertisement manager; the cross-promotion templates are instantiated into it and
    // destroyed again.
    static std::vector<std::string> Check(engine::Scene& scene);
};

}  // namespace TORVEXA
