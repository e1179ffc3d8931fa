#!/usr/bin/env python3
"""Levels 20 to 30, and level 6. Run `python3 tools/levels_20_30.py [N ...]` to rewrite their
templates.

Each function is one riddle: its story, its steps in order, the tempting wrong move and, where
there is one, the wrong move that loses the level.
"""

from levelkit import (FADE, LOSE, MOVE, RB, ROT, SCALE, SH, SHAKE, WAIT, Level, body, count,
                      doact, drag, ev, hold, level, mover, ref, run, sound, tap, trig)


class Scene(Level):
    # A level whose character stands where its story needs it.
    def __init__(self, number, caption, character=(-3, 1.5)):
        super().__init__(number, caption)
        self.character = character

    def write(self, character_pos=None):
        return super().write(character_pos or self.character)


def string_line(name, ends, width=0.03, smooth=False):
    # A string drawn live between moving points (a balloon's string, a lead).
    return {"name": name, "transform": {"localPosition": [0, 0, 0]},
            "components": [{"type": "LineRenderer", "startWidth": width, "endWidth": width},
                           {"type": "DrawLineRealTime", "Path": [ref(e) for e in ends],
                            "line": ref(name, "LineRenderer"), "isSmoothLine": smooth,
                            "lineSegmentSize": 0.2}]}


@level(6)
def runaway_balloon():
    # The breeze from the open window carries the balloon to and fro under the ceiling, its
    # string out of reach. Shut the window: the balloon stops and sinks until its string hangs
    # low; then hook the string with the umbrella's crook and it comes back to the girl's hand.
    # The crook tried while the balloon drifts catches nothing; the dart (tempting: it reaches)
    # pops the balloon: lost.
    L = Scene(6, "Catch the runaway balloon", (-2.4, 0.8))
    L.target_item = "BalloonRed"
    n = L.node
    L.add(
        n("Window", (2.6, 1.6), col="solid", colsize=(2.0, 1.4),
          comps=[tap([SH(["Window/Shut"], ["Window/Open", "Breeze"]),
                      MOVE(["LowSpot"], 1.0, obj="Balloon"), SH(["CatchZone"])],
                     before=[ev("BalloonDrift", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                             sound("Sfx/Button")])],
          children=[n("Open", (0, 0), "WindowOpen", (2.0, 1.4)),
                    n("Shut", (0, 0), "WindowShut", (2.0, 1.4), active=False)]),
        n("Breeze", (1.3, 1.6), "BreezeLines", (0.8, 0.4)),
        n("Balloon", (0.4, 2.2), children=[
            n("Pic", (0, 0), "BalloonRed", (0.7, 0.9)),
            n("Pop", (0, 0), col="trigger", colsize=(0.8, 1.0)),
            n("Knot", (0, -0.55)),
            n("StringEnd", (0, -1.7))]),
        n("BalloonDrift", (0.4, 2.2),
          comps=[mover("Balloon", (-1.0, 0), (1.0, 0.2), 0.8, 0.3)]),
        string_line("BalloonString", ["Balloon/Knot", "Balloon/StringEnd"]),
        n("LowSpot", (0.3, 0.5)),
        n("CatchZone", (0.3, -1.2), col="trigger", colsize=(0.8, 0.8), active=False),
        n("HandSpot", (-1.9, 2.3)),
        n("Burst", (0.4, 2.2), "BalloonBurst", (1.0, 1.0), active=False),
        L.tick((0.3, -0.4)),
        L.item("Umbrella", (-1.6, -2.2), "UmbrellaCrook", (0.3, 1.2),
               comps=[drag("CatchZone", [SH([], ["CatchZone", "Umbrella/Pic"]),
                                         MOVE(["HandSpot"], 0.6, obj="Balloon"), WAIT(0.2)],
                           final=True, tick="Tick", before=[sound("Sfx/Collect")])]),
        L.item("Dart", (2.6, -2.2), "Dart", (0.6, 0.2),
               comps=[drag("Balloon/Pop", [SH(["Burst"], ["Balloon", "BalloonString", "Dart/Pic"]),
                                           WAIT(0.4)],
                           before=[ev("BalloonDrift", "MoveObjBetween2Point", "PauseMovementCoroutine")],
                           done=LOSE)]),
    )
    L.click_hint("Hint_ShutWindow", "Window", (2.6, 1.6))
    L.drag_hint("Hint_HookString", "Umbrella", "CatchZone", (-1.6, -2.2), (0.3, -1.6))
    return L


@level(20)
def thirsty_flower():
    # The flower droops in its dry pot. Stand the watering can in the sink, turn the tap on to
    # fill it, then hold the full can over the pot until the soil has drunk. Turning the tap with
    # no can under it just splashes the sink; the steaming kettle (tempting: it is full of water
    # already) scalds the flower: lost.
    L = Scene(20, "Water the thirsty flower", (-2.8, 2.0))
    L.target_item = "FlowerBloom"
    n = L.node
    L.add(
        n("Sink", (-1.4, 0.6), "KitchenSink", (2.6, 1.2), children=[
            n("Spot", (0, 0.1), col="trigger", colsize=(1.2, 0.6)),
            n("CanIn", (0, 0.2), "WateringCan", (0.9, 0.6), active=False),
            n("Splash", (0, 0.3), "WaterSplash", (0.8, 0.6), active=False),
            n("Stream", (0, 0.7), "TapStream", (0.2, 0.6), active=False,
              comps=[{"type": "FadeSprite", "sprite": ref("Sink/Stream", "SpriteRenderer"),
                      "from": 0, "to": 1, "duration": 0.3}])]),
        n("TapDry", (-1.4, 1.4), "TapHandle", (0.5, 0.3), col="solid",
          comps=[tap([ROT(90, 0.2), SH(["Sink/Splash"]), WAIT(0.4), SH([], ["Sink/Splash"]),
                      ROT(0, 0.2)], ignore=True)]),
        n("TapReady", (-1.4, 1.4), "TapHandle", (0.5, 0.3), col="solid", active=False,
          comps=[tap([ROT(90, 0.2), SH(["Sink/Stream"]), WAIT(0.5),
                      SH(["CanFull", "Pot/Soil"], ["Sink/CanIn", "Sink/Stream"]), ROT(0, 0.2)],
                     before=[ev("Sink/Stream", "FadeSprite", "Fade"), sound("Sfx/Button")])]),
        L.item("Can", (-2.4, -1.8), "WateringCan", (0.9, 0.6),
               comps=[drag("Sink/Spot", [SH(["Sink/CanIn", "TapReady"], ["Can/Pic", "Sink/Spot", "TapDry"])],
                           done=[sound("Sfx/SelectItem")])]),
        L.item("CanFull", (-1.4, 0.8), "WateringCanFull", (0.8, 0.6), active=False,
               comps=[drag(ignore=True)]),
        n("Pot", (1.6, -1.8), "FlowerPot", (1.0, 0.8), children=[
            n("Scald", (0, 0.4), col="trigger", colsize=(1.0, 1.2)),
            n("Steam", (0, 0.9), "Steam", (1.0, 0.8), active=False),
            n("Soil", (0, 0.6), col="trigger", colsize=(1.2, 1.4), active=False,
              comps=[hold("CanFull", 1.0,
                          [SH(["Pot/Drops"]), WAIT(0.3), ROT(0, 0.5, obj="Pot/Flower"),
                           SH(["Pot/Flower/Bloom"], ["Pot/Flower/Wilted", "Pot/Drops"]), WAIT(0.2)],
                          final=True, tick="Pot/Tick", before=[sound("Sfx/Collect")])]),
            n("Drops", (0, 0.7), "WaterDrops", (0.6, 0.4), active=False),
            n("Flower", (0, 0.4), rot=-50, children=[
                n("Wilted", (0, 0.6), "FlowerWilted", (0.6, 1.2)),
                n("Bloom", (0, 0.6), "FlowerBloom", (0.6, 1.2), active=False)]),
            L.tick((0, 1.8))]),
        L.item("Kettle", (2.6, 0.6), "KettleSteaming", (0.8, 0.7),
               comps=[drag("Pot/Scald", [SH(["Pot/Steam"], ["Kettle/Pic"]), ROT(-80, 0.4, obj="Pot/Flower"),
                                         WAIT(0.3)], done=LOSE)]),
    )
    L.drag_hint("Hint_CanInSink", "Can", "Sink/Spot", (-2.4, -1.8), (-1.4, 0.7))
    L.click_hint("Hint_TurnTap", "TapReady", (-1.4, 1.4))
    L.drag_hint("Hint_WaterPot", "CanFull", "Pot/Soil", (-1.4, 0.8), (1.4, -1.0), hold=1.2)
    return L


@level(21)
def ball_back():
    # The ball has dropped to the bottom of a deep pipe, out of reach. Fill the bucket at the tap
    # and pour it in: the ball floats halfway up; fill and pour again and it bobs out at the top,
    # where the boy can take it. Poking the stick down the pipe (tempting: it is long enough)
    # wedges the ball for good: lost. The magnet does nothing to a rubber ball.
    L = Scene(21, "Get the ball back", (-2.6, 0.9))
    L.target_item = "Ball"
    n = L.node
    L.add(
        n("Pipe", (1.4, -0.9), "PipeDeep", (0.8, 2.8), children=[
            n("Water1", (0, -0.8), "PipeWaterLow", (0.7, 1.2), active=False),
            n("Water2", (0, -0.1), "PipeWaterHigh", (0.7, 2.6), active=False),
            n("Jammed", (0, -1.2), "StickJammed", (0.2, 2.4), active=False),
            n("Mouth", (0, 1.5), col="trigger", colsize=(0.9, 0.6), active=False),
            n("Top", (0, 1.2), col="trigger", colsize=(0.6, 0.4))]),
        n("BallInPipe", (1.4, -2.0), "Ball", (0.5, 0.5)),
        n("BallMid", (1.4, -1.0)),
        n("BallTop", (1.4, 0.8)),
        n("BallStuck", (1.4, -2.2)),
        n("Tap", (-1.4, 0.7), "GardenTap", (0.5, 0.5), col="solid",
          comps=[tap([ROT(90, 0.2), SH(["Bucket/Water", "Pipe/Mouth"]), WAIT(0.3), ROT(0, 0.2)],
                     before=[sound("Sfx/Button")])]),
        L.item("Bucket", (-1.4, -0.4), "BucketEmpty", (0.8, 0.8),
               children=[n("Water", (0, 0.2), "BucketWater", (0.7, 0.3), active=False)],
               comps=[drag("Pipe/Mouth", [SH([], ["Bucket/Water", "Pipe/Mouth"]), WAIT(0.3)],
                           done=[ev("PourOnce", "MergeObjManager", "Merge"),
                                 ev("PourTwice", "MergeObjManager", "Merge"), sound("Sfx/Drag")])]),
        n("PourOnce", (0, 0),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 1,
                  "mergeCompleted": [ev("PourOnce", "DoActions", "DoListActions")]},
                 doact([SH(["Pipe/Water1"]), MOVE(["BallMid"], 0.5, obj="BallInPipe")], ignore=True)]),
        n("PourTwice", (0, 0),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 2,
                  "mergeCompleted": [ev("PourTwice", "DoActions", "DoListActions")]},
                 doact([SH(["Pipe/Water2"], ["Pipe/Water1"]), MOVE(["BallTop"], 0.6, obj="BallInPipe"),
                        SH(["Ball"], ["BallInPipe"])], ignore=True)]),
        L.item("Ball", (1.4, 0.8), "Ball", (0.5, 0.5), active=False,
               comps=[drag("Boy/Hands", [SH(["Boy/BallHeld"], ["Ball/Pic", "Boy/Hands"]), WAIT(0.3)],
                           final=True, tick="Tick", before=[sound("Sfx/Collect")])]),
        n("Boy", (-2.6, 0.9), children=[n("Hands", (0, 0), col="trigger", colsize=(1.0, 1.2)),
                                        n("BallHeld", (0.4, -0.2), "Ball", (0.5, 0.5), active=False)]),
        L.tick((-2.6, 2.4)),
        L.item("Stick", (2.8, -2.2), "LongStick", (1.6, 0.2),
               comps=[drag("Pipe/Top", [SH(["Pipe/Jammed"], ["Stick/Pic"]),
                                        MOVE(["BallStuck"], 0.3, obj="BallInPipe"),
                                        SHAKE(0.3, 0.1, obj="Pipe"), WAIT(0.3)], done=LOSE)]),
        L.item("Magnet", (-0.2, -2.4), "Magnet", (0.5, 0.5),
               comps=[drag("Pipe/Top", [SHAKE(0.3, 0.05, obj="Magnet/Pic")], ignore=True)]),
    )
    for k in (1, 2):
        L.click_hint("Hint_Fill%d" % k, "Tap", (-1.4, 0.7))
        L.drag_hint("Hint_Pour%d" % k, "Bucket", "Pipe/Mouth", (-1.4, -0.4), (1.4, 0.6))
    L.drag_hint("Hint_TakeBall", "Ball", "Boy/Hands", (1.4, 0.8), (-2.6, 0.9))
    return L


@level(22)
def leaking_pipe():
    # Water drips from a joint under the sink and the puddle grows. Open the cupboard, shut the
    # stopcock (the drips stop), bind the dry joint with tape, then turn the water back on: no
    # more leak. Tape on the wet joint slides off; the hammer (tempting: bang it tight) bursts
    # the pipe: lost.
    L = Scene(22, "Stop the leaking pipe", (-2.6, 1.2))
    L.target_item = "TapeRoll"
    n = L.node
    L.add(
        n("SinkTop", (0.8, 0.2), "SinkCounter", (2.4, 0.4)),
        n("Under", (0.8, -1.3), active=False, children=[
            n("PipePic", (0, 0.2), "PipeUnderSink", (0.4, 1.6)),
            n("Taped", (0, 0), "TapeOnJoint", (0.5, 0.3), active=False),
            n("WetJoint", (0, 0), col="trigger", colsize=(0.6, 0.5),
              comps=[trig("Tape", [SHAKE(0.3, 0.05, obj="Tape/Pic")], ignore=True)]),
            n("Joint", (0, 0), col="trigger", colsize=(0.6, 0.5), active=False),
            n("Hit", (0, 0.6), col="trigger", colsize=(0.5, 0.5)),
            n("Burst", (0, 0.6), "PipeBurstSpray", (1.2, 0.8), active=False)]),
        n("Drip", (0.8, -1.45), comps=[mover("Drop", (0, 0), (0, -0.9), 1.5, 0.2, kind=1)]),
        n("Drop", (0.8, -1.45), "WaterDrop", (0.15, 0.2)),
        n("Puddle", (0.8, -2.5), "Puddle", (1.4, 0.3)),
        n("Valve", (1.9, -1.0), active=False,
          comps=[tap([ROT(-90, 0.3, obj="Valve/Grip"),
                      SH(["Under/Joint"], ["Under/WetJoint", "Drop"])],
                     before=[ev("Drip", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                             sound("Sfx/Button")])],
          children=[n("Grip", (0, 0), "StopcockWheel", (0.5, 0.5), col="solid")]),
        n("ValveBack", (1.9, -1.0), active=False,
          comps=[tap([ROT(0, 0.3, obj="ValveBack/Grip"), FADE(1, 0, 0.5, ["Puddle"]), WAIT(0.2)],
                     final=True, tick="Tick", before=[sound("Sfx/Collect")])],
          children=[n("Grip", (0, 0), "StopcockWheel", (0.5, 0.5), col="solid", rot=-90)]),
        n("Cupboard", (0.8, -1.3),
          comps=[tap([SH(["Cupboard/Open", "Under", "Valve"], ["Cupboard/Door"])], done=[sound("Sfx/SelectItem")])],
          children=[n("Door", (0, 0), "CupboardDoors", (2.4, 1.8), col="solid"),
                    n("Open", (-1.5, 0), "CupboardDoorOpen", (0.6, 1.8), active=False)]),
        L.tick((0.8, 0.8)),
        L.item("Tape", (-2.0, -2.2), "TapeRoll", (0.5, 0.5),
               comps=[drag("Under/Joint", [SH(["Under/Taped", "ValveBack"], ["Tape/Pic", "Under/Joint", "Valve"])],
                           done=[sound("Sfx/Collect")])]),
        L.item("Hammer", (2.8, 1.4), "Hammer", (0.6, 0.4),
               comps=[drag("Under/Hit", [SH(["Under/Burst"]), SHAKE(0.4, 0.15, obj="Under"), WAIT(0.3)],
                           done=LOSE)]),
    )
    L.click_hint("Hint_OpenCupboard", "Cupboard", (0.2, -1.3))
    L.click_hint("Hint_ShutValve", "Valve", (1.9, -1.0))
    L.drag_hint("Hint_TapeJoint", "Tape", "Under/Joint", (-2.0, -2.2), (0.8, -1.3))
    L.click_hint("Hint_WaterOn", "ValveBack", (1.9, -1.0))
    return L


@level(23)
def snowman_smile():
    # The snowman frowns: his twig mouth is frozen upside down. Pour cocoa from the flask, hold
    # the warm mug by his mouth until the ice melts, then turn the twig round: a smile. The
    # carrot nose (tempting: every snowman has one) fits but changes nothing; tapping the frozen
    # twig only wobbles him; the hairdryer (tempting: it thaws faster) melts him: lost.
    L = Scene(23, "Make the snowman smile", (-2.6, 0.6))
    L.target_item = "SnowmanHead"
    n = L.node
    L.add(
        n("Snowman", (1.4, -1.2), children=[
            n("Look", (0, 0), children=[
                n("Body", (0, 0), "SnowmanBody", (1.6, 1.6)),
                n("Head", (0, 1.3), "SnowmanHead", (1.0, 1.0)),
                n("Ice", (0, 1.05), "IceOnTwig", (0.7, 0.3)),
                n("Nose", (0, 1.35), "CarrotNose", (0.4, 0.15), active=False),
                n("Cheeks", (0, 1.2), "RosyCheeks", (0.8, 0.2), active=False)]),
            n("Puddle", (0, -0.7), "SnowPuddle", (2.0, 0.4), active=False),
            n("MeltZone", (0, 0.5), col="trigger", colsize=(1.6, 2.6)),
            n("NoseSpot", (0, 1.35), col="trigger", colsize=(0.4, 0.3)),
            n("ThawZone", (0, 1.05), col="trigger", colsize=(1.0, 0.8),
              comps=[hold("Mug", 1.0, [FADE(1, 0, 0.5, ["Snowman/Look/Ice"]),
                                       SH(["TwigLoose"], ["TwigFrozen"])],
                          before=[sound("Sfx/Collect")])]),
            L.tick((0, 2.2))]),
        n("TwigFrozen", (1.4, -0.15), "TwigFrown", (0.6, 0.2), col="solid",
          comps=[tap([SHAKE(0.3, 0.05, obj="Snowman/Look")], ignore=True)]),
        n("TwigLoose", (1.4, -0.15), "TwigFrown", (0.6, 0.2), col="solid", active=False,
          comps=[tap([ROT(180, 0.5), SH(["Snowman/Look/Cheeks"]), WAIT(0.3)], final=True,
                     tick="Snowman/Tick", before=[sound("Sfx/Collect")])]),
        n("Flask", (-1.6, -2.2), "CocoaFlask", (0.4, 0.8), col="solid",
          comps=[tap([ROT(-40, 0.2), SH(["Mug"]), ROT(0, 0.2)], before=[sound("Sfx/SelectItem")])]),
        L.item("Mug", (-0.8, -2.3), "CocoaMug", (0.5, 0.5), active=False, comps=[drag(ignore=True)]),
        L.item("Carrot", (-0.4, 1.8), "CarrotNose", (0.4, 0.15),
               comps=[drag("Snowman/NoseSpot", [SH(["Snowman/Look/Nose"], ["Carrot/Pic", "Snowman/NoseSpot"])],
                           ignore=True)]),
        L.item("Hairdryer", (2.9, 1.6), "Hairdryer", (0.8, 0.6),
               comps=[drag("Snowman/MeltZone", [SCALE(0.6, 0.6, obj="Snowman/Look", start=1),
                                                SH(["Snowman/Puddle"]), WAIT(0.3)], done=LOSE)]),
    )
    L.click_hint("Hint_PourCocoa", "Flask", (-1.6, -2.2))
    L.drag_hint("Hint_ThawMouth", "Mug", "Snowman/ThawZone", (-0.8, -2.3), (1.4, -0.3), hold=1.2)
    L.click_hint("Hint_TurnTwig", "TwigLoose", (1.4, -0.15))
    return L


@level(24)
def hide_from_rain():
    # Rain pours from a dark cloud and the girl is getting soaked. Take the folded umbrella out
    # of the satchel, push its runner up to spring it open, then hold it over her head. The
    # newspaper over her head (tempting) just turns to mush; running under the tree (tempting:
    # it looks dry) in a thunderstorm gets her struck: lost.
    L = Scene(24, "Hide from the rain", (-1.4, -0.6))
    L.target_item = "UmbrellaCanopy"
    L.poor = [0, 0.3, 0]
    n = L.node
    rain = []
    for k, x in enumerate((-1.9, -0.9, 0.3, 1.5, 2.6)):
        rain.append(n("Drop%d" % k, (x, 2.0), "RainDrop", (0.1, 0.3)))
        rain.append(n("Fall%d" % k, (x, 2.0),
                      comps=[mover("RainFall/Drop%d" % k, (0, 0), (0, -4.4), 4.0, 0.0, kind=1,
                                   delay=0.2 * k)]))
    L.add(
        n("Cloud", (0.4, 2.5), "StormCloud", (5.0, 0.8)),
        n("RainFall", (0, 0), children=rain),
        n("WetHair", (-1.4, 0.9), "WetHairDrips", (0.8, 0.4)),
        n("HeadSpot", (-1.4, 1.0), col="trigger", colsize=(1.2, 0.8)),
        n("Shelter", (-1.4, 1.6), "UmbrellaOverHead", (1.8, 0.8), active=False),
        n("Soggy", (-1.4, 1.2), "NewspaperSoggy", (1.0, 0.3), active=False),
        L.tick((-0.2, 1.6)),
        n("Tree", (0.6, 0.2), "TreeOak", (1.6, 2.4), col="solid",
          comps=[tap([MOVE(["TreeSpot"], 0.6, obj="Character"), SH(["Bolt"]), SHAKE(0.3, 0.1, obj="Tree"),
                      WAIT(0.3)], done=LOSE)]),
        n("TreeSpot", (0.2, -0.6)),
        n("Bolt", (0.6, 1.6), "LightningBolt", (0.6, 1.4), active=False),
        n("Satchel", (1.2, -2.2), col="solid", colsize=(0.8, 0.6),
          comps=[tap([SH(["Satchel/Open", "Folded"], ["Satchel/Shut"])], done=[sound("Sfx/SelectItem")])],
          children=[n("Shut", (0, 0), "SatchelShut", (0.8, 0.6)),
                    n("Open", (0, 0), "SatchelOpen", (0.8, 0.6), active=False)]),
        n("Folded", (2.6, -1.2), active=False, children=[
            n("Pic", (0, 0), "UmbrellaFolded", (0.3, 1.4)),
            n("OpenStop", (0, 0.45), col="trigger", colsize=(0.4, 0.3)),
            L.item("Runner", (0, -0.4), "UmbrellaRunner", (0.3, 0.2),
                   comps=[drag("Folded/OpenStop", [SH(["Opened"], ["Folded/Pic", "Folded/Runner/Pic",
                                                                  "Folded/OpenStop"])],
                               move=2, clamp=(-1.6, -0.7), done=[sound("Sfx/Drag")])])]),
        L.item("Opened", (2.4, 0.3), "UmbrellaCanopy", (1.6, 0.8), active=False,
               comps=[drag("HeadSpot", [SH(["Shelter"], ["Opened/Pic", "HeadSpot", "WetHair"]), WAIT(0.3)],
                           final=True, tick="Tick", before=[sound("Sfx/Collect")])]),
        L.item("Newspaper", (-0.2, -2.3), "Newspaper", (0.8, 0.5),
               comps=[drag("HeadSpot", [SH(["Soggy"]), WAIT(0.5), SH([], ["Soggy"])], ignore=True)]),
    )
    L.click_hint("Hint_OpenSatchel", "Satchel", (1.2, -2.2))
    L.drag_hint("Hint_OpenUmbrella", "Folded/Runner", "Folded/OpenStop", (2.6, -1.6), (2.6, -0.7))
    L.drag_hint("Hint_HoldOverHead", "Opened", "HeadSpot", (2.4, 0.3), (-1.4, 1.0))
    return L


@level(25)
def sad_clown():
    # The clown has lost his red nose and his cheer. Open the present (the nose is inside), tune
    # the radio two stations on to the circus music: his eyes light up and he will take the nose;
    # then put it on and he laughs. The nose before the music (or once the dial has gone on to
    # the sad violin) is pushed away; the horn only honks; the custard pie (tempting: clowns and
    # pies) in his face: lost.
    L = Scene(25, "Cheer up the sad clown", (-2.6, 0.4))
    L.target_item = "ClownLaughing"
    n = L.node
    stations = ["RadioNews", "RadioWeather", "RadioCircus", "RadioViolin"]
    for s in stations:
        L.sprites[s] = (0.6, 0.3)
    # Each turn of the dial first ends the circus music; the judge starts it again when the
    # dial lands on it, so the clown takes the nose only while the circus plays.
    off_air = [ev("Clown/NoseSpot", None, "SetActive", False), ev("Clown/Notes", None, "SetActive", False)]
    L.add(
        n("Clown", (1.4, -0.6), children=[
            n("Sad", (0, 0), "ClownSad", (1.2, 1.8)),
            n("Happy", (0, 0), "ClownLaughing", (1.2, 1.8), active=False),
            n("Creamed", (0, 0), "ClownPieFace", (1.2, 1.8), active=False),
            n("Nose", (0, 0.5), "RedNose", (0.3, 0.3), active=False),
            n("Face", (0, 0.5), col="trigger", colsize=(0.8, 0.6)),
            n("NoseSpot", (0, 0.5), col="trigger", colsize=(0.4, 0.4), active=False),
            n("Notes", (-0.9, 1.1), "MusicNotes", (0.5, 0.4), active=False),
            L.tick((0, 1.3))]),
        n("Radio", (-0.6, 1.4), "Radio", (1.2, 0.8),
          comps=[{"type": "SolveMathManager", "maths": [ref("Radio/Display", "SolveMath")],
                  "allMathSolved": [ev("Clown/NoseSpot", None, "SetActive", True),
                                    ev("Clown/Notes", None, "SetActive", True), sound("Sfx/UnlockItem")]}],
          children=[
              n("Display", (0, 0.15), "RadioNews", (0.6, 0.3),
                comps=[{"type": "SolveMath", "answer": 2, "number": 0,
                        "_renderer": ref("Radio/Display", "SpriteRenderer"), "numbers": stations}]),
              n("Next", (0.4, -0.2), "RadioButtonNext", (0.3, 0.3), col="solid",
                comps=[tap([SHAKE(0.1, 0.02)], done=off_air + [ev("Radio/Display", "SolveMath", "Up")])]),
              n("Prev", (-0.4, -0.2), "RadioButtonPrev", (0.3, 0.3), col="solid",
                comps=[tap([SHAKE(0.1, 0.02)], done=off_air + [ev("Radio/Display", "SolveMath", "Down")])])]),
        n("Present", (-1.4, -2.2), col="solid", colsize=(0.8, 0.8),
          comps=[tap([SH(["Present/Open", "Nose"], ["Present/Shut"])], done=[sound("Sfx/SelectItem")])],
          children=[n("Shut", (0, 0), "GiftBoxClosed", (0.8, 0.8)),
                    n("Open", (0, 0), "GiftBoxOpen", (0.8, 0.8), active=False)]),
        L.item("Nose", (-1.4, -1.3), "RedNose", (0.4, 0.4), active=False,
               comps=[drag("Clown/NoseSpot", [SH(["Clown/Nose", "Clown/Happy"],
                                                  ["Clown/Sad", "Nose/Pic", "Clown/NoseSpot", "Clown/Face"]),
                                               SHAKE(0.4, 0.08, obj="Clown/Happy"), WAIT(0.2)],
                           final=True, tick="Clown/Tick", before=[sound("Sfx/Collect")])]),
        L.item("Pie", (2.9, 1.4), "CustardPie", (0.7, 0.3),
               comps=[drag("Clown/Face", [SH(["Clown/Creamed"], ["Clown/Sad", "Pie/Pic"]), WAIT(0.4)],
                           done=LOSE)]),
        n("Horn", (2.9, -2.1), "BicycleHorn", (0.6, 0.4), col="solid",
          comps=[tap([SHAKE(0.3, 0.05)], ignore=True, before=[sound("Sfx/Button")])]),
    )
    L.click_hint("Hint_OpenPresent", "Present", (-1.4, -2.2))
    L.click_hint("Hint_NextStation", "Radio/Next", (-0.2, 1.2))
    L.click_hint("Hint_CircusStation", "Radio/Next", (-0.2, 1.2))
    L.drag_hint("Hint_PutOnNose", "Nose", "Clown/NoseSpot", (-1.4, -1.3), (1.4, -0.1))
    return L


@level(26)
def ripest_apple():
    # Three apples hang in the tree: a big green one low down, a yellow one, and a small red one
    # at the top, where the wasp hovers (the ripest). Fetch the pole from the shed, roll the
    # basket under the red apple, then knock its stem: it drops into the basket. Knocked down
    # before the basket is there, it bruises on the ground: lost; shaking the trunk (tempting)
    # drops the wasps' nest: lost; the low green apple is hard and sour.
    L = Scene(26, "Pick the ripest apple", (-2.8, 0.6))
    L.target_item = "AppleRed"
    n = L.node
    L.add(
        n("Tree", (1.0, 0), children=[
            n("Crown", (0, 1.4), "TreeCrown", (3.0, 2.0)),
            n("Trunk", (0, -1.0), "AppleTreeTrunk", (0.6, 2.6), col="solid",
              comps=[tap([SHAKE(0.4, 0.15, obj="Tree/Crown"), MOVE(["NestDown"], 0.4, obj="Nest"),
                          SH(["Wasps"]), WAIT(0.3)], done=LOSE)])]),
        n("Nest", (0.0, 1.0), "WaspNest", (0.4, 0.5)),
        n("NestDown", (0.0, -2.0)),
        n("Wasps", (0.0, -1.4), "WaspSwarm", (1.2, 1.0), active=False),
        n("GreenApple", (0.3, 0.7), "AppleGreen", (0.5, 0.5), col="solid",
          comps=[tap([SHAKE(0.2, 0.05)])]),
        n("YellowApple", (1.3, 1.1), "AppleYellow", (0.45, 0.45)),
        n("RedApple", (2.0, 1.9), "AppleRed", (0.4, 0.4), col="trigger",
          comps=[body(gravity=1, simulated=False)]),
        n("Stem", (2.0, 2.2), col="trigger", colsize=(0.3, 0.3)),
        n("Wasp", (2.3, 2.2), "Wasp", (0.2, 0.2)),
        n("WaspFlight", (2.0, 2.1), comps=[mover("Wasp", (-0.4, 0.1), (0.5, 0.3), 0.6, 0.1, flip=0)]),
        n("Shed", (-1.8, -0.9), col="solid", colsize=(1.4, 1.8),
          comps=[tap([SH(["Shed/Open", "Pole"], ["Shed/Door"])], done=[sound("Sfx/SelectItem")])],
          children=[n("Door", (0, 0), "ShedDoorShut", (1.4, 1.8)),
                    n("Open", (0, 0), "ShedDoorOpen", (1.4, 1.8), active=False)]),
        L.item("Pole", (-0.8, -1.2), "LongPole", (0.2, 1.8), active=False,
               comps=[drag("Stem", [RB("RedApple", True, reset=True), SH([], ["Stem"]), WAIT(0.3)],
                           done=[sound("Sfx/Drag")])]),
        L.item("Basket", (-0.4, -2.2), "Basket", (0.9, 0.5),
               comps=[drag("UnderRed", [SH(["Catch"], ["Ground"])], move=1, clamp=(-0.4, 2.6), stay=True,
                           done=[sound("Sfx/SelectItem")])]),
        n("UnderRed", (2.0, -2.2), col="trigger", colsize=(0.4, 0.6)),
        n("Catch", (2.0, -1.5), col="trigger", colsize=(0.8, 0.6), active=False,
          comps=[trig("RedApple", [RB("RedApple", False, reset=True), SH(["AppleInBasket"], ["RedApple"]),
                                   WAIT(0.3)], ignore=True, final=True, tick="Tick",
                      before=[sound("Sfx/Collect")])]),
        n("AppleInBasket", (2.0, -2.0), "AppleRed", (0.4, 0.4), active=False),
        n("Ground", (0.6, -2.8), col="trigger", colsize=(6.0, 0.4),
          comps=[trig("RedApple", [RB("RedApple", False, reset=True), SH(["Bruised"], ["RedApple"]),
                                   WAIT(0.3)], ignore=True, done=LOSE)]),
        n("Bruised", (2.0, -2.6), "AppleBruised", (0.4, 0.3), active=False),
        L.tick((2.0, -0.8)),
    )
    L.click_hint("Hint_OpenShed", "Shed", (-1.8, -0.9))
    L.drag_hint("Hint_RollBasket", "Basket", "UnderRed", (-0.4, -2.2), (2.0, -2.2))
    L.drag_hint("Hint_KnockStem", "Pole", "Stem", (-0.8, -1.2), (2.0, 1.3))
    return L


@level(27)
def stuck_jar():
    # The pickle jar's lid will not turn. Warm it: run the hot tap and hold the jar under the
    # stream until the lid eases; and grip it: pull the rubber glove over the jar. With both, the
    # lid twists off. Warming and the glove may come either way round. Twisting too soon only
    # turns the jar in her hands; the butter knife (tempting: prise it) slips off the rim.
    L = Scene(27, "Open the stuck jar", (-2.6, 0.8))
    L.target_item = "PicklesOpen"
    n = L.node
    ready = [ev("Jar/LidTight", None, "SetActive", False), ev("LidReady", None, "SetActive", True),
             sound("Sfx/UnlockItem")]
    L.add(
        n("Sink", (-0.6, -0.4), "SinkBasin", (1.8, 0.6)),
        n("HotTap", (-0.6, 1.7), "HotTap", (0.5, 0.4), col="solid",
          comps=[tap([ROT(60, 0.2), SH(["HotStream"])], before=[sound("Sfx/Button")])]),
        n("HotStream", (-0.6, 0.6), col="trigger", colsize=(0.8, 1.6), active=False,
          comps=[hold("Jar", 1.0, [SH(["Jar/Warm", "HotStream/Steam"]), WAIT(0.2)], done=[
              ev("Grip", "MergeObjManager", "Merge")], before=[sound("Sfx/Collect")])],
          children=[n("Water", (0, 0.2), "HotWaterStream", (0.3, 1.4)),
                    n("Steam", (0.3, 0.4), "Steam", (1.0, 0.8), active=False)]),
        L.item("Jar", (1.4, -1.6), "JarOfPickles", (0.9, 1.0), comps=[drag(ignore=True)],
               children=[n("GloveSpot", (0, 0), col="trigger", colsize=(0.9, 1.0)),
                         n("LidEdge", (0, 0.4), col="trigger", colsize=(0.9, 0.2)),
                         n("LidTight", (0, 0.62), "PickleJarLid", (0.9, 0.25)),
                         n("Warm", (0, 0.62), "WarmGlow", (1.0, 0.4), active=False),
                         n("GloveOn", (0, -0.1), "RubberGloveOnJar", (0.9, 0.6), active=False),
                         n("Open", (0, 0.5), "PicklesOpen", (0.6, 0.3), active=False)]),
        n("Grip", (0, 0), comps=[{"type": "MergeObjManager", "numberOfMerges": 2, "mergeCompleted": ready}]),
        n("LidReady", (1.4, -0.9), "PickleJarLid", (0.9, 0.25), col="solid", active=False,
          comps=[tap([ROT(-90, 0.3), MOVE(["LidOff"], 0.4), SH(["Jar/Open"]), WAIT(0.2)], final=True,
                     tick="Tick", before=[sound("Sfx/Collect")])]),
        n("LidOff", (2.6, -2.3)),
        L.tick((1.4, 0.0)),
        L.item("Glove", (-2.2, -2.2), "RubberGlove", (0.6, 0.6),
               comps=[drag("Jar/GloveSpot", [SH(["Jar/GloveOn"], ["Glove/Pic", "Jar/GloveSpot"])],
                           done=[ev("Grip", "MergeObjManager", "Merge"), sound("Sfx/SelectItem")])]),
        L.item("Knife", (2.9, -0.2), "ButterKnife", (0.7, 0.15),
               comps=[drag("Jar/LidEdge", [SHAKE(0.3, 0.05, obj="Knife/Pic")], ignore=True)]),
    )
    L.click_hint("Hint_HotTap", "HotTap", (-0.6, 1.7))
    L.drag_hint("Hint_WarmLid", "Jar", "HotStream", (1.4, -1.6), (-0.6, 0.3), hold=1.2)
    L.drag_hint("Hint_Glove", "Glove", "Jar/GloveSpot", (-2.2, -2.2), (1.4, -1.6))
    L.click_hint("Hint_Twist", "LidReady", (1.4, -0.9))
    L.root_components.append({"type": "AlternativeOrder", "steps": [
        ref("Hints/Hint_Glove"), ref("Hints/Hint_HotTap"), ref("Hints/Hint_WarmLid"), ref("Hints/Hint_Twist")]})
    return L


@level(28)
def bird_home():
    # A little bird is trapped in the room and its nest is in the tree outside. Slide the
    # curtain back, push the window's bolt up, open the window, then shoo the bird: it flies out
    # in a curve to its nest. Shooed while the window is shut it only bumps the glass; the
    # miaowing at the cat flap (tempting: let her in, she will chase it out) lets the cat pounce:
    # lost.
    L = Scene(28, "Help the bird fly home", (-2.6, 0.2))
    L.target_item = "BirdSmall"
    n = L.node
    L.add(
        n("Window", (0.8, 0.9), "RoomWindowFrame", (2.0, 1.6), children=[
            n("Shut", (0, 0), "WindowPaneShut", (1.8, 1.4)),
            n("Open", (0, 0), "WindowPaneOpen", (1.8, 1.4), active=False)]),
        n("Locked", (0.8, 0.9), col="solid", colsize=(1.8, 1.4),
          comps=[tap([SHAKE(0.2, 0.03, obj="Window")], ignore=True)]),
        n("Pane", (0.8, 0.9), col="solid", colsize=(1.8, 1.4), active=False,
          comps=[tap([SH(["Window/Open", "Bird"], ["Window/Shut", "Locked", "BirdBumping"])],
                     before=[sound("Sfx/SelectItem")])]),
        n("Rail", (0.8, 0.9), col="trigger", colsize=(0.4, 0.4)),
        L.item("Curtain", (0.8, 0.9), "CurtainFloral", (1.6, 1.6),
               comps=[drag("Rail", [SH(["Bolt"])], move=1, clamp=(0.8, 2.9), stay=True, exit=True)]),
        n("BoltUp", (0.8, 0.65), col="trigger", colsize=(0.3, 0.2)),
        L.item("Bolt", (0.8, 0.2), "WindowBolt", (0.3, 0.2), active=False,
               comps=[drag("BoltUp", [SH(["Pane"], ["BoltUp"])], move=2, clamp=(0.2, 0.6), stay=True,
                           done=[sound("Sfx/Drag")])]),
        n("BirdBumping", (-0.6, -0.8), col="solid", colsize=(0.5, 0.5),
          comps=[tap([MOVE(["Glass"], 0.3), SHAKE(0.2, 0.05), MOVE(["Perch"], 0.3)], ignore=True)],
          children=[n("Pic", (0, 0), "BirdSmall", (0.4, 0.4))]),
        n("Bird", (-0.6, -0.8), col="solid", colsize=(0.5, 0.5), active=False,
          comps=[tap([MOVE(["Flight1", "Flight2", "Flight3", "Nest/Spot"], 1.4, smooth=True),
                      SH(["Nest/Home"], ["Bird/Pic"]), WAIT(0.2)], final=True, tick="Nest/Tick",
                     before=[sound("Sfx/Collect")])],
          children=[n("Pic", (0, 0), "BirdSmall", (0.4, 0.4))]),
        n("Perch", (-0.6, -0.8)),
        n("Glass", (0.3, 0.4)),
        n("Flight1", (0.0, 0.1)),
        n("Flight2", (0.8, 0.9)),
        n("Flight3", (1.8, 1.9)),
        n("Nest", (2.7, 2.4), "BirdNest", (0.8, 0.4), children=[
            n("Spot", (0, 0.2)),
            n("Home", (0, 0.2), "BirdSmall", (0.4, 0.4), active=False),
            L.tick((0, 0.6))]),
        n("CatFlap", (-1.2, -2.3), "CatFlap", (0.6, 0.5), col="solid",
          comps=[tap([MOVE(["Pounce"], 0.4, obj="Cat"), SHAKE(0.3, 0.1, obj="Cat"), WAIT(0.3)],
                     done=LOSE)]),
        n("Cat", (-3.8, -2.3), "CatPouncing", (0.9, 0.6)),
        n("Pounce", (-0.8, -1.2)),
    )
    L.drag_hint("Hint_Curtain", "Curtain", "Rail", (0.8, 0.9), (2.9, 0.9))
    L.drag_hint("Hint_Bolt", "Bolt", "BoltUp", (0.8, 0.2), (0.8, 0.6))
    L.click_hint("Hint_OpenWindow", "Pane", (0.8, 1.3))
    L.click_hint("Hint_ShooBird", "Bird", (-0.6, -0.8))
    return L


@level(29)
def matching_sock():
    # Three socks hang on the line, each above the wrong partner. Tip out the laundry basket:
    # the partners are pegged on the line below. Then swap the socks so that each hangs above
    # its match: red and green swap first, then blue with green. (Any first swap puts one sock
    # right; the second swap must then be the other two.) The pegs stand apart, so a sock
    # dragged past a neighbour has left it before it reaches the one it is dropped on. The basket may also come last. The
    # dog's sock will not be let go; the washing machine's big start button (tempting: it
    # glows) washes everything hot and the socks shrink: lost.
    L = Scene(29, "Find the matching sock", (-2.6, 1.2))
    L.target_item = "SockRed"
    n = L.node
    pegs = {"Peg1": -0.8, "Peg2": 0.6, "Peg3": 2.0}
    socks = [("SockRed", "Peg2", "Peg1"), ("SockBlue", "Peg3", "Peg2"), ("SockGreen", "Peg1", "Peg3")]
    L.add(
        n("Line", (0.6, 1.5), "WashingLine", (5.6, 0.05)),
        n("LowLine", (0.6, 0.3), "WashingLine", (5.6, 0.05)),
        n("Pairs", (0.6, 0.3),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 4,
                  "mergeCompleted": [ev("Pairs", "DoActions", "DoListActions")]},
                 doact([SHAKE(0.3, 0.05, obj="Line"), WAIT(0.2)], ignore=True, final=True, tick="Tick")],
          children=[n(name + "Partner", (pegs[right] - 0.6, -0.3), name, (0.5, 0.6), active=False)
                    for name, _, right in socks]),
    )
    for peg, x in pegs.items():
        L.add(n(peg, (x, 1.0), col="solid", colsize=(0.6, 0.6)))
    for name, at, right in socks:
        L.add(n(name, (pegs[at], 1.0), name, (0.5, 0.6), col="trigger", colsize=(0.6, 0.6),
                comps=[drag(ignore=True, oncomplete=[ev(name, "SwapableObj", "SwapPosition")]),
                       {"type": "SwapableObj", "target": ref(right),
                        "hitTrueTarget": [ev("Pairs", "MergeObjManager", "Merge")]}]))
    L.add(
        n("Basket", (-2.2, -2.0), "LaundryBasket", (1.4, 0.8), col="solid",
          comps=[tap([SH(["Pairs/" + name + "Partner" for name, _, _ in socks]), WAIT(0.2)],
                     done=[ev("Pairs", "MergeObjManager", "Merge"), sound("Sfx/SelectItem")])]),
        n("Dog", (0.4, -1.8), "DogWithSock", (1.0, 0.8), col="solid",
          comps=[tap([SHAKE(0.3, 0.08)], ignore=True)]),
        n("Washer", (2.4, -1.6), "WashingMachine", (1.2, 1.4), children=[
            n("Start", (0.3, 0.5), "StartButtonGlowing", (0.3, 0.3), col="solid",
              comps=[tap([ROT(180, 0.6, obj="Washer/Drum"), SH(["Washer/Shrunk"]), WAIT(0.3)], done=LOSE)]),
            n("Drum", (0, -0.1), "WasherDrum", (0.8, 0.8)),
            n("Shrunk", (0, -0.1), "ShrunkSocks", (0.6, 0.3), active=False)]),
        L.tick((0.6, 2.1)),
    )
    L.click_hint("Hint_Basket", "Basket", (-2.2, -2.0))
    L.drag_hint("Hint_SwapRedGreen", "SockRed", "Peg1", (0.6, 1.0), (-0.8, 1.0))
    L.drag_hint("Hint_SwapBlueGreen", "SockBlue", "Peg2", (2.0, 1.0), (0.6, 1.0))
    L.root_components.append({"type": "AlternativeOrder", "steps": [
        ref("Hints/Hint_SwapRedGreen"), ref("Hints/Hint_SwapBlueGreen"), ref("Hints/Hint_Basket")]})
    return L


@level(30)
def before_the_bus():
    # The school bus waits outside; the boy sleeps on and the alarm clock is dead. Put the
    # battery in, hold the ringing clock to his ear (he yawns awake), put his shoes on, then run
    # out of the door. The bus waits 40 seconds and then leaves without him: lost. The snooze
    # button (tempting: it silences the noise) lets him sleep on and the bus leaves: lost. The
    # door before he is ready only rattles.
    L = Scene(30, "Wake up before the bus leaves", (-1.4, 0.0))
    L.target_item = "SchoolBus"
    n = L.node
    leave = [MOVE(["BusGone"], 1.0, obj="Bus")]
    L.add(
        n("Outside", (3.0, 1.9), "WindowStreet", (2.0, 1.2)),
        n("Bus", (3.2, 1.8), "SchoolBus", (1.6, 0.8)),
        n("BusGone", (7.5, 1.8)),
        n("Exhaust", (2.2, 1.6), "ExhaustPuff", (0.3, 0.3)),
        n("BusTimer", (2.2, 1.6),
          comps=[mover("Exhaust", (0, 0), (-0.6, 0.2), 0.5, 0.1, kind=1,
                       before=[ev("BusTimer", "DoActions", "DoListActions")]),
                 doact([WAIT(40)] + leave, ignore=True, done=LOSE)]),
        n("Bed", (0.2, -1.4), "BedWithBlanket", (2.6, 1.0)),
        n("Zzz", (-0.6, 1.6), "SleepBubble", (0.6, 0.5)),
        n("Ear", (-1.0, 1.0), col="solid", colsize=(0.5, 0.5),
          comps=[body(constraints=7),
                 {"type": "AnimationTransitor", "targetObj": ref("RingingClock", "DragableObject"),
                  "returnAfter": 1,
                  "changeToAnim": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                    "animName": "idle_2"}],
                  "returntoAnims": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                     "animName": "idle", "loop": True}],
                  "startChanged": [ev("WakeUp", "DoActions", "DoListActions")]}]),
        n("WakeUp", (0, 0), comps=[doact([SH(["Shoes"], ["Zzz", "Ear", "Snooze"]), WAIT(0.3)],
                                         before=[sound("Sfx/SelectItem")])]),
        n("Nightstand", (2.2, -1.3), "BedsideTable", (0.9, 0.8)),
        n("Clock", (2.2, -0.6), "AlarmClockSilent", (0.6, 0.6),
          children=[n("Slot", (0, 0), col="trigger", colsize=(0.5, 0.5))]),
        L.item("RingingClock", (2.2, -0.6), "AlarmClockBuzzing", (0.6, 0.6), active=False,
               comps=[body(kind=1), drag(ignore=True)]),
        n("Snooze", (2.2, -0.15), "SnoozeButton", (0.5, 0.2), col="solid", active=False,
          comps=[tap([SH(["AlarmSilenced"], ["RingingClock"]), WAIT(0.5)] + leave, done=LOSE)]),
        n("AlarmSilenced", (2.2, -0.6), "AlarmClockSilent", (0.6, 0.6), active=False),
        L.item("Battery", (-0.4, -2.4), "Battery", (0.5, 0.3),
               comps=[drag("Clock/Slot", [SH(["RingingClock", "Snooze"], ["Clock", "Battery/Pic"])],
                           done=[sound("Sfx/UnlockItem")])]),
        L.item("Shoes", (-2.4, -2.3), "SchoolShoes", (0.7, 0.3), active=False,
               comps=[drag("Feet", [SH(["ShoesOn", "Door"], ["Shoes/Pic", "Feet", "DoorShut"])])]),
        n("Feet", (-1.4, -0.9), col="trigger", colsize=(0.8, 0.5)),
        n("ShoesOn", (-1.4, -0.9), "SchoolShoes", (0.7, 0.3), active=False),
        n("DoorShut", (-3.0, -0.4), "BedroomDoor", (0.9, 1.8), col="solid",
          comps=[tap([SHAKE(0.2, 0.03)], ignore=True)]),
        n("Door", (-3.0, -0.4), "BedroomDoor", (0.9, 1.8), col="solid", active=False,
          comps=[tap([SH([], ["BusTimer"]), MOVE(["Doorway"], 0.6, obj="Character"), WAIT(0.2)], final=True,
                     tick="Tick", before=[sound("Sfx/Collect")])]),
        n("Doorway", (-3.0, -0.6)),
        L.tick((-3.0, 0.8)),
    )
    L.drag_hint("Hint_Battery", "Battery", "Clock/Slot", (-0.4, -2.4), (2.2, -0.6))
    L.drag_hint("Hint_RingAtEar", "RingingClock", "WakeUp", (2.2, -0.6), (-1.0, 1.0))
    L.drag_hint("Hint_Shoes", "Shoes", "Feet", (-2.4, -2.3), (-1.4, -0.9))
    L.click_hint("Hint_RunOut", "Door", (-3.0, -0.4))
    return L


if __name__ == "__main__":
    run()
