/*
 * Walks the JSON tree of a level template and gathers problems as text lines instead of stopping
 * at the first. Check parses the text and hands the root to a Walker, which expands placing nodes,
 * tests the components of each object by type and then goes down into the children. Object paths
 * built on the way serve both as labels in the messages and as keys to match against references.
 * Hint steps are noted during the walk and compared only after it, when the whole tree has been
 * seen.
 */
#include "game/LevelPlay/LevelContentCheck.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Resources.hpp"

namespace game {

namespace {

using nlohmann::json;

// Types whose action lists are checked. A new interactable type has to be added here, or
// Interactable is not run on it.
const std::set<std::string> kInteractables = {"DoActions",          "TapableObject", "TriggerObject",
                                              "CountTriggerObject", "HoldOverObj",   "DragableObject"};
// Types that make an object count as a hint step. A listed step without one of these is reported
// at the end of Check.
const std::set<std::string> kHints = {"Hint", "ClickingHint", "DraggingHint"};

// A field is unset when it is missing, null, or an object without a string ref: {"ref": "Box/Lid"}
// is set, while {"ref": null} and {} are not. An empty ref string counts as set, since the root's
// path is empty. Other values, such as a number, count as set.
bool IsSet(const json& component, const char* field) {
    auto it = component.find(field);
    if (it == component.end() || it->is_null()) return false;
    if (it->is_object()) {
        auto ref = it->find("ref");
        return ref != it->end() && ref->is_string();
    }
    return true;
}

// A value that is not a boolean reads as false here, whereas json's value() would throw on it and
// end the walk.
bool Flag(const json& component, const char* field) {
    auto it = component.find(field);
    return it != component.end() && it->is_boolean() && it->get<bool>();
}

// Holds references to the caller's file name and problem list, so it must not outlive them.
struct Walker {
    const std::string& file;
    std::vector<std::string>& problems;
    std::set<std::string> hintPaths;  // steps the Level lists, by path from the root
    // Paths of the objects that really carry a hint component, to be held against hintPaths.
    std::set<std::string> hintsFound;
    std::vector<std::pair<std::string, std::string>> orderSteps;  // (where, step path)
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
        // Only files still open above this node are in the list, so placing one template twice
        // side by side is fine, while a template that reaches itself through its own children is
        // caught.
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
        // With exceptions off, broken text gives a discarded value, which is reported here instead
        // of ending the whole check.
        out = json::parse(text, nullptr, false);
        if (out.is_discarded() || !out.is_object()) {
            Problem(where, path + ".json: not a JSON object");
            return false;
        }
        if (node.contains("name")) out["name"] = node["name"];
        // Overrides are matched by component type and copied key by key, so keys the override
        // leaves out keep the template's value, while a list or object given in it replaces the
        // old one whole. The different defaults "" and "-" keep two components without a type from
        // matching.
        for (const json& o : node.value("components", json::array())) {
            if (!out.contains("components") || !o.is_object()) continue;
            for (json& c : out["components"])
                if (c.value("type", "") == o.value("type", "-"))
                    for (auto it = o.begin(); it != o.end(); ++it) c[it.key()] = it.value();
        }
        // Pushed only on success. Node pops after walking the tree and returns early on failure,
        // so pushes and pops stay paired.
        placing.push_back(path);
        return true;
    }

    // `parent` is the parent's path ("" for the root and its children).
    void Node(const json& authored, const std::string& parent, bool isRoot) {
        json expanded;
        const bool placed = authored.is_object() && authored.contains("template");
        // Builds paths in the form references use: the root is "", its child Box is "Box", and Lid
        // inside that is "Box/Lid".
        auto pathOf = [&](const json& n) {
            if (isRoot) return std::string();
            const std::string name = n.is_object() ? n.value("name", "") : "";
            return parent.empty() ? name : parent + "/" + name;
        };
        if (placed && !Placed(authored, expanded, isRoot ? std::string("<root>") : pathOf(authored))) return;
        const json& node = placed ? expanded : authored;
        // The path is taken from the expanded node, so a placing node without a name of its own
        // goes by the name in its template.
        Walk(node, pathOf(node), isRoot);
        if (placed) placing.pop_back();
    }

    // Tests an object's components before its children, which get this object's path as their
    // parent.
    void Walk(const json& node, const std::string& path, bool isRoot) {
        for (const json& c : node.value("components", json::array())) {
            const std::string type = c.value("type", "");
            const std::string where = (path.empty() ? std::string("<root>") : path) + " (" + type + ")";
            // A Level component deeper in the tree is not read for wiring or hints.
            if (isRoot && type == "Level") LevelRoot(c, where);
            if (kInteractables.count(type)) Interactable(c, where, path);
            Helper(node, c, type, where);
            if (kHints.count(type)) {
                hintsFound.insert(path);
                if (!IsSet(c, "targetObject")) Problem(where, "hint step names no targetObject");
                if (!IsSet(c, "targetDestination")) Problem(where, "hint step names no targetDestination");
                if (!IsSet(c, "handTutorial")) Problem(where, "hint step names no handTutorial");
            }
            if (type == "DraggingHint") DragLine(node, c, where);
            if (type == "AlternativeOrder") {
                // The steps are only stored here. The Level component may come after this one on
                // the root, so hintPaths need not be complete yet.
                NeedsRefList(c, "steps", where);
                for (const json& step : c.value("steps", json::array()))
                    if (step.is_object() && step.contains("ref") && step["ref"].is_string())
                        orderSteps.emplace_back(where, step["ref"].get<std::string>());
            }
            if (type == "SpriteRenderer" && c.value("sprite", std::string()).empty())
                Problem(where, "names no sprite");
        }
        for (const json& child : node.value("children", json::array())) {
            Node(child, path, false);
        }
    }

    // The level's own wiring: each of these the level calls on, so an unset one silently does
    // nothing (no pose switch, no sound, no touch routing, no hint at all).
    void LevelRoot(const json& c, const std::string& where) {
        for (const char* field : {"inputManager", "PoseBe", "PoseHappy", "PoseSad", "levelSound"})
            NeedsRef(c, field, where);
        NeedsRefList(c, "hints", where);
        // Takes only the well-formed entries; NeedsRefList has just reported the others.
        for (const json& h : c.value("hints", json::array()))
            if (h.is_object() && h.contains("ref") && h["ref"].is_string())
                hintPaths.insert(h["ref"].get<std::string>());
    }

    // A dragging hint's hand travels its line: an empty one shows nothing to follow.
    void DragLine(const json& node, const json& c, const std::string& where) {
        if (!IsSet(c, "lineRenderer")) {
            Problem(where, "names no lineRenderer");
            return;
        }
        // Looks at a LineRenderer on the hint's own object. If lineRenderer refers to a line
        // elsewhere, the points of that line are not counted.
        for (const json& other : node.value("components", json::array()))
            if (other.value("type", "") == "LineRenderer" && other.value("positions", json::array()).empty())
                Problem(where, "the hint's line has no points");
    }

    void NeedsRef(const json& c, const char* field, const std::string& where) {
        if (!IsSet(c, field)) Problem(where, std::string("names no ") + field);
    }
    // A list field that must hold at least one entry, each one set.
    void NeedsRefList(const json& c, const char* field, const std::string& where) {
        // A field that is missing, null or not a list gets the same message as an empty list.
        const json list = c.value(field, json::array());
        if (!list.is_array() || list.empty()) {
            Problem(where, std::string("empty ") + field);
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].is_object() || !list[i].contains("ref") || !list[i]["ref"].is_string())
                Problem(where, std::string(field) + " entry " + std::to_string(i) + " is unset");
    }
    // An empty list is accepted here, unlike in NeedsRefList; only the entries that exist are
    // tested.
    void AnimSwitches(const json& c, const char* field, const std::string& where) {
        const json list = c.value(field, json::array());
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + " " + field + " " + std::to_string(i);
            if (!IsSet(list[i], "animToChange")) Problem(at, "names no animToChange");
            if (list[i].value("animName", std::string()).empty()) Problem(at, "names no animName");
        }
    }

    // The level helpers: a reference they act on left unset silently does nothing, and a few
    // settings would leave the riddle unsolvable or read outside a list.
    void Helper(const json& node, const json& c, const std::string& type, const std::string& where) {
        if (type == "AnimationTransitor") {
            NeedsRef(c, "targetObj", where);
            AnimSwitches(c, "changeToAnim", where);
            AnimSwitches(c, "returntoAnims", where);
        } else if (type == "MoveObjBetween2Point") {
            NeedsRef(c, "objToMove", where);
            // The default for a missing setting is itself out of range, so leaving moveSpeed out
            // is reported just like 0. holdTimeLimit and numberOfMerges work the same way.
            if (c.value("moveSpeed", 0.0) <= 0.0) Problem(where, "moveSpeed must be positive");
        } else if (type == "SolveMath") {
            NeedsRef(c, "_renderer", where);
            const size_t count = c.value("numbers", json::array()).size();
            if (count == 0) Problem(where, "empty numbers");
            // Both are indexes into numbers. With 10 entries, 9 passes and 10 is reported; a
            // missing one reads as 0. An empty list is reported once above, without a range
            // message for each field.
            for (const char* field : {"number", "answer"}) {
                const int v = c.value(field, 0);
                if (count > 0 && (v < 0 || static_cast<size_t>(v) >= count))
                    Problem(where, std::string(field) + " " + std::to_string(v) + " outside the " +
                                       std::to_string(count) + " numbers");
            }
        } else if (type == "SolveMathManager") {
            NeedsRefList(c, "maths", where);
        } else if (type == "SwapableObj") {
            NeedsRef(c, "target", where);
            bool drag = false;
            for (const json& other : node.value("components", json::array()))
                drag = drag || other.value("type", "") == "DragableObject";
            if (!drag) Problem(where, "swap piece without a DragableObject on its object");
        } else if (type == "MergeObjManager") {
            // The counter starts at 0 and is compared after it has been raised, so counting up
            // gives 1 first and would pass a target of 0 by.
            if (c.value("numberOfMerges", 0) < 1) Problem(where, "numberOfMerges must be at least 1");
        } else if (type == "DrawLineRealTime") {
            NeedsRef(c, "line", where);
            NeedsRefList(c, "Path", where);
        } else if (type == "FadeSprite") {
            NeedsRef(c, "sprite", where);
        }
    }

    // A list that switches off its own object (or an ancestor) stops there once the switch lands
    // (0.05 s later), so an action that takes time after it never ends: no report, no win. As
    // the last timed action it is fine: the end steps run one frame after it reports.
    void HidesItself(const json& actions, const std::string& path, const std::string& where) {
        for (size_t i = 0; i < actions.size(); ++i) {
            // A missing type reads as 0, the type whose hides list is examined here.
            if (actions[i].value("type", 0) != 0) continue;
            for (const json& h : actions[i].value("hides", json::array())) {
                if (!h.is_object() || !h.contains("ref") || !h["ref"].is_string()) continue;
                const std::string r = h["ref"].get<std::string>();
                // For a list on "Box/Lid", the refs "", "Box" and "Box/Lid" all hold it. The added
                // slash keeps "Bo" from matching as a mere start of the text.
                const bool own = r.empty() || r == path || path.rfind(r + "/", 0) == 0;
                if (!own) continue;
                // Looks for the first later action that is neither type 0 nor 7. With types 0, 7,
                // 3 and the switch-off in action 0, the message names action 2; the break then
                // keeps it to one message for each hidden object.
                for (size_t j = i + 1; j < actions.size(); ++j) {
                    const int later = actions[j].value("type", 0);
                    if (later == 0 || later == 7) continue;
                    Problem(where + " action " + std::to_string(i),
                            "switches off '" + r + "', which holds this list, before action " +
                                std::to_string(j) + ": the list stops there");
                    break;
                }
            }
        }
    }

    void Interactable(const json& c, const std::string& where, const std::string& path) {
        const std::string kind = c.value("type", "");
        // What fires each kind: without it the object never acts.
        if (kind == "TriggerObject" || kind == "CountTriggerObject") NeedsRef(c, "Target", where);
        if (kind == "HoldOverObj") {
            NeedsRef(c, "target", where);
            if (c.value("holdTimeLimit", 0.0) <= 0.0) Problem(where, "holdTimeLimit must be positive");
        }
        // A draggable without a Target is accepted only when it ignores the hint check.
        if (kind == "DragableObject" && !Flag(c, "ignoreCheckHint") && !IsSet(c, "Target"))
            Problem(where, "reports its step but names no Target, so it never fires");
        const json actions = c.value("actions", json::array());
        // A CountTriggerObject is treated as reporting its step even when ignoreCheckHint is set,
        // so an empty list on it is a problem either way.
        const bool reports =
            !Flag(c, "ignoreCheckHint") || std::string(c.value("type", "")) == "CountTriggerObject";
        if (actions.empty() && (reports || Flag(c, "isFinalStep")))
            Problem(where, "empty action list on an object that reports its step or is a final step");
        for (size_t i = 0; i < actions.size(); ++i) {
            const json& a = actions[i];
            const int type = a.value("type", 0);
            const std::string at = where + " action " + std::to_string(i);
            // Widening the range of action types means changing this limit, and deciding in
            // HidesItself whether the new type takes time.
            if (type < 0 || type > 7) Problem(at, "action type " + std::to_string(type) + " outside 0 to 7");
            if (type == 7 && !IsSet(a, "rb2d")) Problem(at, "ControlRigidbody without rb2d");
        }
        HidesItself(actions, path, where);
    }
};

}  // namespace

// Returns an empty list when nothing is found. Text that is not a JSON object gives a single
// problem and no walk.
std::vector<std::string> LevelContentCheck::Check(const std::string& text, const std::string& file) {
    std::vector<std::string> problems;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(file + ": not a JSON object");
        return problems;
    }
    Walker w{file, problems, {}, {}, {}, {}};
    try {
        w.Node(root, "", true);
    } catch (const json::exception& e) {
        // A value of the wrong kind: the template loader refuses it too, with its JSON path.
        problems.push_back(file + ": " + e.what());
        // Problems found before the exception are kept. The comparisons below are skipped, since
        // hint sets from a half-finished walk would report steps that had simply not been reached.
        return problems;
    }
    // A path that leads to no object at all is reported here too. Both hint collections are sets,
    // so a step listed twice gives one message.
    for (const std::string& step : w.hintPaths)
        if (!w.hintsFound.count(step)) w.Problem(step, "listed as a hint step but carries no hint");
    for (const auto& [where, step] : w.orderSteps)
        if (!w.hintPaths.count(step)) w.Problem(where, "step " + step + " is not one of the level's hints");
    return problems;
}

}  // namespace game
