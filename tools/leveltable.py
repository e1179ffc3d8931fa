#!/usr/bin/env python3
"""Prints what each level template is made of, read from the content the game loads.

    python3 tools/leveltable.py            the table: level, caption, steps, kinds used, can it be lost
    python3 tools/leveltable.py --audit    the table, then how varied the levels are: which kinds are
                                           used by how many levels, the step counts, the levels that
                                           cannot be lost or offer no wrong move, look-alike riddles

Read only: content/Levels/Level_N.json and the captions (`levelCaptions`, wherever the scene or a
screen file holds them). Standard library only.

Kinds are read from the template: the interactable components, the action types of their lists,
the hint steps (a dragging hint whose line ends resting on a point is a hold), and the level
helpers. A wrong move is an interactable that no hint step points at (its object and its target
are not a step's object and destination); it loses when one of its event lists ends the level
as lost.
"""

import argparse
import collections
import glob
import json
import os
import re
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

INTERACTABLES = ["TapableObject", "DragableObject", "TriggerObject", "CountTriggerObject",
                 "HoldOverObj", "DoActions"]
ACTIONS = ["ShowHide", "Move", "Rotate", "Scale", "Wait", "Shake", "Fade", "ControlRigidbody"]
HINTS = ["click", "drag", "hold"]
HELPERS = ["AnimationTransitor", "MoveObjBetween2Point", "SolveMath", "SolveMathManager",
           "SwapableObj", "MergeObjManager", "DrawLineRealTime", "FadeSprite", "TransformUtils"]
LOSE_METHOD = "DOLose"
# A hold hint's line rests this many points on its end at least (the hand stands still there).
HOLD_REST_POINTS = 3


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def find_key(node, key):
    if isinstance(node, dict):
        if key in node:
            return node[key]
        node = list(node.values())
    if isinstance(node, list):
        for v in node:
            found = find_key(v, key)
            if found is not None:
                return found
    return None


def captions():
    files = [os.path.join(CONTENT, "Scenes", "Game.json")]
    files += sorted(glob.glob(os.path.join(CONTENT, "UI", "*.json")))
    for path in files:
        if os.path.exists(path):
            found = find_key(load_json(path), "levelCaptions")
            if found is not None:
                return found
    return []


def placed_name(node):
    """A node placing a shared template keeps the template root's name unless it names itself."""
    if "name" in node:
        return node["name"]
    if "template" in node:
        path = os.path.join(CONTENT, node["template"] + ".json")
        if os.path.exists(path):
            return load_json(path).get("name", "")
    return ""


def events_in(value):
    """Every editor-bound event (target + method) anywhere inside a component's fields."""
    if isinstance(value, dict):
        if "method" in value and "target" in value:
            yield value
        for v in value.values():
            yield from events_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from events_in(v)


def ref_path(r):
    return r.get("ref") if isinstance(r, dict) else None


def related(a, b):
    """Two template paths name the same thing, or one lies inside the other."""
    if a is None or b is None:
        return False
    return a == b or a.startswith(b + "/") or b.startswith(a + "/")


class LevelInfo:
    def __init__(self, number, data):
        self.number = number
        self.nodes = {}            # path -> node
        self.interactables = []    # dicts: kind, path, target, loses, actions
        self.actions = collections.Counter()
        self.helpers = collections.Counter()
        self.drag_modes = set()
        self.alternatives = 0
        self.methods = collections.Counter()
        self.level = None
        self._walk(data, "")
        self.hints = self._hints()
        self.loses = any(i["loses"] for i in self.interactables) or self.methods[LOSE_METHOD] > 0

    def _walk(self, node, path):
        self.nodes[path] = node
        for comp in node.get("components", []):
            kind = comp.get("type")
            if kind == "Level" and path == "":
                self.level = comp
            elif kind in INTERACTABLES:
                self._interactable(kind, comp, path)
            elif kind in HELPERS:
                self.helpers[kind] += 1
            elif kind == "AlternativeOrder":
                self.alternatives += 1
            for e in events_in(comp):
                self.methods[e["method"]] += 1
        for child in node.get("children", []):
            name = placed_name(child)
            self._walk(child, name if path == "" else path + "/" + name)

    def _interactable(self, kind, comp, path):
        actions = [a.get("type", 0) for a in comp.get("actions", [])]
        for a in actions:
            if 0 <= a < len(ACTIONS):
                self.actions[ACTIONS[a]] += 1
        if kind == "DragableObject":
            self.drag_modes.add({0: "free", 1: "onlyX", 2: "onlyY"}.get(comp.get("moveType", 0), "?"))
            if comp.get("checkWhenExit"):
                self.drag_modes.add("checkWhenExit")
            if comp.get("clamp"):
                self.drag_modes.add("clamped")
            if comp.get("returnWhenStopDrag") is False:
                self.drag_modes.add("stays where dropped")
        target = ref_path(comp.get("Target")) or ref_path(comp.get("target"))
        loses = any(e["method"] == LOSE_METHOD for e in events_in(comp))
        self.interactables.append({"kind": kind, "path": path, "target": target, "loses": loses})

    def _hints(self):
        steps = []
        for r in (self.level or {}).get("hints", []):
            node = self.nodes.get(ref_path(r), {})
            comps = {c.get("type"): c for c in node.get("components", [])}
            if "ClickingHint" in comps:
                hint, kind = comps["ClickingHint"], "click"
            elif "DraggingHint" in comps:
                hint = comps["DraggingHint"]
                line = comps.get("LineRenderer", {}).get("positions", [])
                tail = line[-HOLD_REST_POINTS:] if len(line) >= HOLD_REST_POINTS else []
                kind = "hold" if tail and all(p == tail[0] for p in tail) else "drag"
            else:
                hint, kind = {}, "?"
            steps.append({"kind": kind, "object": ref_path(hint.get("targetObject")),
                          "destination": ref_path(hint.get("targetDestination"))})
        return steps

    def hinted(self, inter):
        """An interactable some step points at: its object is the step's object or destination,
        and so is its target, if it has one."""
        for step in self.hints:
            ends = (step["object"], step["destination"])
            if any(related(inter["path"], e) for e in ends) and (
                    inter["target"] is None or any(related(inter["target"], e) for e in ends)):
                return True
        return False

    def wrong_moves(self):
        """Interactables off every hinted path (DoActions is run by events, never by the player)."""
        return [i for i in self.interactables if i["kind"] != "DoActions" and not self.hinted(i)]

    def kinds(self):
        used = collections.Counter(i["kind"] for i in self.interactables)
        return {"interactable": used, "action": self.actions,
                "hint": collections.Counter(s["kind"] for s in self.hints), "helper": self.helpers}

    def shape(self):
        """The steps' gestures and the kinds of interactables and helpers: two levels of one shape
        may still be different riddles, but are the ones to read side by side."""
        k = self.kinds()
        return (tuple(s["kind"] for s in self.hints), frozenset(k["interactable"]),
                frozenset(k["helper"]))


def load_levels():
    levels = []
    for path in glob.glob(os.path.join(CONTENT, "Levels", "Level_*.json")):
        m = re.fullmatch(r"Level_(\d+)\.json", os.path.basename(path))
        if m:
            levels.append(LevelInfo(int(m.group(1)), load_json(path)))
    return sorted(levels, key=lambda lv: lv.number)


def counted(counter, order):
    return ", ".join(k + ("" if counter[k] == 1 else " ×%d" % counter[k]) for k in order if counter[k])


def describe(lv):
    k = lv.kinds()
    parts = [counted(k["interactable"], INTERACTABLES)]
    if lv.drag_modes - {"free"}:
        parts[0] += " (drag " + ", ".join(sorted(lv.drag_modes - {"free"})) + ")"
    parts.append("actions " + (counted(k["action"], ACTIONS) or "none"))
    parts.append("hints " + " → ".join(s["kind"] for s in lv.hints))
    if k["helper"]:
        parts.append("helpers " + counted(k["helper"], HELPERS))
    if lv.alternatives:
        parts.append("%d alternative order%s" % (lv.alternatives, "" if lv.alternatives == 1 else "s"))
    harmless = [w for w in lv.wrong_moves() if not w["loses"]]
    if harmless:
        parts.append("harmless wrong moves " + ", ".join(
            w["path"].split("/")[-1] + (" → " + w["target"].split("/")[-1] if w["target"] else "")
            for w in harmless))
    return "; ".join(p for p in parts if p)


def lost(lv):
    if not lv.loses:
        return "no"
    by = sorted({w["path"].split("/")[-1] for w in lv.interactables if w["loses"]})
    return "yes (" + ", ".join(by) + ")" if by else "yes"


def table(levels, caps):
    out = ["| level | caption | steps | kinds used | can it be lost |", "|---|---|---|---|---|"]
    for lv in levels:
        cap = caps[lv.number - 1] if lv.number - 1 < len(caps) else "(no caption)"
        out.append("| %d | %s | %d | %s | %s |" % (lv.number, cap, len(lv.hints), describe(lv), lost(lv)))
    return "\n".join(out)


def audit(levels, caps):
    out = []
    numbers = {lv.number for lv in levels}
    missing = [n for n in range(1, 81) if n not in numbers]
    out.append("Levels present: %d of 80%s." % (
        len(levels), "; missing " + ", ".join(map(str, missing)) if missing else ""))
    empty = [n for n in range(1, 81) if n > len(caps) or not caps[n - 1].strip()]
    out.append("Captions: %d%s." % (len(caps), "; empty or missing for " + ", ".join(map(str, empty))
                                    if empty else ", none empty"))

    short = [lv.number for lv in levels if lv.number >= 6 and len(lv.hints) < 2]
    out.append("From level 6 on, fewer than two steps: " + (", ".join(map(str, short)) or "none") + ".")
    late = [lv for lv in levels if lv.number >= 20]
    three = [lv for lv in late if len(lv.hints) >= 3]
    out.append("From level 20 on, three steps or more: %d of %d; two steps: %s." % (
        len(three), len(late), ", ".join(str(lv.number) for lv in late if len(lv.hints) < 3) or "none"))
    hist = collections.Counter(len(lv.hints) for lv in levels)
    out.append("Steps per level: " + ", ".join("%d steps ×%d" % (s, hist[s]) for s in sorted(hist)) + ".")

    out.append("Can be lost: %d of %d; cannot: %s." % (
        sum(lv.loses for lv in levels), len(levels),
        ", ".join(str(lv.number) for lv in levels if not lv.loses)))
    none = [lv.number for lv in levels if not lv.wrong_moves()]
    out.append("No authored wrong move (no interactable off the hinted steps): %s." % (
        ", ".join(map(str, none)) or "none"))

    out.append("")
    out.append("Levels using each kind (fewer than three marked !):")
    groups = {"interactable": INTERACTABLES, "action": ACTIONS, "hint": HINTS, "helper": HELPERS}
    for group, names in groups.items():
        cells = []
        for name in names:
            users = [lv.number for lv in levels if lv.kinds()[group][name]]
            mark = "!" if len(users) < 3 else ""
            cells.append("%s%s %d" % (mark, name, len(users)) + (
                " (" + ", ".join(map(str, users)) + ")" if len(users) < 6 else ""))
        out.append("- %s: %s" % (group, "; ".join(cells)))
    modes = collections.Counter(m for lv in levels for m in lv.drag_modes)
    out.append("- drag modes: " + "; ".join("%s %d" % (m, modes[m]) for m in sorted(modes)))
    out.append("- alternative orders: " + ", ".join(
        "%d (%d)" % (lv.number, lv.alternatives) for lv in levels if lv.alternatives))

    out.append("")
    by_shape = collections.defaultdict(list)
    for lv in levels:
        by_shape[lv.shape()].append(lv.number)
    alike = [v for v in by_shape.values() if len(v) > 1]
    out.append("Same gestures, interactables and helpers (read side by side: one riddle, new names?): " + (
        "; ".join(" = ".join(map(str, v)) for v in alike) or "none") + ".")
    return "\n".join(out)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--audit", action="store_true", help="also print the variety audit")
    args = p.parse_args()
    levels, caps = load_levels(), captions()
    print(table(levels, caps))
    if args.audit:
        print()
        print(audit(levels, caps))


if __name__ == "__main__":
    sys.exit(main())
