#include "game/LevelPlay/LevelContentCheck.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Resources.hpp"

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
    std::vector<std::string> placing;  // template files being walked, to stop at a cycle

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
    }

    // A placing node is checked as the tree it places, with the node's overrides applied (the
    // template compiler refuses the broken cases; this only needs to see the result).
    bool Placed(const json& node, json& out, const std::string& where) {
        const auto& t = node["template"];
        if (!t.is_string()) {
            Problem(where, "placing node names no template file");
            return false;
        }
        const std::string path = t.get<std::string>();
        if (std::find(placing.begin(), placing.end(), path) != placing.end()) {
            Problem(where, "'" + path + "' places itself");
            return false;
        }
        std::string text;
        std::string error;
        if (!engine::Resources::ReadText(path, text, &error)) {
            Problem(where, error);
            return false;
        }
        out = json::parse(text, nullptr, false);
        if (out.is_discarded() || !out.is_object()) {
            Problem(where, path + ".json: not a JSON object");
            return false;
        }
        if (node.contains("name")) out["name"] = node["name"];
        for (const json& o : node.value("components", json::array())) {
            if (!out.contains("components") || !o.is_object()) continue;
            for (json& c : out["components"])
                if (c.value("type", "") == o.value("type", "-"))
                    for (auto it = o.begin(); it != o.end(); ++it) c[it.key()] = it.value();
        }
        placing.push_back(path);
        return true;
    }

    // `parent` is the parent's path ("" for the root and its children).
    void Node(const json& authored, const std::string& parent, bool isRoot) {
        json expanded;
        const bool placed = authored.is_object() && authored.contains("template");
        auto pathOf = [&](const json& n) {
            if (isRoot) return std::string();
            const std::string name = n.is_object() ? n.value("name", "") : "";
            return parent.empty() ? name : parent + "/" + name;
        };
        if (placed && !Placed(authored, expanded, isRoot ? std::string("<root>") : pathOf(authored))) return;
        const json& node = placed ? expanded : authored;
        Walk(node, pathOf(node), isRoot);
        if (placed) placing.pop_back();
    }

    void Walk(const json& node, const std::string& path, bool isRoot) {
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
            Node(child, path, false);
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
    Walker w{file, problems, {}, {}, {}};
    w.Node(root, "", true);
    for (const std::string& step : w.hintPaths)
        if (!w.hintsFound.count(step)) w.Problem(step, "listed as a hint step but carries no hint");
    return problems;
}

}  // namespace game
