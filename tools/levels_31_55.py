#!/usr/bin/env python3
"""Levels 31 to 55. Run `python3 tools/levels_31_55.py [N ...]` to rewrite their templates.

Each function is one riddle: its story, its steps in order, the tempting wrong move and, where
there is one, the wrong final move that loses the level.
"""

import sys

from levelkit import (FADE, LOSE, MOVE, RB, ROT, SCALE, SH, SHAKE, WAIT, Level, body, count,
                      doact, drag, ev, hold, mover, ref, sound, tap, trig)

LEVELS = {}


def level(n):
    def register(fn):
        LEVELS[n] = fn
        return fn
    return register


@level(31)
def warm_puppy():
    # A puppy shivers in the snow. Open the wardrobe, wrap it in the blanket, then blow warm air
    # on it with the hairdryer. Opening the window (tempting: fresh air) only makes it shiver.
    L = Level(31, "Warm up the cold puppy")
    L.target_item = "PuppyWarm"
    n = L.node
    L.add(
        n("Wardrobe", (-1.5, -0.5), col="solid", colsize=(1.4, 2.2),
          comps=[tap([SH(["Wardrobe/WardrobeOpen", "Blanket"], ["Wardrobe/WardrobeClosed"])],
                     done=[sound("Sfx/SelectItem")])],
          children=[n("WardrobeClosed", (0, 0), "WardrobeClosed", (1.4, 2.2)),
                    n("WardrobeOpen", (0, 0), "WardrobeOpen", (1.4, 2.2), active=False)]),
        L.item("Blanket", (-1.5, -0.9), "Blanket", (0.9, 0.6), active=False,
          comps=[drag("Puppy/BlanketSpot",
                      [SH(["Puppy/BlanketOn", "Puppy/WarmZone"], ["Blanket/Pic", "Puppy/BlanketSpot"])],
                      done=[ev("Puppy/BlanketOn", "FadeSprite", "Fade")])]),
        n("Puppy", (1.5, -1.5),
          children=[n("BlanketSpot", (0, 0), col="trigger", colsize=(1.2, 1.0)),
                    n("PuppyCold", (0, 0), "PuppyShivering", (1.2, 1.0)),
                    n("PuppyWarm", (0, 0), "PuppyWarm", (1.2, 1.0), active=False),
                    n("Frost", (0, 0.3), "Frost", (1.0, 0.4)),
                    n("BlanketOn", (0, -0.1), "BlanketOnPuppy", (1.2, 0.6), active=False,
                      comps=[{"type": "FadeSprite",
                              "sprite": ref("Puppy/BlanketOn", "SpriteRenderer"),
                              "from": 0, "to": 1, "duration": 0.3}]),
                    n("WarmZone", (0, 0), col="trigger", colsize=(1.4, 1.2), active=False,
                      comps=[hold("Hairdryer", 1.0,
                                  [FADE(1, 0, 0.4, ["Puppy/Frost"]),
                                   SH(["Puppy/PuppyWarm"], ["Puppy/PuppyCold"]), WAIT(0.3)],
                                  final=True, tick="Puppy/WarmZone/Tick",
                                  before=[sound("Sfx/Collect")])],
                      children=[L.tick((0, 0.9))])]),
        n("Hairdryer", (3, 1), "Hairdryer", (0.8, 0.6), col="solid",
          comps=[drag(ignore=True)]),
        n("Window", (0.5, 2), col="solid", colsize=(1.2, 1.0),
          comps=[tap([SH(["Window/WindowOpen"], ["Window/WindowClosed"]),
                      SHAKE(0.5, 0.1, obj="Puppy"), SH(["Window/WindowClosed"], ["Window/WindowOpen"])])],
          children=[n("WindowClosed", (0, 0), "WindowClosed", (1.2, 1.0)),
                    n("WindowOpen", (0, 0), "WindowOpenSnow", (1.2, 1.0), active=False)]),
    )
    L.click_hint("Hint_OpenWardrobe", "Wardrobe", (-1.5, -0.5))
    L.drag_hint("Hint_WrapBlanket", "Blanket", "Puppy/BlanketSpot", (-1.5, -0.9), (1.5, -1.5))
    L.drag_hint("Hint_BlowWarmAir", "Hairdryer", "Puppy/WarmZone", (3, 1), (1.5, -1.3), hold=1.2)
    return L


@level(32)
def flat_tyre():
    # A bicycle's tyre is flat. Patch the hole, then pump three times. Pumping first just lets
    # the air out again (the valve is not fitted); pushing the nail into the tyre loses.
    L = Level(32, "Fix the flat tyre")
    L.target_item = "TyreFull"
    n = L.node
    L.add(
        n("Tyre", (1.2, -1.2), col="trigger", colsize=(1.6, 1.6),
          comps=[trig("Patch", [SH(["Tyre/PatchOn", "Pump/Valve"], ["Tyre/Hole", "Patch/Pic"])],
                      done=[sound("Sfx/Collect")])],
          children=[n("TyreFlat", (0, 0), "TyreFlat", (1.6, 1.6)),
                    n("TyreFull", (0, 0), "TyreFull", (1.6, 1.6), active=False),
                    n("Hole", (0.5, -0.5), "TyreHole", (0.3, 0.3)),
                    n("PatchOn", (0.5, -0.5), "PatchOnTyre", (0.4, 0.4), active=False)]),
        L.item("Patch", (-0.6, 1.2), "RubberPatch", (0.5, 0.5), comps=[drag(ignore=True)]),
        n("Nail", (2.8, 1.2), "Nail", (0.6, 0.2), col="solid",
          comps=[drag("Tyre", [SHAKE(0.4, 0.15, obj="Tyre"), SH(["Tyre/Hole"], ["Tyre/PatchOn"])],
                      done=LOSE)]),
        n("Pump", (-1.5, -1.0),
          children=[n("Body", (0, -0.5), "PumpBody", (0.5, 1.2)),
                    n("Handle", (0, 0.8), "PumpHandle", (0.8, 0.3), col="solid",
                      comps=[drag("Pump/Valve", [SCALE(1.1, 0.15, obj="Tyre/TyreFlat", start=1),
                                                 SCALE(1, 0.1, obj="Tyre/TyreFlat", start=1.1)],
                                  move=2, clamp=(-1.3, -0.2),
                                  done=[sound("Sfx/Drag")])]),
                    n("Valve", (0, -0.4), col="trigger", colsize=(0.6, 0.4), active=False,
                      comps=[count("Pump/Handle", 3,
                                   [SH(["Tyre/TyreFull"], ["Tyre/TyreFlat"]),
                                    SHAKE(0.3, 0.1, obj="Tyre")],
                                   ignore=True, final=True, tick="Pump/Valve/Tick")],
                      children=[L.tick((0.8, 0))])]),
    )
    L.drag_hint("Hint_Patch", "Patch", "Patch", (-0.6, 1.2), (1.7, -1.7))
    for k in range(1, 4):
        L.drag_hint("Hint_Pump%d" % k, "Pump/Handle", "Pump/Valve", (-1.5, -0.2), (-1.5, -1.3))
    return L


@level(33)
def parrot_talk():
    # A parrot sulks in its cage. Open the cage door, give it a cracker, then tap it: it says
    # hello. Tapping the hungry parrot (tempting) only gets a squawk.
    L = Level(33, "Make the parrot talk")
    L.target_item = "ParrotTalking"
    n = L.node
    L.add(
        n("Cage", (1.5, 0), "Cage", (2.2, 2.6)),
        n("CageDoor", (0.5, 0), "CageDoor", (0.3, 1.6), col="solid",
          comps=[tap([ROT(80, 0.3), SH(["Beak"])], done=[sound("Sfx/SelectItem")])]),
        n("ParrotHungry", (1.7, 0.2), "ParrotSulking", (0.9, 1.2), col="solid",
          comps=[tap([SHAKE(0.3, 0.1)])]),
        n("ParrotFed", (1.7, 0.2), "ParrotHappy", (0.9, 1.2), col="solid", active=False,
          comps=[tap([FADE(0, 1, 0.4, ["Bubble"]), SHAKE(0.3, 0.08)], final=True,
                     tick="ParrotFed/Tick",
                     before=[ev("Bubble", "TransformUtils", "SetPositionEqualTo", ref("BubbleSpot")),
                             sound("Sfx/Collect")])],
          children=[L.tick((0, 0.9))]),
        n("BubbleSpot", (2.4, 1.3)),
        n("Bubble", (0, 3.5), "SpeechBubbleHello", (1.2, 0.8),
          comps=[{"type": "TransformUtils"}]),
        n("Beak", (1.7, 0.4), col="trigger", colsize=(0.8, 0.6), active=False),
        L.item("Cracker", (-1.2, -2), "Cracker", (0.5, 0.5),
          comps=[drag("Beak", [SH(["ParrotFed"], ["ParrotHungry", "Cracker/Pic", "Beak"])])]),
    )
    L.click_hint("Hint_OpenCage", "CageDoor", (0.5, 0))
    L.drag_hint("Hint_GiveCracker", "Cracker", "Beak", (-1.2, -2), (1.7, 0.4))
    L.click_hint("Hint_TapParrot", "ParrotFed", (1.7, 0.2))
    return L


@level(34)
def angry_goose():
    # A goose guards the gate. Open the bread bag, throw the bread in the pond: the goose swims
    # off to eat, and the boy walks through the gate. Walking past the goose first loses.
    L = Level(34, "Get past the angry goose")
    L.target_item = "GateOpen"
    n = L.node
    L.add(
        n("Goose", (1, -0.5), "GooseAngry", (0.9, 1.0)),
        n("GoosePath", (1, -0.5), comps=[mover("Goose", (-0.4, 0), (0.4, 0), 0.8, 0.4, flip=0)]),
        n("GooseGuard", (1, -0.5), col="trigger", colsize=(1.6, 2.2),
          comps=[trig("Boy", [SHAKE(0.4, 0.2, obj="Goose")], done=LOSE)]),
        n("Pond", (-0.6, -2.3), "Pond", (2.0, 0.8), col="trigger",
          comps=[trig("Bread", [SH(["Pond/Crumbs"], ["GooseGuard", "Bread/Pic"]),
                                MOVE(["Pond/GooseSpot"], 0.8, obj="Goose")],
                      before=[ev("GoosePath", "MoveObjBetween2Point", "PauseMovementCoroutine")])],
          children=[n("Crumbs", (0, 0), "BreadCrumbsOnWater", (1.0, 0.3), active=False),
                    n("GooseSpot", (0.4, 0.2))]),
        n("Bag", (-2.2, -2.3), "BreadBag", (0.7, 0.8), col="solid",
          comps=[tap([SH(["Bread"], ["Bag/BagClosed"])])],
          children=[n("BagClosed", (0, 0.3), "BagKnot", (0.3, 0.2))]),
        L.item("Bread", (-2.2, -1.4), "BreadSlice", (0.6, 0.5), active=False,
               comps=[drag(ignore=True)]),
        n("Boy", (-2.6, -0.3), "BoyWalking", (0.6, 1.2), col="solid",
          comps=[drag("Gate", [SH(["Gate/GateOpen"], ["Gate/GateClosed"]), WAIT(0.3)], final=True,
                      tick="Gate/Tick")]),
        n("Gate", (3.0, -0.3), col="trigger", colsize=(0.8, 1.6),
          children=[n("GateClosed", (0, 0), "GateClosed", (0.8, 1.6)),
                    n("GateOpen", (0, 0), "GateOpen", (0.8, 1.6), active=False),
                    L.tick((0, 1.1))]),
    )
    L.click_hint("Hint_OpenBag", "Bag", (-2.2, -2.3))
    L.drag_hint("Hint_ThrowBread", "Bread", "Bread", (-2.2, -1.4), (-0.6, -2.3))
    L.drag_hint("Hint_WalkThrough", "Boy", "Gate", (-2.6, -0.3), (3.0, -0.3))
    return L


@level(35)
def tv_remote():
    # The remote is under the cushion the cat sleeps on. Lure the cat to its bowl with a treat,
    # lift the cushion, point the remote at the TV. The empty cushion and the TV's own front
    # are tempting and do nothing useful.
    L = Level(35, "Find the TV remote")
    L.target_item = "TvRemote"
    n = L.node
    L.add(
        n("Sofa", (1, -1.0), "Sofa", (3.2, 1.4)),
        n("CushionL", (0.2, -0.8), "CushionStriped", (1.0, 0.5), col="solid",
          comps=[tap([SHAKE(0.3, 0.1)])]),
        n("CushionUnderCat", (1.8, -0.8), "CushionPlain", (1.0, 0.5)),
        n("CushionR", (1.8, -0.8), "CushionPlain", (1.0, 0.5), col="solid", active=False,
          comps=[tap([MOVE(["CushionAside"], 0.3), ROT(30, 0.2), SH(["Remote"])])]),
        n("CushionAside", (3.2, -1.8)),
        n("Remote", (1.8, -0.9), "TvRemote", (0.3, 0.6), col="solid", active=False,
          comps=[drag("TV", [FADE(0, 1, 0.4, ["TV/Screen"]), WAIT(0.2)], final=True,
                      tick="TV/Tick", before=[sound("Sfx/Collect")])]),
        n("Cat", (1.8, -0.3), "CatSleeping", (0.9, 0.6)),
        n("CatAtBowl", (-1.5, -1.9)),
        n("Bowl", (-1.5, -2.4), "CatBowl", (0.8, 0.4),
          children=[n("Spot", (0, 0), col="trigger", colsize=(1.0, 0.6)),
                    n("Treat", (0, 0.15), "CatTreatInBowl", (0.3, 0.2), active=False)]),
        L.item("Treat", (-2.6, 0.0), "CatTreat", (0.4, 0.4),
               comps=[drag("Bowl/Spot", [SH(["Bowl/Treat"], ["Treat/Pic", "Bowl/Spot"]),
                                         MOVE(["CatAtBowl"], 0.8, obj="Cat"),
                                         SH(["CushionR"], ["CushionUnderCat"])])]),
        n("TV", (0.2, 1.6), "TvOff", (1.8, 1.2), col="trigger",
          comps=[tap([SHAKE(0.3, 0.05)])],
          children=[n("Screen", (0, 0), "TvScreenOn", (1.6, 1.0), active=False),
                    L.tick((1.1, 0.5))]),
    )
    L.drag_hint("Hint_LureCat", "Treat", "Bowl/Spot", (-2.6, 0.0), (-1.5, -2.4))
    L.click_hint("Hint_LiftCushion", "CushionR", (1.8, -0.8))
    L.drag_hint("Hint_PointRemote", "Remote", "TV", (1.8, -0.9), (0.2, 1.4))
    return L


@level(36)
def messy_room():
    # Toys lie about. Put the car, the ball and the teddy in the toy box; three in, the room is
    # tidy. Throwing the teddy in the bin (tempting: it is "tidy" too) loses.
    L = Level(36, "Tidy the messy room")
    L.target_item = "ToyBoxFull"
    n = L.node
    toys = [("Car", (-1.5, -2.2), "ToyCar", (0.8, 0.4)), ("Ball", (-0.3, 0.8), "Ball", (0.5, 0.5)),
            ("Teddy", (-2.0, 0.0), "Teddy", (0.7, 0.9))]
    for name, pos, pic, size in toys:
        L.add(L.item(name, pos, pic, size,
                     comps=[drag("ToyBox/Spot", [SH(["ToyBox/" + name + "In"], [name + "/Pic"])],
                                 done=[ev("ToyBox", "MergeObjManager", "Merge"),
                                       sound("Sfx/Collect")])]))
    L.add(
        n("ToyBox", (1.8, -1.6), "ToyBox", (1.4, 1.0),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 3,
                  "mergeCompleted": [ev("ToyBox", "DoActions", "DoListActions")]},
                 doact([FADE(1, 0, 0.5, ["Mess/Dust1", "Mess/Dust2"]), SHAKE(0.3, 0.08)],
                       ignore=True, final=True, tick="ToyBox/Tick")],
          children=[n("Spot", (0, 0), col="trigger", colsize=(1.4, 1.0)),
                    n("CarIn", (-0.3, 0.4), "ToyCar", (0.8, 0.4), active=False),
                    n("BallIn", (0.3, 0.5), "Ball", (0.5, 0.5), active=False),
                    n("TeddyIn", (0, 0.6), "Teddy", (0.7, 0.9), active=False),
                    L.tick((0, 1.0))]),
        n("Mess", (0, 0), children=[n("Dust1", (0.5, -0.6), "DustCloud", (0.8, 0.5)),
                                    n("Dust2", (-1.0, 1.8), "DustCloud", (0.8, 0.5))]),
        n("Trash", (2.8, 1.5), "TrashBin", (0.8, 1.0), col="trigger",
          comps=[trig("Teddy", [SH(["Trash/TeddyInBin"], ["Teddy/Pic"])], done=LOSE)],
          children=[n("TeddyInBin", (0, 0.5), "TeddyEars", (0.5, 0.3), active=False)]),
    )
    for name, pos, _, _ in toys:
        L.drag_hint("Hint_Put" + name, name, "ToyBox/Spot", pos, (1.8, -1.6))
    return L


@level(37)
def sneaky_thief():
    # A thief creeps about a dark room. Switch on the light: he freezes on the spot. Throw the
    # net over him, then phone the police. The net in the dark catches nothing.
    L = Level(37, "Catch the sneaky thief")
    L.target_item = "ThiefNetted"
    n = L.node
    L.add(
        n("Thief", (1.0, -0.3), children=[
            n("Pic", (0, 0), "ThiefSneaking", (0.8, 1.2)),
            n("Netted", (0, 0), "NetOverThief", (1.0, 1.3), active=False),
            n("CatchZone", (0, 0), col="trigger", colsize=(0.8, 1.2), active=False)]),
        n("ThiefPath", (1.0, -0.3),
          comps=[mover("Thief", (-0.8, 0), (1.5, 0), 1.0, 0.6, flip=0)]),
        n("ThiefSpot", (1.2, -1.0)),
        n("Dark", (0, 0), "DarkRoomShade", (8, 6)),
        n("LampSwitch", (-2.2, -0.5), "LightSwitch", (0.4, 0.6), col="solid",
          comps=[tap([SH([], ["Dark"]), MOVE(["ThiefSpot"], 0.5, obj="Thief"),
                      SH(["Thief/CatchZone"])],
                     before=[ev("ThiefPath", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                             sound("Sfx/Button")])]),
        L.item("Net", (-1.0, 2.0), "FishingNet", (0.9, 0.9),
               comps=[drag("Thief/CatchZone",
                           [SH(["Thief/Netted", "Phone"], ["Net/Pic", "Thief/Pic", "Thief/CatchZone"])])]),
        n("Curtain", (2.8, 1.6), "CurtainDrawn", (1.0, 1.6), col="solid",
          comps=[tap([SHAKE(0.3, 0.1)])]),
        n("Phone", (-2.5, -2.2), "Phone", (0.6, 0.5), col="solid", active=False,
          comps=[tap([MOVE(["PoliceStop"], 0.8, obj="PoliceCar"), WAIT(0.2)], final=True,
                     tick="Phone/Tick", before=[sound("Sfx/SelectItem")])],
          children=[L.tick((0, 0.6))]),
        n("PoliceCar", (6, -2.5), "PoliceCar", (1.6, 0.8)),
        n("PoliceStop", (2.6, -2.5)),
    )
    L.click_hint("Hint_LightOn", "LampSwitch", (-2.2, -0.5))
    L.drag_hint("Hint_ThrowNet", "Net", "Thief/CatchZone", (-1.0, 2.0), (1.2, -1.0))
    L.click_hint("Hint_CallPolice", "Phone", (-2.5, -2.2))
    return L


@level(38)
def perfect_egg():
    # Turn the stove knob to medium (two clicks), crack the egg into the hot pan, then hold the
    # salt over it. An egg in the cold pan just rolls back; one click too many is too hot.
    L = Level(38, "Cook the perfect egg")
    L.target_item = "FriedEgg"
    n = L.node
    heat = ["HeatOff", "HeatLow", "HeatMedium", "HeatHigh"]
    for h in heat:
        L.sprites[h] = (0.6, 0.6)
    L.add(
        n("Stove", (0.3, -1.9), "Stove", (3.0, 1.0),
          comps=[{"type": "SolveMathManager", "maths": [ref("Stove/Knob")],
                  "allMathSolved": [ev("Pan/Flame", None, "SetActive", True),
                                    ev("Pan/Hot", None, "SetActive", True),
                                    sound("Sfx/UnlockItem")]}],
          children=[n("Knob", (-1.6, 0.1), "HeatOff", (0.6, 0.6), col="solid",
                      comps=[tap([ROT(-40, 0.15), ROT(0, 0.1)],
                                 done=[ev("Stove/Knob", "SolveMath", "Up")]),
                             {"type": "SolveMath", "answer": 2, "number": 0,
                              "_renderer": ref("Stove/Knob", "SpriteRenderer"), "numbers": heat}])]),
        n("Pan", (0.6, -1.0), "FryingPan", (1.6, 0.5), children=[
            n("Flame", (0, -0.4), "GasFlame", (1.0, 0.3), active=False),
            n("Hot", (0, 0), col="trigger", colsize=(1.2, 0.6), active=False),
            n("EggFrying", (0, 0.1), "EggRaw", (0.7, 0.3), active=False),
            n("EggDone", (0, 0.1), "FriedEgg", (0.7, 0.3), active=False),
            n("SaltZone", (0, 0.3), col="trigger", colsize=(1.4, 1.0), active=False,
              comps=[hold("Salt", 1.0, [SH(["Pan/EggDone"], ["Pan/EggFrying"]), SHAKE(0.3, 0.05, obj="Pan")],
                          final=True, tick="Pan/SaltZone/Tick", before=[sound("Sfx/Collect")])],
              children=[L.tick((0, 0.8))])]),
        L.item("Egg", (1.5, 1.5), "Egg", (0.4, 0.5),
               comps=[drag("Pan/Hot", [SH(["Pan/EggFrying"], ["Egg/Pic", "Pan/Hot"]), WAIT(0.4),
                                       SH(["Pan/SaltZone"])])]),
        L.item("Salt", (2.8, -0.3), "SaltShaker", (0.3, 0.6), comps=[drag(ignore=True)]),
    )
    L.click_hint("Hint_KnobLow", "Stove/Knob", (-1.3, -1.8))
    L.click_hint("Hint_KnobMedium", "Stove/Knob", (-1.3, -1.8))
    L.drag_hint("Hint_CrackEgg", "Egg", "Pan/Hot", (1.5, 1.5), (0.6, -1.0))
    L.drag_hint("Hint_SaltEgg", "Salt", "Pan/SaltZone", (2.8, -0.3), (0.6, -0.6), hold=1.2)
    return L


@level(39)
def staring_contest():
    # The cat never blinks. Take the sunglasses from the drawer, put them on, then switch the
    # fan on: the wind makes the cat blink. The fan without the glasses makes the girl blink:
    # the contest is lost.
    L = Level(39, "Win the staring contest")
    L.target_item = "CatBlinking"
    n = L.node
    L.add(
        n("Cat", (1.8, 0.3), children=[n("CatOpen", (0, 0), "CatStaring", (1.0, 1.2)),
                                       n("CatBlink", (0, 0), "CatBlinking", (1.0, 1.2), active=False)],
          col="solid", colsize=(1.0, 1.2), comps=[tap([SHAKE(0.3, 0.05)])]),
        n("Drawer", (-1.2, -2.0), "Drawer", (1.2, 0.6), col="solid",
          comps=[tap([SH(["Sunglasses", "Drawer/Open"], ["Drawer/Closed"])])],
          children=[n("Closed", (0, 0), "DrawerClosed", (1.2, 0.6)),
                    n("Open", (0, 0), "DrawerOpen", (1.2, 0.6), active=False)]),
        L.item("Sunglasses", (-1.2, -1.3), "Sunglasses", (0.7, 0.3), active=False,
               comps=[drag("CharacterFace",
                           [SH(["Glasses", "Fan/SwitchReady"],
                               ["Sunglasses/Pic", "Fan/SwitchNoGlasses", "CharacterFace"])])]),
        n("CharacterFace", (-3, 2.0), col="trigger", colsize=(0.9, 0.7)),
        n("Glasses", (-3, 2.0), "SunglassesOnFace", (0.7, 0.3), active=False),
        n("Fan", (0.3, -0.4), children=[
            n("Blades", (0, 0.3), "FanBlades", (1.0, 1.0)),
            n("SwitchNoGlasses", (0, -0.9), "FanSwitch", (0.4, 0.3), col="solid",
              comps=[tap([ROT(180, 0.4, obj="Fan/Blades"), WAIT(0.2)], done=LOSE)]),
            n("SwitchReady", (0, -0.9), "FanSwitch", (0.4, 0.3), col="solid", active=False,
              comps=[tap([ROT(180, 0.4, obj="Fan/Blades"), SH(["Cat/CatBlink"], ["Cat/CatOpen"]),
                          WAIT(0.3)], final=True, tick="Fan/SwitchReady/Tick")],
              children=[L.tick((0.5, 0))])]),
    )
    L.click_hint("Hint_OpenDrawer", "Drawer", (-1.2, -2.0))
    L.drag_hint("Hint_WearGlasses", "Sunglasses", "CharacterFace", (-1.2, -1.3), (-3, 2.0))
    L.click_hint("Hint_FanOn", "Fan/SwitchReady", (0.3, -1.3))
    return L


@level(40)
def barking_dog():
    # The dog barks at the cat on the fence. Shut the window, draw the curtain, then hold the
    # chew by the dog until it settles. Banging the drum at it loses.
    L = Level(40, "Calm the barking dog")
    L.target_item = "DogCalm"
    n = L.node
    L.add(
        n("Window", (-0.5, 1.5), col="solid", colsize=(2.0, 1.4),
          comps=[tap([SH(["Window/Shut", "CurtainHandle"], ["Window/Open"])])],
          children=[n("Open", (0, 0), "WindowOpen", (2.0, 1.4)),
                    n("Shut", (0, 0), "WindowShut", (2.0, 1.4), active=False),
                    n("CurtainClosed", (0, 0), "CurtainClosed", (2.0, 1.4), active=False)]),
        n("FenceCat", (-0.5, 1.8), "CatOnFence", (0.5, 0.4)),
        n("CatPath", (-0.5, 1.8), comps=[mover("FenceCat", (-0.7, 0), (0.7, 0), 0.6, 0.5, flip=0)]),
        L.item("CurtainHandle", (-1.7, 1.5), "CurtainHandle", (0.3, 0.6), active=False,
               comps=[drag("CurtainStop", [SH(["Window/CurtainClosed", "Dog/CalmZone"],
                                              ["CurtainHandle/Pic", "CurtainStop", "FenceCat"])],
                           move=1, clamp=(-1.7, 0.6),
                           before=[ev("CatPath", "MoveObjBetween2Point", "PauseMovementCoroutine")])]),
        n("CurtainStop", (0.6, 1.5), col="trigger", colsize=(0.4, 0.8)),
        n("Dog", (1.5, -1.5), children=[
            n("Barking", (0, 0), "DogBarking", (1.2, 1.0)),
            n("Calm", (0, 0), "DogCalm", (1.2, 1.0), active=False),
            n("Loud", (0, 0), col="trigger", colsize=(1.2, 1.0)),
            n("CalmZone", (0, 0), col="trigger", colsize=(1.4, 1.2), active=False,
              comps=[hold("Chew", 1.0, [SH(["Dog/Calm"], ["Dog/Barking"]), WAIT(0.3)], final=True,
                          tick="Dog/CalmZone/Tick", before=[sound("Sfx/Collect")])],
              children=[L.tick((0, 0.8))])]),
        L.item("Chew", (-1.5, -2.2), "DogChew", (0.6, 0.3), comps=[drag(ignore=True)]),
        L.item("Drum", (3.0, 0.5), "Drum", (0.7, 0.6),
               comps=[drag("Dog/Loud", [SHAKE(0.4, 0.2, obj="Dog")], done=LOSE)]),
    )
    L.click_hint("Hint_ShutWindow", "Window", (-0.2, 1.3))
    L.drag_hint("Hint_DrawCurtain", "CurtainHandle", "CurtainStop", (-1.7, 1.5), (0.6, 1.5))
    L.drag_hint("Hint_GiveChew", "Chew", "Dog/CalmZone", (-1.5, -2.2), (1.4, -1.4), hold=1.2)
    return L


def main(argv):
    numbers = [int(a) for a in argv] or sorted(LEVELS)
    for k in numbers:
        print(LEVELS[k]().write())


if __name__ == "__main__":
    main(sys.argv[1:])
