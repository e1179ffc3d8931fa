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
            n("Pic", (0, 0), "BalloonRed", (0.8, 1.0)),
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
            n("Splash", (0, 0.3), "WaterSplash", (0.8, 0.4), active=False),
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
        n("Puddle", (0.8, -2.5), "Puddle", (1.6, 0.3)),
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


if __name__ == "__main__":
    run()
