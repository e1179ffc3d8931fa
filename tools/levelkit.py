"""Builds level templates (content/Levels/Level_N.json) from short Python descriptions.

Only a writing aid: the JSON it writes is what the game loads and what is committed. Each
sprite gets a placeholder picture of its size (content/Sprites/NAME.png, a flat colour) when
none is there yet, so that the sprite carries its size until real art replaces it.

A description builds nodes with `node(...)`, interactable components with `tap`, `drag`,
`trig`, `count`, `hold`, `doact`, action records with `SH`, `MOVE`, `ROT`, `SCALE`, `WAIT`,
`SHAKE`, `FADE`, `RB`, events with `ev`, and hint steps with `click_hint` and `drag_hint`
(a drag hint with `hold` rests the hand on the line's end, which is how a hold is shown).
Positions are world positions of the level (the level root stands at the origin).

A script of levels registers one function per riddle with `@level(N)` and ends with `run()`,
which rewrites the levels named on its command line, or all of its levels.
"""

import hashlib
import json
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PIXELS_PER_UNIT = 100


def dumps(doc, indent=0):
    """The JSON text of `doc`, as json.dumps(doc, indent=2) writes it but with every array of
    plain numbers (a position, an anchor, a size, a colour) on one line: the game reads the
    content at start-up, and one number a line made most of it indentation."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(doc, dict) and doc:
        members = ",\n".join(inner + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in doc.items())
        return "{\n" + members + "\n" + pad + "}"
    if isinstance(doc, list) and doc:
        if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in doc):
            return "[" + ", ".join(json.dumps(v) for v in doc) + "]"
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in doc) + "\n" + pad + "]"
    return json.dumps(doc)


def write_json(path, doc):
    """Writes `doc` to the content file `path` (under content/) in the form of `dumps`."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dumps(doc) + "\n")
    return full


# Riddle functions by level number, filled by `@level(N)` in the script that is run.
LEVELS = {}


def level(n):
    def register(fn):
        if n in LEVELS:
            raise ValueError("level %d is described twice" % n)
        LEVELS[n] = fn
        return fn
    return register


def run(argv=None):
    numbers = [int(a) for a in (sys.argv[1:] if argv is None else argv)] or sorted(LEVELS)
    missing = [k for k in numbers if k not in LEVELS]
    if missing:
        sys.exit("no description of level(s) %s here" % ", ".join(map(str, missing)))
    for k in numbers:
        print(LEVELS[k]().write())


def ref(path, comp=None):
    r = {"ref": path}
    if comp:
        r["component"] = comp
    return r


def ev(path, comp, method, arg=None):
    e = {"target": ref(path, comp), "method": method}
    if arg is not None:
        e["arg"] = arg
    return e


def sound(clip):
    return ev("", "LevelSound", "PlaySound", clip)


# The loss: the sad pose and its clip, then the game controller ends the level as lost.
LOSE = [ev("", "Level", "ShowSadEnding"), ev("/GameController", "GameController", "DOLose")]


def _refs(paths, comp=None):
    return [ref(p, comp) for p in paths]


# Action records (types as stored: 0 ShowHide .. 7 ControlRigidbody).
def SH(shows=(), hides=()):
    return {"type": 0, "shows": _refs(shows), "hides": _refs(hides)}


def MOVE(path, dur, obj=None, smooth=False, done=None):
    a = {"type": 1, "actionDuration": dur, "targetTrans": _refs(path)}
    if obj:
        a["targetObj"] = ref(obj)
    if smooth:
        a["smoothLineMove"] = True
    if done:
        a["moveCompleted"] = done
    return a


def ROT(angle, dur, obj=None, done=None):
    a = {"type": 2, "actionDuration": dur, "targetAngle": angle}
    if obj:
        a["targetObj"] = ref(obj)
    if done:
        a["rotateCompleted"] = done
    return a


def SCALE(end, dur, obj=None, start=None, blur=None):
    a = {"type": 3, "actionDuration": dur, "endValue": end}
    if obj:
        a["targetObj"] = ref(obj)
        a["startValue"] = 1 if start is None else start
    if blur:
        a["blurObj"] = ref(blur)
    return a


def WAIT(dur, done=None):
    a = {"type": 4, "actionDuration": dur}
    if done:
        a["waitCompleted"] = done
    return a


def SHAKE(dur, strength=0.15, vibrato=10, randomness=90, obj=None):
    a = {"type": 5, "actionDuration": dur, "shakeStrength": strength, "shakeVibrato": vibrato,
         "shakeRandomness": randomness}
    if obj:
        a["targetObj"] = ref(obj)
    return a


def FADE(frm, to, dur, sprites):
    return {"type": 6, "actionDuration": dur, "fadeFrom": frm, "fadeTo": to,
            "spritesToFade": _refs(sprites, "SpriteRenderer")}


def RB(body, simulated, reset=False, freeze=False):
    return {"type": 7, "rb2d": ref(body, "Rigidbody2D"), "rb_simulated": simulated,
            "resetVelocity": reset, "freeze": freeze}


def _inter(kind, actions, final=False, tick=None, ignore=False, before=None, done=None, **fields):
    c = {"type": kind}
    if ignore:
        c["ignoreCheckHint"] = True
    if final:
        c["isFinalStep"] = True
    if tick:
        c["tickObj"] = ref(tick)
    c.update(fields)
    c["actions"] = list(actions)
    if before:
        c["beforeDoListActions"] = before
    if done:
        c["actionsCompleted"] = done
    return c


def tap(actions, **kw):
    return _inter("TapableObject", actions, **kw)


def doact(actions, **kw):
    return _inter("DoActions", actions, **kw)


def trig(target, actions, **kw):
    return _inter("TriggerObject", actions, Target=ref(target), **kw)


def count(target, n, actions, **kw):
    return _inter("CountTriggerObject", actions, Target=ref(target), numOfCount=n, **kw)


def hold(target, limit, actions, **kw):
    return _inter("HoldOverObj", actions, target=ref(target), holdTimeLimit=limit, **kw)


def drag(target=None, actions=(), move=0, exit=False, clamp=None, stay=False, ondrag=None,
         oncomplete=None, **kw):
    fields = {}
    if target:
        fields["Target"] = ref(target)
    if move:
        fields["moveType"] = move
    if exit:
        fields["checkWhenExit"] = True
    if clamp:
        fields["clamp"] = True
        fields["minClamp"], fields["maxClamp"] = clamp
    if stay:
        fields["returnWhenStopDrag"] = False
    if ondrag:
        fields["onDraging"] = ondrag
    if oncomplete:
        fields["onDragComplete"] = oncomplete
    return _inter("DragableObject", actions, **fields, **kw)


def mover(obj, p1, p2, speed, sleep=0.5, kind=0, loop=True, delay=0, flip=None, stop=True,
          reset_rot=False, before=None):
    c = {"type": "MoveObjBetween2Point", "_moveType": kind, "loop": loop, "objToMove": ref(obj),
         "pos1": [p1[0], p1[1], 0], "pos2": [p2[0], p2[1], 0], "moveSpeed": speed,
         "sleepBetweenMoves": sleep, "stopWhenGameFinish": stop}
    if delay:
        c["DelayStart"] = delay
    if flip is not None:
        c["flipWhenReturn"] = True
        c["flip"] = flip
    if reset_rot:
        c["onEnableResetRotation"] = True
    if before:
        c["beforeMove"] = before
    return c


# The character's start at a touch: an AnimationTransitor (on an object with a solid collider and
# a body) that switches the girl's idle pose to `anim` when `drag` (a draggable's path) bumps it,
# and back after `after` seconds.
def transitor(drag, anim="idle_2", after=1, started=None):
    pose = ref("Character/PoseBe", "SkeletonAnimation")
    c = {"type": "AnimationTransitor", "targetObj": ref(drag, "DragableObject"), "returnAfter": after,
         "changeToAnim": [{"animToChange": pose, "animName": anim}],
         "returntoAnims": [{"animToChange": pose, "animName": "idle", "loop": True}]}
    if started:
        c["startChanged"] = started
    return c


def body(gravity=0, kind=0, simulated=True, constraints=None):
    c = {"type": "Rigidbody2D", "bodyType": kind, "gravityScale": gravity, "simulated": simulated}
    if constraints is not None:
        c["constraints"] = constraints
    return c


class Level:
    def __init__(self, number, caption):
        self.number = number
        self.caption = caption
        self.children = []
        self.hints = []
        self.sprites = {}
        self.root_components = []
        self.target_item = None
        self.happy = [0, 0.5, 0]
        self.poor = [0, 0.5, 0]

    # A scene object. `sprite` names its picture, `size` its size in world units; `col` gives
    # it a box collider of that size ("solid" or "trigger"), `colsize` another size.
    def node(self, name, pos=(0, 0), sprite=None, size=(1, 1), col=None, colsize=None, comps=(),
             children=(), active=True, scale=None, rot=None, tag=None):
        n = {"name": name}
        if not active:
            n["active"] = False
        if tag:
            n["tag"] = tag
        t = {"localPosition": [pos[0], pos[1], 0]}
        if scale is not None:
            t["localScale"] = [scale, scale, 1]
        if rot is not None:
            t["localEulerAngles"] = [0, 0, rot]
        n["transform"] = t
        cs = []
        if sprite:
            self.sprites[sprite] = size
            cs.append({"type": "SpriteRenderer", "sprite": sprite})
        if col:
            box = {"type": "BoxCollider2D", "size": list(colsize or size)}
            if col == "trigger":
                box["isTrigger"] = True
            cs.append(box)
        cs.extend(comps)
        if cs:
            n["components"] = cs
        if children:
            n["children"] = list(children)
        return n

    # A thing the player picks up: the collider on the object, the picture on its child "Pic",
    # so that a list can hide the picture without switching off the object that runs it.
    def item(self, name, pos, sprite, size, comps=(), active=True, children=()):
        return self.node(name, pos, col="solid", colsize=size, comps=comps, active=active,
                         children=[self.node("Pic", (0, 0), sprite, size)] + list(children))

    def add(self, *nodes):
        self.children.extend(nodes)

    # The win screen moves and zooms the level by these offsets: after the happy ending towards the
    # goal (a node's path from the level root), after the sad one towards the character.
    def frame_endings(self, goal, character_pos=(-3, 1.5), pull=0.6):
        x, y = self._world(goal)
        self.happy = [round(-x * pull, 2), round(-y * pull, 2), 0]
        self.poor = [round(-character_pos[0] * pull, 2), round(-character_pos[1] * pull, 2), 0]

    def _world(self, path):
        nodes, x, y = self.children, 0.0, 0.0
        for name in path.split("/"):
            node = next((c for c in nodes if c.get("name") == name), None)
            if node is None:
                raise ValueError("level %d: no node %s" % (self.number, path))
            p = node.get("transform", {}).get("localPosition", [0, 0, 0])
            x, y, nodes = x + p[0], y + p[1], node.get("children", [])
        return x, y

    # Another order of the level's hint steps (by name) that also solves it.
    def alternative_order(self, *steps):
        self.root_components.append({"type": "AlternativeOrder",
                                     "steps": [ref("Hints/" + name) for name in steps]})

    def tick(self, pos=(0, 1)):
        return self.node("Tick", pos, "Tick", (0.5, 0.5), active=False)

    def click_hint(self, name, obj, at, dest=None):
        self.hints.append(("click", name, obj, dest or obj, at, None))

    # A drag along a straight line from `frm` to `to` (25 points, the hand's 1 s travel),
    # resting at the end for `hold` seconds (one repeated point per 0.04 s).
    def drag_hint(self, name, obj, dest, frm, to, hold=0.0, via=None):
        pts = []
        legs = [frm] + list(via or []) + [to]
        per = max(2, 24 // (len(legs) - 1))
        for i in range(len(legs) - 1):
            a, b = legs[i], legs[i + 1]
            for k in range(per + (1 if i == len(legs) - 2 else 0)):
                f = k / per
                pts.append([round(a[0] + (b[0] - a[0]) * f, 4), round(a[1] + (b[1] - a[1]) * f, 4), 0])
        pts.extend([[to[0], to[1], 0]] * int(round(hold / 0.04)))
        self.hints.append(("drag", name, obj, dest, None, pts))

    def _hint_nodes(self):
        out = []
        for kind, name, obj, dest, at, pts in self.hints:
            hand = "Hints/" + name + "/Hand"
            comps = []
            place = [0, 0, 0]
            if kind == "click":
                comps.append({"type": "ClickingHint", "handTutorial": ref(hand, "Hand"),
                              "targetObject": ref(obj), "targetDestination": ref(dest)})
                place = [at[0], at[1], 0]
            else:
                comps.append({"type": "LineRenderer", "positions": pts, "startWidth": 0.1,
                              "endWidth": 0.1})
                comps.append({"type": "DraggingHint",
                              "lineRenderer": ref("Hints/" + name, "LineRenderer"),
                              "handTutorial": ref(hand, "Hand"), "targetObject": ref(obj),
                              "targetDestination": ref(dest)})
            out.append({"name": name, "active": False, "components": comps,
                        "children": [{"template": "Shared/HintHand",
                                      "transform": {"localPosition": place}}]})
        return {"name": "Hints", "children": out}

    def build(self, character_pos=(-3, 1.5)):
        # The in-level screen shows the target as a picture: it must name one of the level's sprites.
        if self.target_item and self.target_item not in self.sprites:
            print("level %d: target picture '%s' is none of the level's sprites" % (self.number, self.target_item),
                  file=sys.stderr)
        lvl = {"type": "Level", "inputManager": ref("/InputManager"),
               "PoseBe": ref("Character/PoseBe"), "PoseHappy": ref("Character/PoseHappy"),
               "PoseSad": ref("Character/PoseSad")}
        if self.target_item:
            lvl["targetItem"] = self.target_item
        lvl["hints"] = [ref("Hints/" + h[1]) for h in self.hints]
        lvl["levelSound"] = ref("", "LevelSound")
        lvl["happyEndingOffset"] = self.happy
        lvl["poorEndingOffset"] = self.poor
        comps = [lvl, {"type": "AudioSource"},
                 {"type": "LevelSound", "audioSource": ref("", "AudioSource"),
                  "winSound": "Sfx/LevelWin", "loseSound": "Sfx/LevelLose"}]
        comps.extend(self.root_components)
        children = [{"template": "Shared/Character",
                     "transform": {"localPosition": [character_pos[0], character_pos[1], 0]}}]
        children.extend(self.children)
        children.append(self._hint_nodes())
        return {"name": "Level_%d" % self.number, "components": comps, "children": children}

    def write(self, character_pos=(-3, 1.5)):
        path = write_json(os.path.join("Levels", "Level_%d.json" % self.number), self.build(character_pos))
        for name, size in sorted(self.sprites.items()):
            placeholder(name, size)
        return path


def _png(width, height, rgb):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    row = b"\x00" + bytes(rgb) * width
    raw = zlib.compress(row * height, 9)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


# A flat placeholder picture of the sprite's size, its colour taken from its name.
def placeholder(name, size):
    path = os.path.join(ROOT, "Sprites", name + ".png")
    if os.path.exists(path):
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rgb = hashlib.sha1(name.encode()).digest()[:3]
    w = max(1, int(round(size[0] * PIXELS_PER_UNIT)))
    h = max(1, int(round(size[1] * PIXELS_PER_UNIT)))
    with open(path, "wb") as f:
        f.write(_png(w, h, rgb))
