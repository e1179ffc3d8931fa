#!/usr/bin/env python3
"""Levels 31 to 55. Run `python3 tools/levels_31_55.py [N ...]` to rewrite their templates.

Each function is one riddle: its story, its steps in order, the tempting wrong move and, where
there is one, the wrong final move that loses the level.
"""

from levelkit import (FADE, LOSE, MOVE, RB, ROT, SCALE, SH, SHAKE, WAIT, Level, body, count,
                      doact, drag, ev, hold, mover, level, ref, run, sound, tap, trig)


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
    L.target_item = "ParrotHappy"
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
    L.target_item = "ToyBox"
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
    L.target_item = "NetOverThief"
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


@level(41)
def top_shelf():
    # The cookie jar stands on the top shelf. Push the box under it, stand the stool on the box,
    # then reach for the jar. Knocking the shelf's loose bracket (tempting: the jar would come
    # down) drops the jar and breaks it: lost.
    L = Level(41, "Reach the top shelf")
    L.target_item = "CookieJar"
    n = L.node
    L.add(
        n("Shelf", (1.8, 1.7), "ShelfTop", (2.0, 0.2)),
        n("JarOnShelf", (1.8, 2.2), "CookieJar", (0.6, 0.8)),
        n("FallingJar", (1.8, 2.2), "CookieJar", (0.6, 0.8), active=False,
          comps=[body(gravity=1, simulated=False)]),
        n("Bracket", (2.7, 1.5), "ShelfBracketLoose", (0.3, 0.4), col="solid",
          comps=[tap([SH(["FallingJar", "BrokenJar"], ["JarOnShelf"]), RB("FallingJar", True, reset=True),
                      WAIT(0.8)], done=LOSE)]),
        n("BrokenJar", (1.8, -2.5), "CookieJarBroken", (0.8, 0.3), active=False),
        n("Stack", (1.8, -2.0), children=[
            n("Spot1", (0, 0), col="trigger", colsize=(1.2, 0.8)),
            n("BoxPlaced", (0, 0), "CardboardBox", (1.2, 0.8), active=False),
            n("Spot2", (0, 0.8), col="trigger", colsize=(1.0, 0.6), active=False),
            n("StoolPlaced", (0, 0.8), "Stool", (1.0, 0.6), active=False)]),
        L.item("Box", (-0.6, -2.2), "CardboardBox", (1.2, 0.8),
               comps=[drag("Stack/Spot1", [SH(["Stack/BoxPlaced", "Stack/Spot2"], ["Box/Pic", "Stack/Spot1"])])]),
        L.item("Stool", (-1.6, -0.2), "Stool", (1.0, 0.6),
               comps=[drag("Stack/Spot2", [SH(["Stack/StoolPlaced", "Jar"], ["Stool/Pic", "Stack/Spot2", "JarOnShelf"])],
                           done=[sound("Sfx/SelectItem")])]),
        n("Jar", (1.8, 2.2), "CookieJar", (0.6, 0.8), col="solid", active=False,
          comps=[tap([MOVE(["JarInHand"], 0.6), WAIT(0.2)], final=True, tick="Shelf/Tick")]),
        n("JarInHand", (-2.4, 1.2)),
    )
    L.children[0]["children"] = [L.tick((0, 0.9))]
    L.drag_hint("Hint_PushBox", "Box", "Stack/Spot1", (-0.6, -2.2), (1.8, -2.0))
    L.drag_hint("Hint_StackStool", "Stool", "Stack/Spot2", (-1.6, -0.2), (1.8, -1.2))
    L.click_hint("Hint_TakeJar", "Jar", (1.8, 2.2))
    return L


@level(42)
def sandcastle():
    # The tide creeps up the beach. Dig a moat with the shovel, plug the gap in the wall with the
    # shell you dug up, then raise the flag. Pouring the bucket on the castle (tempting: wet sand
    # is stronger) washes it away: lost.
    L = Level(42, "Save the sandcastle")
    L.target_item = "Sandcastle"
    n = L.node
    L.add(
        n("Wave", (3.5, -2.3), "WaveFoam", (1.4, 0.6)),
        n("WavePath", (3.0, -2.3), comps=[mover("Wave", (0.5, 0), (-0.3, 0), 0.4, 0.8)]),
        n("Castle", (0.5, -1.2), col="trigger", colsize=(1.4, 1.2), children=[
            n("Body", (0, 0), "Sandcastle", (1.4, 1.2)),
            n("Washed", (0, -0.3), "SandPile", (1.4, 0.5), active=False),
            n("Gap", (0.5, -0.3), col="trigger", colsize=(0.4, 0.4)),
            n("ShellWall", (0.5, -0.3), "SeaShell", (0.4, 0.4), active=False),
            n("FlagIdle", (0, 0.9), "FlagDown", (0.4, 0.5), col="solid", comps=[tap([SHAKE(0.3, 0.05)])]),
            n("FlagReady", (0, 0.9), "FlagDown", (0.4, 0.5), col="solid", active=False,
              comps=[tap([MOVE(["Castle/FlagTop"], 0.5), WAIT(0.2)], final=True, tick="Castle/Tick",
                         before=[ev("WavePath", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                                 sound("Sfx/Collect")])]),
            n("FlagTop", (0, 1.3)),
            L.tick((0.8, 1.0))]),
        n("DigZone", (1.9, -2.2), col="trigger", colsize=(1.0, 0.8),
          comps=[hold("Shovel", 1.0, [SH(["Moat"]), FADE(0, 1, 0.5, ["Moat"]), SH(["Shell"])],
                      before=[sound("Sfx/Drag")])]),
        n("Moat", (1.9, -2.2), "MoatWater", (1.0, 0.6), active=False),
        L.item("Shovel", (-1.5, 0.8), "Shovel", (0.4, 0.9), comps=[drag(ignore=True)]),
        L.item("Shell", (2.6, -1.2), "SeaShell", (0.4, 0.4), active=False,
               comps=[drag("Castle/Gap", [SH(["Castle/ShellWall", "Castle/FlagReady"],
                                             ["Shell/Pic", "Castle/Gap", "Castle/FlagIdle"])])]),
        L.item("Bucket", (-1.8, -2.2), "BucketOfWater", (0.6, 0.6),
               comps=[drag("Castle", [SH(["Castle/Washed"], ["Castle/Body"]), SHAKE(0.3, 0.1, obj="Castle")],
                           done=LOSE)]),
    )
    L.drag_hint("Hint_DigMoat", "Shovel", "DigZone", (-1.5, 0.8), (1.9, -2.0), hold=1.2)
    L.drag_hint("Hint_PlugGap", "Shell", "Castle/Gap", (2.6, -1.2), (1.0, -1.5))
    L.click_hint("Hint_RaiseFlag", "Castle/FlagReady", (0.5, -0.3))
    return L


@level(43)
def bigger_fire():
    # A campfire smoulders. Split the log with the axe, feed both pieces to the fire, then pump
    # the bellows at it. The bucket of water (tempting, it stands right there) puts it out: lost.
    L = Level(43, "Make the fire bigger")
    L.target_item = "CampfireFlame"
    n = L.node
    L.add(
        n("Log", (-1.0, -2.0), "LogWhole", (1.2, 0.4), col="trigger"),
        L.item("Axe", (-2.2, 0.2), "Axe", (0.5, 0.8),
               comps=[drag("Log", [SHAKE(0.3, 0.1, obj="Log"), SH(["Firewood"], ["Log", "Axe/Pic"])],
                           done=[sound("Sfx/Collect")])]),
        L.item("Firewood", (-1.0, -2.0), "FirewoodPile", (0.9, 0.5), active=False,
               comps=[drag("Fire/Pit", [SH(["Fire/Wood"]), WAIT(0.2)])]),
        n("Fire", (1.5, -1.5), children=[
            n("Flame", (0, 0.3), "CampfireFlame", (0.8, 0.8)),
            n("Wood", (0, -0.2), "FirewoodInFire", (0.9, 0.3), active=False),
            n("Steam", (0, 0.5), "Steam", (1.0, 0.8), active=False),
            n("Pit", (0, 0), col="trigger", colsize=(1.0, 0.8),
              comps=[count("Firewood", 2, [SH(["Fire/BlowZone"], ["Firewood/Pic"]),
                                           SCALE(1.3, 0.3, obj="Fire/Flame", start=1)], ignore=True)]),
            n("Douse", (0, 0), col="trigger", colsize=(1.0, 0.8)),
            n("BlowZone", (0, 0), col="trigger", colsize=(1.2, 1.0), active=False,
              comps=[hold("Bellows", 1.0, [SCALE(1.8, 0.4, obj="Fire/Flame", start=1.3), WAIT(0.2)],
                          final=True, tick="Fire/BlowZone/Tick")],
              children=[L.tick((0, 1.0))])]),
        L.item("Bellows", (2.8, 1.0), "Bellows", (0.8, 0.5), comps=[drag(ignore=True)]),
        L.item("WaterBucket", (3.0, -0.6), "BucketOfWater", (0.6, 0.6),
               comps=[drag("Fire/Douse", [SH(["Fire/Steam"], ["Fire/Flame"]), WAIT(0.3)], done=LOSE)]),
    )
    L.drag_hint("Hint_SplitLog", "Axe", "Log", (-2.2, 0.2), (-1.0, -2.0))
    L.drag_hint("Hint_FeedFire1", "Firewood", "Fire/Pit", (-1.0, -2.0), (1.5, -1.5))
    L.drag_hint("Hint_FeedFire2", "Firewood", "Fire/Pit", (-1.0, -2.0), (1.5, -1.5))
    L.drag_hint("Hint_Bellows", "Bellows", "Fire/BlowZone", (2.8, 1.0), (1.6, -1.2), hold=1.2)
    return L


@level(44)
def puzzle_piece():
    # A jigsaw lacks its last piece, and two pieces sit in each other's places. Fold back the
    # rug's corner (drag it off and let go) to find the piece, fit it, then swap the sun and the
    # moon. The sun and moon swapped first still leave a hole.
    L = Level(44, "Find the missing puzzle piece")
    L.target_item = "PuzzleBoard"
    n = L.node
    L.add(
        n("Rug", (-1.2, -1.8), "RugFlat", (2.4, 1.2)),
        n("RugFolded", (-1.2, -1.8), "RugFolded", (2.4, 1.2), active=False),
        n("RugZone", (-1.5, -2.0), col="trigger", colsize=(1.2, 1.0)),
        L.item("RugCorner", (-1.5, -2.0), "RugCorner", (0.5, 0.5),
               comps=[drag("RugZone", [SH(["RugFolded", "Piece"], ["Rug", "RugCorner/Pic"])], exit=True)]),
        L.item("Piece", (-0.8, -1.6), "PuzzlePieceStar", (0.5, 0.5), active=False,
               comps=[drag("Puzzle/Gap", [SH(["Puzzle/PieceIn"], ["Piece/Pic", "Puzzle/Gap"])],
                           done=[ev("Puzzle", "MergeObjManager", "Merge")])]),
        n("Puzzle", (1.2, 0.8), "PuzzleBoard", (2.6, 2.0),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 3,
                  "mergeCompleted": [ev("Puzzle", "DoActions", "DoListActions")]},
                 doact([SHAKE(0.3, 0.05), WAIT(0.2)], ignore=True, final=True, tick="Puzzle/Tick")],
          children=[n("Gap", (0, -0.6), col="trigger", colsize=(0.5, 0.5)),
                    n("PieceIn", (0, -0.6), "PuzzlePieceStar", (0.5, 0.5), active=False),
                    L.tick((1.1, 0.8))]),
        n("SlotLeft", (0.6, 1.2), col="solid", colsize=(0.6, 0.6)),
        n("SlotRight", (1.8, 1.2), col="solid", colsize=(0.6, 0.6)),
    )
    for name, pic, pos, target, other in (("PieceSun", "PuzzlePieceSun", (0.6, 1.2), "SlotRight", "PieceMoon"),
                                          ("PieceMoon", "PuzzlePieceMoon", (1.8, 1.2), "SlotLeft", "PieceSun")):
        L.add(n(name, pos, pic, (0.6, 0.6), col="trigger",
                comps=[drag(ignore=True, oncomplete=[ev(name, "SwapableObj", "SwapPosition")]),
                       {"type": "SwapableObj", "target": ref(target),
                        "hitTrueTarget": [ev("Puzzle", "MergeObjManager", "Merge")]}]))
    L.drag_hint("Hint_FoldRug", "RugCorner", "RugZone", (-1.5, -2.0), (0.3, -2.4))
    L.drag_hint("Hint_FitPiece", "Piece", "Puzzle/Gap", (-0.8, -1.6), (1.2, 0.2))
    L.drag_hint("Hint_SwapSunMoon", "PieceSun", "SlotRight", (0.6, 1.2), (1.8, 1.2))
    return L


@level(45)
def chef_cake():
    # The chef's cake is still in the oven. Open the oven (the cake comes out), spread the cream,
    # crown it with the cherry. The salt jar (it looks like sugar) spoils the cake: lost.
    L = Level(45, "Help the chef finish the cake")
    L.target_item = "CakeCream"
    n = L.node
    L.add(
        n("Oven", (-1.8, -1.0), "Oven", (1.6, 1.6)),
        n("OvenDoor", (-1.8, -1.0), "OvenDoor", (1.4, 1.4), col="solid",
          comps=[tap([ROT(-75, 0.3), SH(["Cake"]), MOVE(["CakeSpot"], 0.6, obj="Cake")],
                     before=[sound("Sfx/SelectItem")])]),
        n("CakeSpot", (1.0, -1.3)),
        n("Table", (1.0, -2.0), "KitchenTable", (2.6, 0.8)),
        n("Cake", (-1.8, -1.0), active=False, children=[
            n("Sponge", (0, 0), "CakeSponge", (1.2, 0.7)),
            n("Body", (0, 0), col="trigger", colsize=(1.2, 0.7)),
            n("CreamZone", (0, 0.2), col="trigger", colsize=(1.2, 0.5)),
            n("CreamLayer", (0, 0.3), "CakeCream", (1.2, 0.3), active=False,
              comps=[{"type": "FadeSprite", "sprite": ref("Cake/CreamLayer", "SpriteRenderer"),
                      "from": 0, "to": 1, "duration": 0.4}]),
            n("TopZone", (0, 0.6), col="trigger", colsize=(0.6, 0.4), active=False),
            n("CherryOn", (0, 0.6), "Cherry", (0.3, 0.3), active=False),
            L.tick((0.9, 0.8))]),
        L.item("CreamTube", (2.6, 0.8), "CreamTube", (0.3, 0.8),
               comps=[drag("Cake/CreamZone", [SH(["Cake/CreamLayer", "Cake/TopZone"], ["CreamTube/Pic", "Cake/CreamZone"])],
                           done=[ev("Cake/CreamLayer", "FadeSprite", "Fade")])]),
        L.item("Cherry", (2.9, -0.6), "Cherry", (0.3, 0.3),
               comps=[drag("Cake/TopZone", [SH(["Cake/CherryOn", "Sparkle"], ["Cherry/Pic"]), WAIT(0.3)],
                           final=True, tick="Cake/Tick",
                           before=[ev("Sparkle", "TransformUtils", "SetPositionEqualTo", ref("Cake/TopZone"))])]),
        n("Sparkle", (0, 4), "Sparkle", (0.5, 0.5), active=False, comps=[{"type": "TransformUtils"}]),
        L.item("SaltJar", (0.2, 1.6), "SaltJar", (0.5, 0.6),
               comps=[drag("Cake/Body", [SHAKE(0.3, 0.1, obj="Cake")], done=LOSE)]),
    )
    L.click_hint("Hint_OpenOven", "OvenDoor", (-1.8, -1.0))
    L.drag_hint("Hint_SpreadCream", "CreamTube", "Cake/CreamZone", (2.6, 0.8), (1.0, -1.1))
    L.drag_hint("Hint_AddCherry", "Cherry", "Cake/TopZone", (2.9, -0.6), (1.0, -0.7))
    return L


@level(46)
def ice_cream():
    # An ice cream melts in the sun, and the freezer's handle is too hot to touch. Slide the
    # cloud over the sun, open the freezer, put the ice cream in. The warm oven (tempting, it is
    # a box with a door too) melts it: lost.
    L = Level(46, "Stop the ice cream melting")
    L.target_item = "IceCreamCone"
    n = L.node
    L.add(
        n("Sun", (2.2, 2.2), children=[n("Rays", (0, 0), "SunBlazing", (1.2, 1.2)),
                                       n("Zone", (0, 0), col="trigger", colsize=(1.0, 1.0))]),
        L.item("Cloud", (-1.5, 2.2), "CloudFluffy", (1.4, 0.7),
               comps=[drag("Sun/Zone", [SH(["Shade", "FreezerDoor"], ["Sun/Rays", "Sun/Zone", "HotHandle"])],
                           move=1, clamp=(-1.5, 2.2), stay=True)]),
        n("Shade", (0, -1.2), "ShadeOnGround", (6, 1.5), active=False),
        n("Freezer", (-2.0, -1.0), "Freezer", (1.4, 1.8), children=[
            n("Inside", (0, 0), col="trigger", colsize=(1.2, 1.4), active=False),
            n("IceCreamIn", (0, 0), "IceCreamCone", (0.4, 0.8), active=False),
            L.tick((0, 1.2))]),
        n("HotHandle", (-2.0, -1.0), "FreezerDoorHot", (1.4, 1.8), col="solid",
          comps=[tap([SHAKE(0.3, 0.05)])]),
        n("FreezerDoor", (-2.0, -1.0), "FreezerDoor", (1.4, 1.8), col="solid", active=False,
          comps=[tap([ROT(100, 0.3), SH(["Freezer/Inside"])])]),
        L.item("IceCream", (1.0, -1.6), "IceCreamCone", (0.4, 0.8),
               comps=[drag("Freezer/Inside", [SH(["Freezer/IceCreamIn"], ["IceCream/Pic"]), WAIT(0.3)],
                           final=True, tick="Freezer/Tick", before=[sound("Sfx/Collect")])]),
        n("Oven", (2.6, -1.4), "OvenWarm", (1.2, 1.2), col="trigger",
          comps=[trig("IceCream", [FADE(1, 0, 0.5, ["IceCream/Pic"])], done=LOSE)]),
    )
    L.drag_hint("Hint_CloudOverSun", "Cloud", "Sun/Zone", (-1.5, 2.2), (2.2, 2.2))
    L.click_hint("Hint_OpenFreezer", "FreezerDoor", (-2.0, -1.0))
    L.drag_hint("Hint_StoreIceCream", "IceCream", "Freezer/Inside", (1.0, -1.6), (-2.0, -1.0))
    return L


@level(47)
def busy_road():
    # Cars race along the road. Press the crossing button: the car stops and the light turns
    # green, then walk the boy across. Walking straight across loses.
    L = Level(47, "Cross the busy road")
    L.target_item = "TrafficLightGreen"
    n = L.node
    L.add(
        n("RoadStripes", (0, 0), "RoadZebraCrossing", (8, 1.2)),
        n("Road", (0, 0), col="trigger", colsize=(8, 1.0),
          comps=[trig("Kid", [SHAKE(0.3, 0.2, obj="Car")], done=LOSE)]),
        n("Car", (-4.5, 0.1), "CarRed", (1.4, 0.7)),
        n("CarPath", (0, 0.1), comps=[mover("Car", (-4.5, 0), (4.5, 0), 3.0, 0.3, kind=1)]),
        n("CarStop", (-3.2, 0.1)),
        n("Lights", (-2.6, 1.6), children=[n("Red", (0, 0), "TrafficLightRed", (0.4, 1.0)),
                                          n("Green", (0, 0), "TrafficLightGreen", (0.4, 1.0), active=False)]),
        n("Button", (-2.5, -1.2), "CrossingButton", (0.4, 0.4), col="solid",
          comps=[tap([MOVE(["CarStop"], 0.4, obj="Car"), WAIT(0.5, done=[sound("Sfx/Button")]),
                      SH(["Lights/Green"], ["Lights/Red", "Road"])],
                     before=[ev("CarPath", "MoveObjBetween2Point", "PauseMovementCoroutine")])]),
        L.item("Kid", (-1.0, -2.0), "BoyWalking", (0.5, 1.0),
               comps=[drag("OtherSide", [SH(["OtherSide/KidSafe"], ["Kid/Pic"]), WAIT(0.3)], final=True,
                           tick="OtherSide/Tick")]),
        n("OtherSide", (-1.0, 2.0), col="trigger", colsize=(1.2, 0.8),
          children=[n("KidSafe", (0, 0), "BoyWaving", (0.5, 1.0), active=False), L.tick((0.6, 0.4))]),
    )
    L.click_hint("Hint_PressButton", "Button", (-2.5, -1.2))
    L.drag_hint("Hint_Cross", "Kid", "OtherSide", (-1.0, -2.0), (-1.0, 2.0))
    return L


@level(48)
def honey_bees():
    # Bees guard the hive. Strike a match to light the smoker, hold the smoke at the hive till
    # the bees doze, then take the honey. Reaching for the honey first gets you stung: lost.
    L = Level(48, "Get the honey from the bees")
    L.target_item = "HoneyJar"
    n = L.node
    L.add(
        n("Hive", (1.5, 1.0), "Beehive", (1.2, 1.4), children=[
            n("Awake", (0, 0), col="trigger", colsize=(1.2, 1.4),
              comps=[trig("Jar", [SHAKE(0.4, 0.2, obj="Bees")], done=LOSE)]),
            n("Calm", (0, 0), col="trigger", colsize=(1.2, 1.4), active=False),
            n("SmokeZone", (0, -0.2), col="trigger", colsize=(1.4, 1.4),
              comps=[hold("Smoker", 1.0, [SH(["Hive/SmokeCloud", "Hive/Calm"], ["Hive/Awake"]),
                                          FADE(0, 1, 0.4, ["Hive/SmokeCloud"]),
                                          MOVE(["BeeRest"], 0.6, obj="Bees")],
                          before=[ev("BeePath", "MoveObjBetween2Point", "PauseMovementCoroutine")])]),
            n("SmokeCloud", (0, 0.4), "SmokePuff", (1.2, 0.8), active=False),
            n("HoneyJarFull", (0.9, -0.8), "HoneyJar", (0.5, 0.6), active=False),
            L.tick((0, 1.0))]),
        n("Bees", (1.5, 2.0), "BeeSwarm", (1.0, 0.6)),
        n("BeePath", (1.5, 2.0), comps=[mover("Bees", (-0.6, 0), (0.6, 0.2), 1.2, 0.2, flip=0)]),
        n("BeeRest", (2.6, 2.4)),
        n("Matchbox", (-2.4, -2.0), "Matchbox", (0.6, 0.4), col="solid",
          comps=[tap([SH(["Smoker"])], before=[sound("Sfx/SelectItem")])]),
        L.item("Smoker", (-1.3, -1.6), "BeeSmoker", (0.5, 0.7), active=False, comps=[drag(ignore=True)]),
        L.item("Jar", (2.8, -1.8), "HoneyJarEmpty", (0.5, 0.6),
               comps=[drag("Hive/Calm", [SH(["Hive/HoneyJarFull"], ["Jar/Pic"]), WAIT(0.3)], final=True,
                           tick="Hive/Tick")]),
    )
    L.click_hint("Hint_StrikeMatch", "Matchbox", (-2.4, -2.0))
    L.drag_hint("Hint_SmokeHive", "Smoker", "Hive/SmokeZone", (-1.3, -1.6), (1.5, 0.6), hold=1.2)
    L.drag_hint("Hint_TakeHoney", "Jar", "Hive/Calm", (2.8, -1.8), (1.6, 1.0))
    return L


@level(49)
def robot_dance():
    # A robot stands still. Put in the battery, set its two dials to the code on the note (3 and
    # 1: one up, one down), then press play. Kicking the robot only rattles it.
    L = Level(49, "Make the robot dance")
    L.target_item = "RobotStanding"
    n = L.node
    digits = ["Digit_%d" % d for d in range(6)]
    for d in digits:
        L.sprites[d] = (0.4, 0.4)

    def dial(name, x, number, answer, method):
        return n(name, (x, 0), digits[number], (0.4, 0.4), col="solid",
                 comps=[tap([WAIT(0.1)], done=[ev("Robot/Panel/" + name, "SolveMath", method)]),
                        {"type": "SolveMath", "answer": answer, "number": number,
                         "_renderer": ref("Robot/Panel/" + name, "SpriteRenderer"), "numbers": digits}])
    L.add(
        n("Note", (-2.0, 1.0), "NoteCodeThreeOne", (0.8, 0.6)),
        n("Robot", (1.5, -0.3), children=[
            n("Body", (0, 0), "RobotStanding", (1.4, 2.0), col="solid", colsize=(1.4, 0.6),
              comps=[tap([SHAKE(0.3, 0.1)])]),
            n("Slot", (0, -0.6), col="trigger", colsize=(0.6, 0.4)),
            n("BatteryIn", (0, -0.6), "Battery", (0.5, 0.3), active=False),
            n("Panel", (0, 0.6), active=False,
              comps=[{"type": "SolveMathManager", "maths": [ref("Robot/Panel/DialA"), ref("Robot/Panel/DialB")],
                      "allMathSolved": [ev("Robot/PlayButton", None, "SetActive", True), sound("Sfx/UnlockItem")]}],
              children=[dial("DialA", -0.3, 2, 3, "Up"), dial("DialB", 0.3, 2, 1, "Down")]),
            n("PlayButton", (0, 1.3), "PlayButton", (0.4, 0.4), col="solid", active=False,
              comps=[tap([ROT(20, 0.2, obj="Robot/Body"), ROT(-20, 0.3, obj="Robot/Body"),
                          SCALE(1.1, 0.2, obj="Robot/Body", start=1), SHAKE(0.4, 0.1, obj="Robot/Body")],
                         final=True, tick="Robot/Tick", before=[sound("Sfx/Collect")])]),
            L.tick((1.0, 1.2))]),
        L.item("Battery", (-1.8, -2.0), "Battery", (0.5, 0.3),
               comps=[drag("Robot/Slot", [SH(["Robot/BatteryIn", "Robot/Panel"], ["Battery/Pic", "Robot/Slot"])])]),
    )
    L.drag_hint("Hint_InsertBattery", "Battery", "Robot/Slot", (-1.8, -2.0), (1.5, -0.9))
    L.click_hint("Hint_DialUp", "Robot/Panel/DialA", (1.2, 0.3))
    L.click_hint("Hint_DialDown", "Robot/Panel/DialB", (1.8, 0.3))
    L.click_hint("Hint_Play", "Robot/PlayButton", (1.5, 1.0))
    return L


@level(50)
def treasure_chest():
    # A bottle washes up. Uncork it for the map, dig where the X is (digging under the palm tree
    # only finds a crab), then set the chest's lock to the map's code, 1 and 2.
    L = Level(50, "Find the treasure chest")
    L.target_item = "TreasureChestOpen"
    n = L.node
    digits = ["Digit_%d" % d for d in range(4)]
    for d in digits:
        L.sprites[d] = (0.4, 0.4)

    def dial(name, x, number, answer, method):
        return n(name, (x, 0.1), digits[number], (0.4, 0.4), col="solid",
                 comps=[tap([WAIT(0.1)], done=[ev("Chest/" + name, "SolveMath", method)]),
                        {"type": "SolveMath", "answer": answer, "number": number,
                         "_renderer": ref("Chest/" + name, "SpriteRenderer"), "numbers": digits}])
    L.add(
        n("Bottle", (2.6, -2.2), "BottleWithMap", (0.7, 0.4), col="solid",
          comps=[tap([SH(["Map", "DigSpot"], ["Bottle/Cork"])], before=[sound("Sfx/SelectItem")])],
          children=[n("Cork", (0.4, 0), "Cork", (0.15, 0.15))]),
        n("Map", (-1.5, 1.8), "TreasureMapOneTwo", (1.4, 1.0), active=False),
        n("SandMound", (0.8, -1.4), "SandMound", (1.0, 0.5)),
        n("DigSpot", (0.8, -1.4), col="trigger", colsize=(1.0, 0.8), active=False,
          comps=[hold("Shovel", 1.0, [SH(["Chest"], ["SandMound"]), SHAKE(0.3, 0.05, obj="Chest")],
                      before=[sound("Sfx/Drag")])]),
        n("Palm", (2.6, 0.8), "PalmTree", (1.2, 2.0)),
        n("PalmDig", (2.6, -0.3), col="trigger", colsize=(1.0, 0.6),
          comps=[hold("Shovel", 1.0, [SH(["Crab"]), SHAKE(0.3, 0.1, obj="Crab")])]),
        n("Crab", (2.9, -0.3), "Crab", (0.5, 0.3), active=False),
        L.item("Shovel", (-2.0, -0.5), "Shovel", (0.4, 0.9), comps=[drag(ignore=True)]),
        n("Chest", (0.8, -1.3), active=False,
          comps=[doact([SH(["Chest/Open", "Chest/Gold"], ["Chest/Closed"]), SHAKE(0.3, 0.05)],
                       ignore=True, final=True, tick="Chest/Tick")],
          children=[n("Closed", (0, 0), "TreasureChestClosed", (1.2, 0.8)),
                    n("Open", (0, 0), "TreasureChestOpen", (1.2, 0.8), active=False),
                    n("Gold", (0, 0.5), "GoldCoins", (0.8, 0.4), active=False),
                    dial("Dial1", -0.25, 0, 1, "Up"), dial("Dial2", 0.25, 3, 2, "Down"),
                    n("Lock", (0, 0), comps=[{"type": "SolveMathManager",
                                              "maths": [ref("Chest/Dial1"), ref("Chest/Dial2")],
                                              "allMathSolved": [ev("Chest", "DoActions", "DoListActions")]}]),
                    L.tick((0.8, 0.6))]),
    )
    L.click_hint("Hint_Uncork", "Bottle", (2.6, -2.2))
    L.drag_hint("Hint_Dig", "Shovel", "DigSpot", (-2.0, -0.5), (0.8, -1.3), hold=1.2)
    L.click_hint("Hint_Dial1", "Chest/Dial1", (0.55, -1.2))
    L.click_hint("Hint_Dial2", "Chest/Dial2", (1.05, -1.2))
    return L


@level(51)
def baby_sleep():
    # The baby will not sleep. Dim the lamp, bring the teddy to the crib (brushing the mobile on
    # the way makes the girl yawn), then wind the music box. The toy trumpet (tempting: babies
    # like it) wakes the baby for good: lost.
    L = Level(51, "Put the baby to sleep")
    L.target_item = "BabyAsleep"
    n = L.node
    L.add(
        n("Lamp", (-1.6, 0.6), "LampBright", (0.6, 1.0), col="solid",
          comps=[tap([FADE(1, 0.3, 0.5, ["Lamp/Glow"]), SH(["Crib/Spot"])], before=[sound("Sfx/Button")])],
          children=[n("Glow", (0, 0.3), "LampGlow", (1.2, 1.2))]),
        n("Crib", (1.6, -1.3), "Crib", (1.8, 1.2), children=[
            n("BabyAwake", (0, 0.1), "BabyCrying", (0.8, 0.5)),
            n("BabyAsleep", (0, 0.1), "BabyAsleep", (0.8, 0.5), active=False),
            n("Spot", (0, 0), col="trigger", colsize=(1.6, 1.0), active=False),
            n("TeddyIn", (0.5, 0.1), "Teddy", (0.4, 0.5), active=False),
            L.tick((0, 1.0))]),
        n("Mobile", (0.2, -1.4), "CribMobile", (0.5, 0.5), col="solid",
          comps=[body(constraints=7),
                 {"type": "AnimationTransitor", "targetObj": ref("Teddy", "DragableObject"), "returnAfter": 1,
                  "changeToAnim": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                    "animName": "idle_2"}],
                  "returntoAnims": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                     "animName": "idle", "loop": True}],
                  "startChanged": [sound("Sfx/SelectItem")]}]),
        L.item("Teddy", (-1.4, -1.4), "Teddy", (0.6, 0.7),
               comps=[body(kind=1), drag("Crib/Spot", [SH(["Crib/TeddyIn", "MusicBox"], ["Teddy/Pic", "Crib/Spot"])])]),
        n("MusicBox", (-0.4, 1.6), "MusicBox", (0.6, 0.5), col="solid", active=False,
          comps=[tap([ROT(90, 0.3, obj="MusicBox/Key"), SH(["Crib/BabyAsleep"], ["Crib/BabyAwake"]), WAIT(0.4)],
                     final=True, tick="Crib/Tick", before=[sound("Sfx/Collect")])],
          children=[n("Key", (0.35, 0), "MusicBoxKey", (0.2, 0.2))]),
        n("Trumpet", (2.8, 1.0), "ToyTrumpet", (0.7, 0.3), col="solid",
          comps=[tap([SHAKE(0.4, 0.15, obj="Crib")], done=LOSE)]),
    )
    L.click_hint("Hint_DimLamp", "Lamp", (-1.6, 0.6))
    L.drag_hint("Hint_TeddyToCrib", "Teddy", "Crib/Spot", (-1.4, -1.4), (1.6, -1.3))
    L.click_hint("Hint_MusicBox", "MusicBox", (-0.4, 1.6))
    return L


@level(52)
def cat_off_table():
    # The cat prowls round the dinner table. Take the catnip from the cupboard, put it in the
    # cat's bed (the cat follows it and dozes off), then tuck the blanket over the cat. Putting
    # the fish on the table brings the cat straight up: lost.
    L = Level(52, "Keep the cat off the table")
    L.target_item = "CatDozing"
    n = L.node
    L.add(
        n("Table", (0.8, 0.2), "DinnerTable", (2.4, 1.0), col="trigger", colsize=(2.4, 0.6)),
        n("TableTop", (0.8, 0.6)),
        n("Cat", (0.0, -0.9), "CatProwling", (0.8, 0.6)),
        n("CatPath", (0.3, -0.9), comps=[mover("Cat", (-0.5, 0), (1.2, 0), 0.9, 0.4, flip=0)]),
        n("Cupboard", (-2.2, -0.2), "Cupboard", (1.0, 1.4), col="solid",
          comps=[tap([SH(["Catnip", "Cupboard/Open"], ["Cupboard/Shut"])])],
          children=[n("Shut", (0, 0), "CupboardShut", (1.0, 1.4)),
                    n("Open", (0, 0), "CupboardOpen", (1.0, 1.4), active=False)]),
        L.item("Catnip", (-2.2, -1.3), "CatnipToy", (0.4, 0.4), active=False,
               comps=[drag("CatBed/Spot", [SH(["CatBed/Catnip"], ["Catnip/Pic", "CatBed/Spot"]),
                                           MOVE(["CatBed"], 0.8, obj="Cat"),
                                           SH(["CatBed/CatDozing", "CatBed/Cover"], ["Cat"])],
                           before=[ev("CatPath", "MoveObjBetween2Point", "PauseMovementCoroutine")])]),
        n("CatBed", (2.4, -2.2), "CatBed", (1.2, 0.5), children=[
            n("Spot", (0, 0), col="trigger", colsize=(1.2, 0.6)),
            n("Catnip", (0.3, 0.1), "CatnipToy", (0.3, 0.3), active=False),
            n("CatDozing", (0, 0.2), "CatDozing", (0.8, 0.5), active=False),
            n("Cover", (0, 0.2), col="trigger", colsize=(0.8, 0.5), active=False),
            n("BlanketOn", (0, 0.2), "BlanketSmall", (0.9, 0.4), active=False),
            L.tick((0, 0.8))]),
        L.item("Blanket", (-0.8, -2.2), "BlanketSmall", (0.9, 0.4),
               comps=[drag("CatBed/Cover", [SH(["CatBed/BlanketOn"], ["Blanket/Pic"]), WAIT(0.3)], final=True,
                           tick="CatBed/Tick")]),
        L.item("Fish", (2.8, 1.8), "FishOnPlate", (0.8, 0.4),
               comps=[drag("Table", [MOVE(["TableTop"], 0.4, obj="Cat"), SHAKE(0.3, 0.1, obj="Table")],
                           done=LOSE,
                           before=[ev("CatPath", "MoveObjBetween2Point", "PauseMovementCoroutine")])]),
    )
    L.click_hint("Hint_OpenCupboard", "Cupboard", (-2.2, -0.2))
    L.drag_hint("Hint_CatnipToBed", "Catnip", "CatBed/Spot", (-2.2, -1.3), (2.4, -2.2))
    L.drag_hint("Hint_TuckIn", "Blanket", "CatBed/Cover", (-0.8, -2.2), (2.4, -2.0))
    return L


@level(53)
def fisherman():
    # The fisherman's hook dangles bare. Bait it with the worm, lower it into the water (the fish
    # swims to it), then reel in. Lowering the bare hook catches an old boot: lost.
    L = Level(53, "Help the fisherman catch a fish")
    L.target_item = "Fish"
    n = L.node
    L.add(
        n("Rod", (-1.6, 1.6), "FishingRod", (1.4, 0.3)),
        n("RodTip", (-1.0, 2.0)),
        n("FishingLine", (0, 0), comps=[{"type": "LineRenderer", "startWidth": 0.03, "endWidth": 0.03},
                                        {"type": "DrawLineRealTime", "Path": [ref("RodTip"), ref("Hook")],
                                         "line": ref("FishingLine", "LineRenderer"), "isSmoothLine": False,
                                         "lineSegmentSize": 0.2}]),
        n("Hook", (-1.0, 1.0), "FishHook", (0.3, 0.4), col="solid",
          comps=[drag("Water", [MOVE(["HookedSpot"], 0.6, obj="Fish"), SH(["Reel"])], move=2,
                      clamp=(-2.0, 1.0), stay=True,
                      before=[ev("FishPath", "MoveObjBetween2Point", "PauseMovementCoroutine")])],
          children=[n("Bait", (0, -0.1), "Worm", (0.3, 0.2), active=False),
                    n("BaitZone", (0, 0), col="trigger", colsize=(0.4, 0.5))]),
        n("Lake", (0.2, -1.6), "LakeWater", (5, 1.6)),
        n("WaterNoBait", (-1.0, -1.4), col="trigger", colsize=(1.6, 0.8),
          comps=[trig("Hook", [SH(["Boot"]), WAIT(0.4)], done=LOSE)]),
        n("Water", (-1.0, -1.4), col="trigger", colsize=(1.6, 0.8), active=False),
        n("Boot", (-1.0, -1.6), "OldBoot", (0.5, 0.5), active=False),
        n("Fish", (0.5, -1.9), "Fish", (0.7, 0.4)),
        n("FishPath", (0.0, -1.9), comps=[mover("Fish", (-0.5, 0), (2.0, 0), 1.0, 0.3, flip=0)]),
        n("HookedSpot", (-1.0, -1.6)),
        n("FishUp", (-1.0, 1.0)),
        L.item("Worm", (-2.6, -0.4), "Worm", (0.4, 0.3),
               comps=[drag("Hook/BaitZone", [SH(["Hook/Bait", "Water"], ["Worm/Pic", "Hook/BaitZone", "WaterNoBait"])])]),
        n("Reel", (-2.3, 1.2), "FishingReel", (0.4, 0.4), col="solid", active=False,
          comps=[tap([MOVE(["FishUp"], 0.6, obj="Hook"), MOVE(["FishUp"], 0.3, obj="Fish")], final=True,
                     tick="Reel/Tick", before=[sound("Sfx/Collect")])],
          children=[L.tick((0, 0.5))]),
    )
    L.drag_hint("Hint_Bait", "Worm", "Hook/BaitZone", (-2.6, -0.4), (-1.0, 1.0))
    L.drag_hint("Hint_LowerHook", "Hook", "Water", (-1.0, 1.0), (-1.0, -1.4))
    L.click_hint("Hint_ReelIn", "Reel", (-2.3, 1.2))
    return L


@level(54)
def wobbly_chair():
    # The chair rocks on a short leg. Fold the paper, wedge it under the short leg, then hammer
    # the loose nail home: the chair stands firm. The saw (tempting: even the legs up) cuts a
    # leg off: lost.
    L = Level(54, "Fix the wobbly chair")
    L.target_item = "PaperWedge"
    n = L.node
    L.add(
        n("ChairPic", (1.0, -1.0), "ChairWobbly", (1.2, 1.6), comps=[body(gravity=1, simulated=False)]),
        n("ChairFall", (1.0, -1.0), "ChairBroken", (1.2, 1.6), active=False,
          comps=[body(gravity=1, simulated=False)]),
        n("Chair", (1.0, -1.0), children=[
            n("ShortLeg", (0.45, -0.8), col="trigger", colsize=(0.4, 0.4)),
            n("Wedge", (0.45, -0.85), "PaperWedge", (0.3, 0.15), active=False),
            n("Leg", (-0.45, -0.6), col="trigger", colsize=(0.3, 0.6)),
            n("NailZone", (0, 0.2), col="trigger", colsize=(0.8, 0.6), active=False,
              comps=[hold("Hammer", 1.0, [SHAKE(0.2, 0.05, obj="ChairPic"), RB("ChairPic", False, reset=True, freeze=True),
                                          WAIT(0.2)], final=True, tick="Chair/NailZone/Tick",
                          before=[sound("Sfx/Collect")])],
              children=[L.tick((0, 0.9))])]),
        n("Paper", (-2.0, -2.0), col="solid", colsize=(0.6, 0.6),
          comps=[tap([SCALE(0.6, 0.2, obj="Paper/Pic", start=1), SH(["FoldedPaper"], ["Paper/Pic"])])],
          children=[n("Pic", (0, 0), "PaperSheet", (0.6, 0.6))]),
        L.item("FoldedPaper", (-2.0, -1.2), "PaperWedge", (0.3, 0.15), active=False,
               comps=[drag("Chair/ShortLeg", [SH(["Chair/Wedge", "Chair/NailZone"], ["FoldedPaper/Pic", "Chair/ShortLeg"])])]),
        L.item("Hammer", (-1.2, 1.2), "Hammer", (0.6, 0.4), comps=[drag(ignore=True)]),
        L.item("Saw", (2.8, 1.4), "Saw", (0.9, 0.3),
               comps=[drag("Chair/Leg", [SH(["ChairFall"], ["ChairPic"]), RB("ChairFall", True), WAIT(0.6)],
                           done=LOSE)]),
    )
    L.click_hint("Hint_FoldPaper", "Paper", (-2.0, -2.0))
    L.drag_hint("Hint_Wedge", "FoldedPaper", "Chair/ShortLeg", (-2.0, -1.2), (1.45, -1.8))
    L.drag_hint("Hint_Hammer", "Hammer", "Chair/NailZone", (-1.2, 1.2), (1.0, -0.8), hold=1.2)
    return L


@level(55)
def kite_fly():
    # The kite will not fly. Tie on its tail, unwind the string from the spool, then hold the
    # kite up in the wind until it catches. Flying it into the tree tears it: lost.
    L = Level(55, "Make the kite fly")
    L.target_item = "Kite"
    n = L.node
    L.add(
        n("Kite", (-1.5, -1.5), col="solid", colsize=(0.8, 0.8),
          comps=[drag(ignore=True, stay=True)],
          children=[n("Pic", (0, 0), "Kite", (0.8, 0.8)),
                    n("TailSpot", (0, -0.4), col="trigger", colsize=(0.4, 0.4)),
                    n("TailOn", (0, -0.6), "KiteTail", (0.2, 0.6), active=False),
                    n("Torn", (0, 0), "KiteTorn", (0.8, 0.8), active=False)]),
        L.item("Tail", (0.4, -2.3), "KiteTail", (0.2, 0.6),
               comps=[drag("Kite/TailSpot", [SH(["Kite/TailOn", "Spool"], ["Tail/Pic", "Kite/TailSpot"])])]),
        n("Spool", (-2.6, -2.2), "StringSpool", (0.4, 0.4), col="solid", active=False,
          comps=[tap([ROT(180, 0.3), SH(["String", "WindZone"])])]),
        n("String", (0, 0), active=False,
          comps=[{"type": "LineRenderer", "startWidth": 0.02, "endWidth": 0.02},
                 {"type": "DrawLineRealTime", "Path": [ref("Spool"), ref("Kite")],
                  "line": ref("String", "LineRenderer"), "isSmoothLine": True, "lineSegmentSize": 0.2}]),
        n("WindZone", (-0.5, 2.0), col="trigger", colsize=(1.6, 1.2), active=False,
          comps=[hold("Kite", 1.0, [SH(["KiteDrift", "Gust"]), WAIT(0.3)], final=True, tick="WindZone/Tick",
                      before=[sound("Sfx/Collect")])],
          children=[L.tick((0.9, 0.5))]),
        n("Gust", (-0.5, 2.3), "WindGust", (1.2, 0.4), active=False),
        n("KiteDrift", (-0.5, 2.0), active=False,
          comps=[mover("Kite", (-0.3, 0), (0.3, 0.2), 0.5, 0.2)]),
        n("Tree", (2.6, 1.4), "TreeLeafy", (1.4, 2.0), col="trigger", colsize=(1.2, 1.6),
          comps=[trig("Kite", [SH(["Kite/Torn"], ["Kite/Pic"]), SHAKE(0.3, 0.1, obj="Tree")], done=LOSE)]),
    )
    L.drag_hint("Hint_TieTail", "Tail", "Kite/TailSpot", (0.4, -2.3), (-1.5, -1.9))
    L.click_hint("Hint_Unwind", "Spool", (-2.6, -2.2))
    L.drag_hint("Hint_FlyKite", "Kite", "WindZone", (-1.5, -1.5), (-0.5, 2.0), hold=1.2)
    return L


if __name__ == "__main__":
    run()
