#include "game/LevelPlay/LevelContentCheck.hpp"

#include <nlohmann/json.hpp>
#include <set>

namespace game {

namespace {

using nlohmann::json;

const std::set<std::string> kInteractables = {"DoActions",          "TapableObject", "TriggerObject",
                                              "CountTriggerObject", "HoldOverObj",   "DragableObject"};
const std::set<std::string> kHints = {"Hint", "ClickingHint", "DraggingHint"};

bool IsSet(const json& component, const char* field) {
    auto it = component.find(field);
    if (it == component.end() || it->is_null()) return false;
    if (it->is_object()) {
        auto ref = it->find("ref");
        return ref != it->end() && ref->is_string();
    }
    return true;
}

bool Flag(const json& component, const char* field) {
    auto it = component.find(field);
    return it != component.end() && it->is_boolean() && it->get<bool>();
}

struct Walker {
    const std::string& file;
    std::vector<std::string>& problems;
    std::set<std::string> hintPaths;  // steps the Level lists, by path from the root
    std::set<std::string> hintsFound;

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
    }

    void Node(const json& node, const std::string& path, bool isRoot) {
        for (const json& c : node.value("components", json::array())) {
            const std::string type = c.value("type", "");
            const std::string where = (path.empty() ? std::string("<root>") : path) + " (" + type + ")";
            if (isRoot && type == "Level")
                for (const json& h : c.value("hints", json::array()))
                    if (h.is_object() && h.contains("ref") && h["ref"].is_string())
                        hintPaths.insert(h["ref"].get<std::string>());
            if (kInteractables.count(type)) Interactable(c, where);
            if (kHints.count(type)) {
                hintsFound.insert(path);
                if (!IsSet(c, "targetObject")) Problem(where, "hint step names no targetObject");
                if (!IsSet(c, "targetDestination")) Problem(where, "hint step names no targetDestination");
            }
        }
        for (const json& child : node.value("children", json::array())) {
            const std::string name = child.value("name", "");
            Node(child, path.empty() ? name : path + "/" + name, false);
        }
    }

    void Interactable(const json& c, const std::string& where) {
        const json actions = c.value("actions", json::array());
        const bool reports =
            !Flag(c, "ignoreCheckHint") || std::string(c.value("type", "")) == "CountTriggerObject";
        if (actions.empty() && (reports || Flag(c, "isFinalStep")))
            Problem(where, "empty action list on an object that reports its step or is a final step");
        for (size_t i = 0; i < actions.size(); ++i) {
            const json& a = actions[i];
            const int type = a.value("type", 0);
            const std::string at = where + " action " + std::to_string(i);
            if (type < 0 || type > 7) Problem(at, "action type " + std::to_string(type) + " outside 0 to 7");
            if (type == 7 && !IsSet(a, "rb2d")) Problem(at, "ControlRigidbody without rb2d");
        }
    }
};

}  // namespace

std::vector<std::string> LevelContentCheck::Check(const std::string& text, const std::string& file) {
    std::vector<std::string> problems;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(file + ": not a JSON object");
        return problems;
    }
    Walker w{file, problems, {}, {}};
    w.Node(root, "", true);
    for (const std::string& step : w.hintPaths)
        if (!w.hintsFound.count(step)) w.Problem(step, "listed as a hint step but carries no hint");
    return problems;
}

}  // namespace game
