#pragma once
// A check of a level template's data for content that would stall a level for good: a list
// runner waits forever at a ControlRigidbody action without its body or at an action type it
// does not know, an empty list never reports its step nor wins, and a hint step without its
// objects can neither be followed nor completed; a level helper missing what it acts on, or
// set outside what it can show, does nothing or can never be solved. Run by the tests over every
// level template. Placing nodes ({"template": "Shared/X", ...}) are checked as the tree they
// place, read from the content folder (engine::Resources::Root()).
#include <string>
#include <vector>

namespace game {

class LevelContentCheck {
public:
    // The problems found in the template text, one line each, naming `file` and the object.
    static std::vector<std::string> Check(const std::string& json, const std::string& file);
};

}  // namespace game
