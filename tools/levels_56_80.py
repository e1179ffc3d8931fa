#!/usr/bin/env python3
"""Levels 56 to 80. Run `python3 tools/levels_56_80.py [N ...]` to rewrite their templates.

Each function is one riddle: its story, its steps in order, the tempting wrong move and, where
there is one, the wrong final move that loses the level.
"""

from levelkit import (FADE, LOSE, MOVE, RB, ROT, SCALE, SH, SHAKE, WAIT, Level, body, count,
                      doact, drag, ev, hold, level, mover, ref, run, sound, tap, transitor, trig)


@level(56)
def dirty_window():
    # Mud on the window. Wet the sponge in the bucket, scrub the mud off (a hold), then pull the
    # squeegee down the glass. The dry sponge does nothing; the hose at full blast breaks the
    # glass and loses.
    L = Level(56, "Clean the dirty window")
    L.target_item = "WindowShine"
    n = L.node
    L.add(
        n("Window", (1.0, 0.6), "WindowFrame", (2.6, 2.4), children=[
            n("Mud", (0, 0), "MudSplatter", (2.0, 1.8)),
            n("Streaks", (0, 0), "SoapStreaks", (2.0, 1.8), active=False),
            n("Shine", (0, 0), "WindowShine", (2.0, 1.8), active=False),
            n("Cracks", (0, 0), "GlassCracks", (2.0, 1.8), active=False),
            n("Glass", (0, 0), col="trigger", colsize=(2.2, 2.0)),
            n("ScrubZone", (0, 0), col="trigger", colsize=(2.2, 2.0),
              comps=[hold("SpongeWet", 1.0,
                          [FADE(1, 0, 0.4, ["Window/Mud"]), SH(["Window/Streaks", "Squeegee"])],
                          before=[sound("Sfx/Drag")])]),
            n("Bottom", (0, -1.0), col="trigger", colsize=(2.2, 0.4),
              children=[L.tick((1.5, 0))])]),
        n("Bucket", (-1.2, -2.2), "BucketOfWater", (0.9, 0.8), children=[
            n("Water", (0, 0), col="trigger", colsize=(0.9, 0.8))]),
        L.item("Sponge", (0.6, -2.3), "SpongeDry", (0.6, 0.4),
               comps=[drag("Bucket/Water", [SH(["SpongeWet"], ["Sponge/Pic", "Bucket/Water"])],
                           done=[sound("Sfx/Collect")])]),
        L.item("SpongeWet", (-1.2, -1.1), "SpongeWet", (0.6, 0.4), active=False,
               comps=[drag(ignore=True)]),
        L.item("Squeegee", (1.0, 1.6), "Squeegee", (1.0, 0.3), active=False,
               comps=[drag("Window/Bottom",
                           [SH(["Window/Shine"], ["Window/Streaks", "Squeegee/Pic"]), WAIT(0.3)],
                           move=2, clamp=(-0.6, 1.6), final=True, tick="Window/Bottom/Tick")]),
        L.item("Hose", (3.0, -2.0), "GardenHose", (0.8, 0.6),
               comps=[drag("Window/Glass", [SH(["Window/Cracks"], ["Hose/Pic"]),
                                            SHAKE(0.4, 0.2, obj="Window")], done=LOSE)]),
    )
    L.drag_hint("Hint_WetSponge", "Sponge", "Bucket/Water", (0.6, -2.3), (-1.2, -2.2))
    L.drag_hint("Hint_Scrub", "SpongeWet", "Window/ScrubZone", (-1.2, -1.1), (1.0, 0.6), hold=1.2)
    L.drag_hint("Hint_Squeegee", "Squeegee", "Window/Bottom", (1.0, 1.6), (1.0, -0.5))
    L.frame_endings("Window/Shine")
    return L


@level(57)
def maze_way_out():
    # A mouse in a dark maze. Light the lantern to see the walls, press the loose brick that
    # slides the last wall aside, then lead the mouse round the bends to the exit. The short way
    # through the corner passes the sleeping cat and loses. The mouse stays where it is let go:
    # running home on its own would take it past the cat.
    L = Level(57, "Find the way out of the maze")
    L.target_item = "MazeExitLight"
    n = L.node
    L.add(
        n("Maze", (0.8, -0.2), "MazeWalls", (4.4, 4.0)),
        n("Dark", (0.8, -0.2), "DarkMazeShade", (4.6, 4.2)),
        n("Lantern", (-2.6, -2.3), "LanternUnlit", (0.5, 0.7), col="solid",
          comps=[tap([FADE(1, 0, 0.4, ["Dark"]), SH(["Brick", "Lantern/Flame"])],
                     before=[sound("Sfx/Button")])],
          children=[n("Flame", (0, 0.2), "LanternFlame", (0.3, 0.3), active=False)]),
        n("Brick", (-0.6, 1.4), "LooseBrick", (0.5, 0.3), col="solid", active=False,
          comps=[tap([MOVE(["WallAside"], 0.4, obj="SlidingWall"), SH(["Exit"])],
                     done=[sound("Sfx/UnlockItem")])]),
        n("SlidingWall", (2.6, 0.6), "MazeWallPiece", (0.3, 1.2)),
        n("WallAside", (2.6, 2.2)),
        n("Cat", (1.0, -1.0), "CatSleeping", (0.9, 0.6), children=[
            n("Whiskers", (0, 0), col="trigger", colsize=(1.2, 1.0),
              comps=[trig("Mouse", [SH(["Cat/Awake"], ["Cat/Asleep"]), SHAKE(0.4, 0.2, obj="Cat")],
                          done=LOSE)]),
            n("Asleep", (0, 0.4), "SleepZzz", (0.4, 0.3)),
            n("Awake", (0, 0.4), "ExclamationMark", (0.2, 0.4), active=False)]),
        n("Mouse", (-0.6, -1.5), "MouseInMaze", (0.4, 0.3), col="solid",
          comps=[drag("Exit", [SH(["Exit/Open"], ["Exit/Closed"]), WAIT(0.3)], final=True,
                      tick="Exit/Tick", stay=True)]),
        n("Exit", (2.9, 0.6), col="trigger", colsize=(0.5, 0.8), active=False, children=[
            n("Closed", (0, 0), "MazeExitDark", (0.5, 0.8)),
            n("Open", (0, 0), "MazeExitLight", (0.5, 0.8), active=False),
            L.tick((0, 0.7))]),
    )
    L.click_hint("Hint_Lantern", "Lantern", (-2.6, -2.3))
    L.click_hint("Hint_Brick", "Brick", (-0.6, 1.4))
    L.drag_hint("Hint_LeadMouse", "Mouse", "Exit", (-0.6, -1.5), (2.9, 0.6),
                via=[(-0.6, 0.6), (1.6, 0.6)])
    L.frame_endings("Exit/Open")
    return L


@level(58)
def shy_rabbit():
    # The rabbit hides from the blaring radio. Switch the radio off and it peeks out, pull a
    # carrot from the bed, then hold it by the burrow until the rabbit dares to nibble. The net
    # (tempting: just catch it) scares it off for good.
    L = Level(58, "Feed the shy rabbit")
    L.target_item = "RabbitEatingCarrot"
    n = L.node
    L.add(
        n("Radio", (-1.6, -0.4), "RadioPlaying", (0.9, 0.6), col="solid",
          comps=[tap([SH(["Burrow/Peek", "Burrow/FeedZone"], ["Radio/Notes"]), SHAKE(0.2, 0.05)],
                     before=[sound("Sfx/Button")])],
          children=[n("Notes", (0.3, 0.5), "MusicNotes", (0.5, 0.4))]),
        n("Burrow", (2.0, -1.8), "RabbitBurrow", (1.4, 0.8), children=[
            n("Peek", (0, 0.3), "RabbitPeeking", (0.6, 0.6), active=False),
            n("Eating", (0, 0.4), "RabbitEatingCarrot", (0.8, 0.8), active=False),
            n("Scare", (0, 0.2), col="trigger", colsize=(1.4, 1.0)),
            n("FeedZone", (0, 0.3), col="trigger", colsize=(1.2, 1.0), active=False,
              comps=[hold("Carrot", 1.5, [SH(["Burrow/Eating"], ["Burrow/Peek", "Carrot/Pic"]),
                                          WAIT(0.3)],
                          final=True, tick="Burrow/FeedZone/Tick", before=[sound("Sfx/Collect")])],
              children=[L.tick((0, 0.9))])]),
        n("Bed", (-0.2, -2.4), "VegetableBed", (1.6, 0.5)),
        n("Sprout", (-0.2, -2.1), "CarrotLeaves", (0.4, 0.5), col="solid",
          comps=[drag("PulledOut", [SH(["Carrot"], ["Sprout", "PulledOut"])], move=2,
                      clamp=(-2.1, -0.9), done=[sound("Sfx/Drag")])]),
        n("PulledOut", (-0.2, -1.0), col="trigger", colsize=(0.6, 0.3)),
        L.item("Carrot", (-1.2, -1.4), "Carrot", (0.3, 0.7), active=False, comps=[drag(ignore=True)]),
        L.item("Net", (3.0, 1.2), "ButterflyNet", (0.6, 1.0),
               comps=[drag("Burrow/Scare", [SH([], ["Burrow/Peek", "Net/Pic"]),
                                            SHAKE(0.4, 0.2, obj="Burrow")], done=LOSE)]),
    )
    L.click_hint("Hint_RadioOff", "Radio", (-1.6, -0.4))
    L.drag_hint("Hint_PullCarrot", "Sprout", "PulledOut", (-0.2, -2.1), (-0.2, -1.0))
    L.drag_hint("Hint_OfferCarrot", "Carrot", "Burrow/FeedZone", (-1.2, -1.4), (2.0, -1.4), hold=1.7)
    L.frame_endings("Burrow/Eating")
    return L


@level(59)
def runaway_train():
    # The train races to and fro on the line. Open the signal box, push the points lever over so
    # the line turns into the siding, then press the red brake. The green button beside it
    # (tempting: it is the lit one) speeds the train off the rails and loses.
    L = Level(59, "Stop the runaway train")
    L.target_item = "TrainStopped"
    n = L.node
    L.add(
        n("Rails", (0.6, 1.2), "RailTrack", (5.0, 0.3)),
        n("Train", (-0.6, 1.5), "SteamTrain", (1.4, 0.8)),
        n("TrainPath", (0.6, 1.5), comps=[mover("Train", (-2.0, 0), (1.6, 0), 1.5, 0.2, flip=0)]),
        n("Points", (1.6, 1.0), "RailPoints", (0.8, 0.3)),
        n("Siding", (2.6, 0.2), "RailSiding", (1.4, 0.3), active=False),
        n("Buffer", (3.2, 0.3), children=[
            n("Block", (0, 0), "BufferStop", (0.4, 0.5)),
            n("Stopped", (-0.8, 0.3), "TrainStopped", (1.4, 0.8), active=False),
            n("TrainSpot", (-0.8, 0.3))]),
        n("SignalBox", (-2.0, -1.6), "SignalBoxClosed", (1.2, 1.0), col="solid",
          comps=[tap([SH(["SignalBox/Open", "Lever"])], done=[sound("Sfx/SelectItem")])],
          children=[n("Open", (0, 0), "SignalBoxOpen", (1.2, 1.0), active=False)]),
        n("Lever", (-2.3, -1.4), "PointsLever", (0.3, 0.7), col="solid", active=False,
          comps=[drag("LeverOver", [ROT(-30, 0.3, obj="Points"), SH(["Siding", "Console/Brake"])],
                      move=1, clamp=(-2.3, -1.4), stay=True, done=[sound("Sfx/Drag")])]),
        n("LeverOver", (-1.5, -1.4), col="trigger", colsize=(0.3, 0.6)),
        n("Console", (1.2, -1.8), "ButtonConsole", (1.8, 0.8), children=[
            n("Go", (0.5, 0), "GreenButton", (0.5, 0.5), col="solid",
              comps=[tap([MOVE(["Console/OffRails"], 0.4, obj="Train"), ROT(60, 0.3, obj="Train")],
                         before=[ev("TrainPath", "MoveObjBetween2Point", "PauseMovementCoroutine")],
                         done=LOSE)]),
            n("OffRails", (2.6, 2.0)),
            n("BrakeCover", (-0.5, 0), "RedButtonCovered", (0.5, 0.5)),
            n("Brake", (-0.5, 0), "RedButton", (0.5, 0.5), col="solid", active=False,
              comps=[tap([MOVE(["Buffer/TrainSpot"], 0.6, obj="Train"),
                          SH(["Buffer/Stopped"], ["Train"]), WAIT(0.2)],
                         final=True, tick="Console/Brake/Tick",
                         before=[ev("TrainPath", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                                 sound("Sfx/Button")])],
              children=[L.tick((0, 0.6))])]),
    )
    L.click_hint("Hint_OpenBox", "SignalBox", (-2.0, -1.6))
    L.drag_hint("Hint_PushLever", "Lever", "LeverOver", (-2.3, -1.4), (-1.5, -1.4))
    L.click_hint("Hint_Brake", "Console/Brake", (0.7, -1.8))
    L.frame_endings("Buffer/Stopped")
    return L


@level(60)
def homely_ghost():
    # The ghost is miserable in a bright, tidy room. Switch the lamp off; then hang the cobweb
    # in the corner and set the creaky candle on the table: with both, the ghost is at home.
    # Opening the curtains (tempting: a cheerful room) lets the sun in and the ghost fades: lost.
    L = Level(60, "Help the ghost feel at home")
    L.target_item = "GhostHappy"
    n = L.node
    L.add(
        n("Ghost", (1.0, 0.8), children=[
            n("Sad", (0, 0), "GhostSad", (1.0, 1.3)),
            n("Happy", (0, 0), "GhostHappy", (1.0, 1.3), active=False)]),
        n("Lamp", (-1.6, -0.6), "FloorLampOn", (0.6, 1.6), col="solid",
          comps=[tap([SH(["Gloom", "Corner", "Table/Spot"], ["Lamp/Light"])],
                     before=[sound("Sfx/Button")])],
          children=[n("Light", (0, 0.7), "LampGlow", (1.2, 0.8))]),
        n("Gloom", (0, 0), "GloomShade", (8, 6), active=False),
        n("Curtains", (-0.2, 2.0), col="solid", colsize=(1.6, 1.2),
          comps=[tap([SH(["Sunbeam"], ["Curtains/Pic"]), FADE(1, 0, 0.6, ["Ghost/Sad"])],
                     done=LOSE)],
          children=[n("Pic", (0, 0), "CurtainsClosed", (1.6, 1.2))]),
        n("Sunbeam", (0.4, 1.0), "Sunbeam", (1.6, 2.0), active=False),
        n("Corner", (2.8, 2.3), col="trigger", colsize=(0.8, 0.8), active=False,
          children=[n("Web", (0, 0), "CobwebInCorner", (0.8, 0.8), active=False)]),
        n("Table", (1.8, -1.6), "OldTable", (1.4, 0.8), children=[
            n("Spot", (0, 0.5), col="trigger", colsize=(1.2, 0.6), active=False),
            n("Candle", (0, 0.7), "CandleFlickering", (0.3, 0.6), active=False)]),
        L.item("Cobweb", (-2.6, 0.8), "Cobweb", (0.6, 0.6),
               comps=[drag("Corner", [SH(["Corner/Web"], ["Cobweb/Pic"])],
                           done=[ev("Ghost", "MergeObjManager", "Merge"), sound("Sfx/Collect")])]),
        L.item("Candle", (-0.4, -2.3), "CandleUnlit", (0.3, 0.6),
               comps=[drag("Table/Spot", [SH(["Table/Candle"], ["Candle/Pic"])],
                           done=[ev("Ghost", "MergeObjManager", "Merge"), sound("Sfx/Collect")])]),
    )
    L.children[0]["components"] = [
        {"type": "MergeObjManager", "numberOfMerges": 2,
         "mergeCompleted": [ev("Ghost", "DoActions", "DoListActions")]},
        doact([SH(["Ghost/Happy"], ["Ghost/Sad"]), SCALE(1.1, 0.3, obj="Ghost", start=1)],
              ignore=True, final=True, tick="Ghost/Tick")]
    L.children[0]["children"].append(L.tick((0, 1.0)))
    L.click_hint("Hint_LampOff", "Lamp", (-1.6, -0.6))
    L.drag_hint("Hint_Cobweb", "Cobweb", "Corner", (-2.6, 0.8), (2.8, 2.3))
    L.drag_hint("Hint_Candle", "Candle", "Table/Spot", (-0.4, -2.3), (1.8, -1.1))
    L.frame_endings("Ghost/Happy")
    return L


@level(61)
def grumpy_bear():
    # The bear snores in its cave. Open the honey jar, hold it under the bear's nose until it
    # sniffs itself half awake, then play the music box: it wakes smiling. The alarm clock
    # (tempting: the quick way) jolts it awake grumpy and loses.
    L = Level(61, "Wake the grumpy bear gently")
    L.target_item = "BearAwakeSmiling"
    n = L.node
    L.add(
        n("Cave", (1.2, 0.0), "CaveInside", (4.0, 3.6)),
        n("Bear", (1.4, -0.9), children=[
            n("Asleep", (0, 0), "BearAsleep", (1.8, 1.2)),
            n("Sniffing", (0, 0), "BearSniffing", (1.8, 1.2), active=False),
            n("Smiling", (0, 0), "BearAwakeSmiling", (1.8, 1.4), active=False),
            n("Grumpy", (0, 0), "BearAwakeGrumpy", (1.8, 1.4), active=False),
            n("Nose", (-0.7, 0.3), col="trigger", colsize=(0.8, 0.8),
              comps=[hold("Honey", 1.0, [SH(["Bear/Sniffing", "MusicBox"], ["Bear/Asleep"]),
                                         SHAKE(0.3, 0.05, obj="Bear")],
                          before=[sound("Sfx/Collect")])])]),
        n("Jar", (-1.4, -2.2), "HoneyJarClosed", (0.6, 0.7), col="solid",
          comps=[tap([SH(["Honey", "Lid"], ["Jar"])], done=[sound("Sfx/SelectItem")])]),
        n("Lid", (-2.0, -2.5), "JarLid", (0.5, 0.2), active=False),
        L.item("Honey", (-1.4, -2.2), "HoneyJarOpen", (0.6, 0.7), active=False,
               comps=[drag(ignore=True)]),
        n("Clock", (-2.2, 0.6), "AlarmClock", (0.6, 0.6), col="solid",
          comps=[tap([SHAKE(0.4, 0.2), SH(["Bear/Grumpy"], ["Bear/Asleep", "Bear/Sniffing"])],
                     before=[sound("Sfx/Button")], done=LOSE)]),
        n("MusicBox", (-0.6, 0.4), "MusicBox", (0.7, 0.5), col="solid", active=False,
          comps=[tap([ROT(180, 0.4, obj="MusicBox/Crank"),
                      SH(["Bear/Smiling"], ["Bear/Sniffing"]), WAIT(0.3)],
                     final=True, tick="MusicBox/Tick", before=[sound("Sfx/Collect")])],
          children=[n("Crank", (0.4, 0), "MusicBoxCrank", (0.2, 0.3)), L.tick((0, 0.6))]),
    )
    L.click_hint("Hint_OpenJar", "Jar", (-1.4, -2.2))
    L.drag_hint("Hint_HoneyToNose", "Honey", "Bear/Nose", (-1.4, -2.2), (0.7, -0.6), hold=1.2)
    L.click_hint("Hint_MusicBox", "MusicBox", (-0.6, 0.4))
    L.frame_endings("Bear/Smiling")
    return L


@level(62)
def magic_potion():
    # The recipe wants a mushroom and a feather, then three stirs of the ladle. With both in, the
    # brew bubbles and can be stirred; three stirs and it glows. The skull bottle (tempting: it
    # looks the most magic) blows the cauldron up and loses.
    L = Level(62, "Brew the magic potion")
    L.target_item = "BrewGlowing"
    n = L.node
    L.add(
        n("Recipe", (-2.4, 2.0), "RecipeScroll", (1.2, 1.0)),
        n("Cauldron", (1.0, -1.4), "Cauldron", (1.8, 1.4),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 2,
                  "mergeCompleted": [ev("Cauldron/StirZone", None, "SetActive", True),
                                     ev("Cauldron/Bubbles", None, "SetActive", True),
                                     sound("Sfx/UnlockItem")]}],
          children=[
              n("Brew", (0, 0.5), "BrewMurky", (1.4, 0.4)),
              n("Bubbles", (0, 0.8), "BrewBubbles", (1.2, 0.5), active=False),
              n("Glow", (0, 0.6), "BrewGlowing", (1.4, 0.8), active=False),
              n("Smoke", (0, 1.0), "BlackSmoke", (1.6, 1.2), active=False),
              n("Mouth", (0, 0.5), col="trigger", colsize=(1.4, 0.8)),
              n("StirZone", (0, 0.5), col="trigger", colsize=(0.8, 0.6), active=False,
                comps=[count("Ladle", 3, [SH(["Cauldron/Glow"], ["Cauldron/Brew", "Cauldron/Bubbles"]),
                                          SCALE(1.1, 0.3, obj="Cauldron", start=1)],
                             ignore=True, final=True, tick="Cauldron/StirZone/Tick")],
                children=[L.tick((1.0, 0.3))])]),
        L.item("Mushroom", (-2.6, -0.6), "RedMushroom", (0.5, 0.5),
               comps=[drag("Cauldron/Mouth", [SH([], ["Mushroom/Pic"]), SHAKE(0.2, 0.05, obj="Cauldron/Brew")],
                           done=[ev("Cauldron", "MergeObjManager", "Merge")])]),
        L.item("Feather", (-1.4, 0.6), "BlueFeather", (0.3, 0.7),
               comps=[drag("Cauldron/Mouth", [SH([], ["Feather/Pic"]), SHAKE(0.2, 0.05, obj="Cauldron/Brew")],
                           done=[ev("Cauldron", "MergeObjManager", "Merge")])]),
        L.item("Skull", (3.0, 0.8), "SkullBottle", (0.4, 0.7),
               comps=[drag("Cauldron/Mouth", [SH(["Cauldron/Smoke"], ["Skull/Pic", "Cauldron/Brew"]),
                                              SHAKE(0.5, 0.3, obj="Cauldron")], done=LOSE)]),
        L.item("Ladle", (2.6, -0.2), "Ladle", (0.3, 1.0),
               comps=[drag("Cauldron/StirZone", [ROT(20, 0.1, obj="Cauldron/Brew"), ROT(0, 0.1, obj="Cauldron/Brew")],
                           done=[sound("Sfx/Drag")])]),
    )
    L.drag_hint("Hint_Mushroom", "Mushroom", "Cauldron/Mouth", (-2.6, -0.6), (1.0, -0.9))
    L.drag_hint("Hint_Feather", "Feather", "Cauldron/Mouth", (-1.4, 0.6), (1.0, -0.9))
    for k in range(1, 4):
        L.drag_hint("Hint_Stir%d" % k, "Ladle", "Cauldron/StirZone", (2.6, -0.2), (1.0, -0.9))
    L.frame_endings("Cauldron/Glow")
    return L


@level(63)
def plant_seed():
    # Dig a hole with the trowel, drop the seed in, water it (a hold), then blow the cloud off
    # the sun so the sprout shoots up. A seed on hard soil just lies there; the weedkiller
    # (tempting: the green bottle) kills the bed and loses.
    L = Level(63, "Plant the seed")
    L.target_item = "Sunflower"
    n = L.node
    L.add(
        n("Sun", (2.4, 2.3), "Sun", (1.0, 1.0)),
        n("Cloud", (2.4, 2.2), "GreyCloud", (1.6, 0.8), col="solid", comps=[tap([SHAKE(0.3, 0.1)])]),
        n("CloudReady", (2.4, 2.2), col="solid", colsize=(1.6, 0.8), active=False,
          comps=[tap([MOVE(["CloudAway"], 0.6, obj="Cloud"), SCALE(1, 0.5, obj="Bed/Flower", start=0.2),
                      WAIT(0.2)],
                     final=True, tick="CloudReady/Tick", before=[sound("Sfx/Collect")])],
          children=[L.tick((-1.0, 0))]),
        n("CloudAway", (5.5, 2.6)),
        n("Bed", (0.4, -1.8), "SoilBed", (2.0, 0.6), children=[
            n("Soil", (0, 0), col="trigger", colsize=(1.4, 0.6)),
            n("Ground", (0, 0), col="trigger", colsize=(2.0, 0.6)),
            n("Hole", (0, 0.1), "SoilHole", (0.5, 0.3), active=False,
              comps=[{"type": "BoxCollider2D", "size": [0.6, 0.4], "isTrigger": True}]),
            n("Seed", (0, 0.15), "SeedInHole", (0.2, 0.2), active=False),
            n("Sprout", (0, 0.4), "Sprout", (0.3, 0.4), active=False),
            n("Flower", (0, 0.8), "Sunflower", (0.8, 1.4), active=False, scale=0.2),
            n("Dead", (0, 0.2), "WitheredSoil", (2.0, 0.5), active=False),
            n("WaterZone", (0, 0.4), col="trigger", colsize=(1.4, 1.2), active=False,
              comps=[hold("WateringCan", 1.0, [SH(["Bed/Sprout", "CloudReady"], ["Bed/Seed"])],
                          before=[sound("Sfx/Collect")])])]),
        L.item("Trowel", (-2.2, -0.6), "Trowel", (0.3, 0.8),
               comps=[drag("Bed/Soil", [SH(["Bed/Hole"], ["Bed/Soil"]), SHAKE(0.2, 0.1, obj="Trowel/Pic")],
                           done=[sound("Sfx/Drag")])]),
        L.item("SeedPacket", (-1.2, 1.2), "SeedPacket", (0.5, 0.7),
               comps=[drag("Bed/Hole", [SH(["Bed/Seed", "Bed/WaterZone"], ["Bed/Hole", "SeedPacket/Pic"])])]),
        L.item("WateringCan", (-2.4, -2.4), "WateringCan", (0.9, 0.6), comps=[drag(ignore=True)]),
        L.item("Weedkiller", (3.0, -0.6), "WeedkillerBottle", (0.4, 0.8),
               comps=[drag("Bed/Ground", [SH(["Bed/Dead"], ["Weedkiller/Pic"])], done=LOSE)]),
    )
    L.drag_hint("Hint_Dig", "Trowel", "Bed/Soil", (-2.2, -0.6), (0.4, -1.8))
    L.drag_hint("Hint_Seed", "SeedPacket", "Bed/Hole", (-1.2, 1.2), (0.4, -1.7))
    L.drag_hint("Hint_Water", "WateringCan", "Bed/WaterZone", (-2.4, -2.4), (0.4, -1.2), hold=1.2)
    L.click_hint("Hint_Cloud", "CloudReady", (2.4, 2.2))
    L.frame_endings("Bed/Flower")
    return L


@level(64)
def frog_jump():
    # The frog will not leap across the gap. Slide the lily pad into the gap, let the fly out of
    # its jar, then tap the frog: it hops over the pad after the fly. Tapping the frog before the
    # pad is there (tempting: it looks ready) drops it in the pond: lost.
    L = Level(64, "Make the frog jump")
    L.target_item = "FrogHappy"
    n = L.node
    L.add(
        n("Pond", (0.6, -1.6), "PondWater", (3.6, 1.2)),
        n("NearBank", (-2.0, -1.4), "GrassBank", (1.2, 0.8)),
        n("FarBank", (2.9, -1.4), "GrassBank", (1.2, 0.8), children=[
            n("FrogThere", (0, 0.5), "FrogHappy", (0.7, 0.6), active=False),
            n("Landing", (0, 0.5)),
            L.tick((0, 1.1))]),
        n("Frog", (-2.0, -0.9), "FrogSitting", (0.7, 0.6)),
        n("FrogTap", (-2.0, -0.9), col="solid", colsize=(0.7, 0.6),
          comps=[tap([MOVE(["Splash"], 0.4, obj="Frog"), SH(["Ripple"], ["Frog"])], done=LOSE)]),
        n("FrogWaits", (-2.0, -0.9), col="solid", colsize=(0.7, 0.6), active=False,
          comps=[tap([SHAKE(0.3, 0.05, obj="Frog")])]),
        n("FrogReady", (-2.0, -0.9), col="solid", colsize=(0.7, 0.6), active=False,
          comps=[tap([MOVE(["Pad/Top", "FarBank/Landing"], 0.8, obj="Frog", smooth=True),
                      SH(["FarBank/FrogThere"], ["Frog", "Fly"]), WAIT(0.2)],
                     final=True, tick="FarBank/Tick", before=[sound("Sfx/Collect")])]),
        n("Splash", (-0.8, -1.8)),
        n("Ripple", (-0.8, -1.8), "WaterRipple", (0.8, 0.3), active=False),
        n("Gap", (0.6, -2.3), col="trigger", colsize=(0.6, 0.6)),
        n("Pad", (-0.9, -2.3), "LilyPad", (0.9, 0.4), col="solid",
          comps=[drag("Gap", [SH(["FrogWaits", "Jar"], ["FrogTap", "Gap"])], move=1,
                      clamp=(-0.9, 0.6), stay=True, done=[sound("Sfx/Drag")])],
          children=[n("Top", (0, 0.5))]),
        n("Jar", (-2.6, 1.0), "JarWithFly", (0.6, 0.8), col="solid", active=False,
          comps=[tap([SH(["Fly", "FrogReady"], ["FrogWaits"])], before=[sound("Sfx/SelectItem")])]),
        n("Fly", (2.9, 0.6), "Fly", (0.3, 0.2), active=False),
        n("FlyPath", (2.9, 0.6), comps=[mover("Fly", (-0.4, -0.2), (0.4, 0.2), 1.0, 0.1, flip=0)]),
    )
    L.drag_hint("Hint_SlidePad", "Pad", "Gap", (-0.9, -2.3), (0.6, -2.3))
    L.click_hint("Hint_OpenJar", "Jar", (-2.6, 1.0))
    L.click_hint("Hint_Jump", "FrogReady", (-2.0, -0.9))
    L.frame_endings("FarBank/FrogThere")
    return L


@level(65)
def drowning_phone():
    # The phone lies at the bottom of a full sink. Pull the plug's chain to drain it, lift the
    # phone into the bowl of rice, then tap it awake. The microwave (tempting: dry it fast)
    # fries it and loses.
    L = Level(65, "Save the drowning phone")
    L.target_item = "PhoneScreenOn"
    n = L.node
    L.add(
        n("Sink", (0.4, -1.2), "KitchenSink", (2.6, 1.2), children=[
            n("Water", (0, 0.1), "SinkWaterFull", (2.2, 0.8)),
            n("Plug", (0.6, -0.3), "SinkPlug", (0.3, 0.2))]),
        n("Chain", (0, 0), comps=[{"type": "LineRenderer", "startWidth": 0.04, "endWidth": 0.04},
                                  {"type": "DrawLineRealTime", "Path": [ref("Sink/Plug"), ref("ChainRing")],
                                   "line": ref("Chain", "LineRenderer"), "isSmoothLine": False,
                                   "lineSegmentSize": 0.2}]),
        n("ChainRing", (1.4, -0.4), "ChainRing", (0.3, 0.3), col="solid",
          comps=[drag("Pulled", [FADE(1, 0, 0.5, ["Sink/Water"]), SH(["Phone"], ["Sink/Plug", "Pulled"])],
                      move=2, clamp=(-0.4, 1.0), stay=True, done=[sound("Sfx/Drag")])]),
        n("Pulled", (1.4, 0.8), col="trigger", colsize=(0.4, 0.3)),
        L.item("Phone", (-0.2, -1.3), "WetPhone", (0.4, 0.7), active=False,
               comps=[drag("Rice/Bowl", [SH(["Rice/PhoneIn"], ["Phone/Pic", "Rice/Bowl"]), WAIT(0.6),
                                         SH(["Rice/Power"])])]),
        n("Rice", (-2.2, -2.2), "BowlOfRice", (1.2, 0.6), children=[
            n("Bowl", (0, 0), col="trigger", colsize=(1.2, 0.6)),
            n("PhoneIn", (0, 0.2), "PhoneInRice", (0.6, 0.4), active=False),
            n("PhoneOn", (0, 0.2), "PhoneScreenOn", (0.6, 0.4), active=False),
            n("Power", (0, 0.2), col="solid", colsize=(0.6, 0.4), active=False,
              comps=[tap([SH(["Rice/PhoneOn"], ["Rice/PhoneIn"]), SHAKE(0.2, 0.05, obj="Rice/PhoneOn"),
                          WAIT(0.2)],
                         final=True, tick="Rice/Power/Tick", before=[sound("Sfx/Button")])],
              children=[L.tick((0, 0.6))])]),
        n("Microwave", (2.6, 1.0), "Microwave", (1.4, 0.9), children=[
            n("Door", (0, 0), col="trigger", colsize=(1.2, 0.8),
              comps=[trig("Phone", [SH(["Microwave/Sparks"], ["Phone/Pic"]),
                                    SHAKE(0.4, 0.2, obj="Microwave")], done=LOSE)]),
            n("Sparks", (0, 0), "ElectricSparks", (1.0, 0.6), active=False)]),
    )
    L.drag_hint("Hint_PullChain", "ChainRing", "Pulled", (1.4, -0.4), (1.4, 0.8))
    L.drag_hint("Hint_PhoneInRice", "Phone", "Rice/Bowl", (-0.2, -1.3), (-2.2, -2.2))
    L.click_hint("Hint_PowerOn", "Rice/Power", (-2.2, -2.0))
    L.frame_endings("Rice/PhoneOn")
    return L


@level(66)
def find_password():
    # The laptop is locked. The password is on a note under the coffee mug: slide the mug off it,
    # read the tiny note through the magnifier (a hold), set the two dials to the note's 2 and 7
    # with their arrows, then press Enter. The "1234" note on the monitor only makes the screen
    # shake; the wrong arrows turn a dial away from its number; "Forgot password?" locks the
    # laptop for good and loses.
    L = Level(66, "Find the password")
    L.target_item = "LaptopDesktop"
    n = L.node
    digits = ["Digit_%d" % d for d in range(10)]
    for d in digits:
        L.sprites[d] = (0.4, 0.4)

    def dial(name, x, number, answer):
        return n(name, (x, 0.1), digits[number], (0.4, 0.4),
                 comps=[{"type": "SolveMath", "answer": answer, "number": number,
                         "_renderer": ref("Laptop/Code/" + name, "SpriteRenderer"), "numbers": digits}])

    def arrow(name, x, y, dial_name, method, sprite):
        return n(name, (x, y), sprite, (0.4, 0.3), col="solid",
                 comps=[tap([WAIT(0.1)], done=[ev("Laptop/Code/" + dial_name, "SolveMath", method),
                                               sound("Sfx/Button")])])
    L.add(
        n("Laptop", (1.2, 0.6), "LaptopLockScreen", (2.6, 1.8), children=[
            n("Desktop", (0, 0.1), "LaptopDesktop", (2.4, 1.4), active=False),
            n("LockedOut", (0, 0.1), "LaptopLockedOut", (2.4, 1.4), active=False),
            n("Forgot", (1.0, -0.75), "ForgotPasswordLink", (0.5, 0.2), col="solid",
              comps=[tap([SH(["Laptop/LockedOut"], ["Laptop/Code"]), SHAKE(0.4, 0.15, obj="Laptop")],
                         done=LOSE)]),
            n("Code", (0, 0), active=False,
              comps=[{"type": "SolveMathManager",
                      "maths": [ref("Laptop/Code/Dial1"), ref("Laptop/Code/Dial2")],
                      "allMathSolved": [ev("Laptop/Code/Enter", None, "SetActive", True),
                                        sound("Sfx/UnlockItem")]}],
              children=[dial("Dial1", -0.5, 1, 2), dial("Dial2", 0.5, 8, 7),
                        arrow("Dial1Up", -0.5, 0.5, "Dial1", "Up", "ArrowUp"),
                        arrow("Dial1Down", -0.5, -0.3, "Dial1", "Down", "ArrowDown"),
                        arrow("Dial2Up", 0.5, 0.5, "Dial2", "Up", "ArrowUp"),
                        arrow("Dial2Down", 0.5, -0.3, "Dial2", "Down", "ArrowDown"),
                        n("Enter", (0, -0.75), col="solid", colsize=(0.6, 0.25), active=False,
                          children=[n("Pic", (0, 0), "EnterKey", (0.6, 0.25))],
                          comps=[tap([FADE(1, 0, 0.4, ["Laptop"]),
                                      SH(["Laptop/Desktop"], ["Laptop/Code/" + k for k in (
                                          "Dial1", "Dial2", "Dial1Up", "Dial1Down", "Dial2Up",
                                          "Dial2Down", "Enter/Pic")]),
                                      WAIT(0.2)],
                                     final=True, tick="Laptop/Tick", before=[sound("Sfx/Button")])])]),
            L.tick((1.5, 0.8))]),
        n("MonitorNote", (-0.4, 1.9), "StickyNote1234", (0.6, 0.6), col="solid",
          comps=[tap([SHAKE(0.3, 0.1, obj="Laptop")])]),
        n("NoteZone", (-1.2, -1.6), col="trigger", colsize=(0.8, 0.8)),
        n("Note", (-1.2, -1.6), "TinyNote", (0.5, 0.5), active=False, children=[
            n("Big", (0, 1.0), "NoteTwoSeven", (1.0, 0.6), active=False),
            n("ReadZone", (0, 0), col="trigger", colsize=(1.0, 0.8),
              comps=[hold("Magnifier", 1.0, [SH(["Note/Big", "Laptop/Code"]),
                                             SCALE(1, 0.3, obj="Note/Big", start=0.3)],
                          before=[sound("Sfx/SelectItem")])])]),
        n("Mug", (-1.2, -1.6), "CoffeeMug", (0.6, 0.7), col="solid",
          comps=[drag("NoteZone", [SH(["Note"]), WAIT(0.1)], exit=True, stay=True,
                      done=[sound("Sfx/Drag")])]),
        L.item("Magnifier", (2.4, -2.0), "MagnifyingGlass", (0.6, 0.6), comps=[drag(ignore=True)]),
    )
    L.drag_hint("Hint_MoveMug", "Mug", "NoteZone", (-1.2, -1.6), (-1.2, -0.2))
    L.drag_hint("Hint_ReadNote", "Magnifier", "Note/ReadZone", (2.4, -2.0), (-1.2, -1.6), hold=1.2)
    L.click_hint("Hint_Dial1", "Laptop/Code/Dial1Up", (0.7, 1.1))
    L.click_hint("Hint_Dial2", "Laptop/Code/Dial2Down", (1.7, 0.3))
    L.click_hint("Hint_Enter", "Laptop/Code/Enter", (1.2, -0.15))
    L.frame_endings("Laptop/Desktop")
    return L


@level(67)
def astronaut_home():
    # The astronaut is stranded on the moon beside her rocket. Hold the fuel nozzle at the tank
    # until the gauge is full (the hose follows the nozzle), help her into the hatch that then
    # opens (she sits in the rocket and rides with it), then pull the launch lever. Pulling the
    # lever first (tempting: it is right there) fires an empty rocket that sputters and tips
    # over: lost.
    L = Level(67, "Help the astronaut go home")
    L.target_item = "PlanetEarth"
    n = L.node
    L.add(
        n("Earth", (-1.4, 2.2), "PlanetEarth", (0.9, 0.9)),
        n("Meteor", (0.0, 2.0), "Meteor", (0.4, 0.3)),
        n("MeteorPath", (0.2, 2.0), comps=[mover("Meteor", (-0.8, 0.2), (0.8, -0.2), 0.8, 0.4)]),
        n("MoonGround", (0.4, -2.6), "MoonSurface", (6.0, 0.6)),
        n("Rocket", (1.8, -0.6), "Rocket", (1.0, 2.2), children=[
              n("Gauge", (-0.7, -0.6), "FuelGaugeEmpty", (0.2, 0.8), children=[
                  n("Fill", (0, 0), "FuelGaugeFull", (0.2, 0.8), scale=0.1)]),
              n("Tank", (0, -0.6), col="trigger", colsize=(0.8, 0.6),
                comps=[hold("Nozzle", 1.5, [SCALE(1, 0.5, obj="Rocket/Gauge/Fill", start=0.1),
                                            SH(["Rocket/Hatch", "Rocket/HatchOpen"], ["Rocket/HatchShut"])],
                            before=[sound("Sfx/Collect")])]),
              n("HatchShut", (0, 0.3), "RocketHatchShut", (0.5, 0.5)),
              n("HatchOpen", (0, 0.3), "RocketHatchOpen", (0.5, 0.5), active=False),
              n("Hatch", (0, 0.3), col="trigger", colsize=(0.6, 0.6), active=False),
              n("Seat", (0, 0.3)),
              n("Flame", (0, -1.4), "RocketFlame", (0.6, 0.6), active=False),
              n("Smoke", (0, -1.0), "BlackSmoke", (1.2, 0.8), active=False),
              L.tick((0.9, 1.0))]),
        n("Sky", (1.8, 5.0)),
        n("Pump", (-2.2, -1.7), "FuelPump", (0.7, 1.2), children=[n("Outlet", (0.3, 0.3))]),
        n("Hose", (0, 0), comps=[{"type": "LineRenderer", "startWidth": 0.06, "endWidth": 0.06},
                                 {"type": "DrawLineRealTime", "Path": [ref("Pump/Outlet"), ref("Nozzle")],
                                  "line": ref("Hose", "LineRenderer"), "isSmoothLine": False,
                                  "lineSegmentSize": 0.2}]),
        L.item("Nozzle", (-1.4, -1.9), "FuelNozzle", (0.4, 0.3), comps=[drag(ignore=True)]),
        n("Astronaut", (-0.4, -1.8), "AstronautWaving", (0.6, 0.9), col="solid",
          comps=[{"type": "TransformUtils"},
                 drag("Rocket/Hatch", [MOVE(["Rocket/Seat"], 0.3, obj="Astronaut"),
                                       SH(["LeverReady"], ["Rocket/Hatch", "LeverEarly"])],
                      stay=True,
                      done=[ev("Astronaut", "TransformUtils", "SetParentTo", ref("Rocket")),
                            sound("Sfx/SelectItem")])]),
        n("LeverBase", (0.6, -1.4), "LeverBase", (0.4, 0.3)),
        n("LeverDown", (0.6, -2.2), col="trigger", colsize=(0.4, 0.3)),
        n("LeverEarly", (0.6, -1.2), "LaunchLever", (0.3, 0.6), col="solid",
          comps=[drag("LeverDown", [SH(["Rocket/Smoke"]), SHAKE(0.3, 0.2, obj="Rocket"),
                                    ROT(-70, 0.4, obj="Rocket")],
                      move=2, clamp=(-2.2, -1.2), stay=True, done=LOSE)]),
        n("LeverReady", (0.6, -1.2), "LaunchLever", (0.3, 0.6), col="solid", active=False,
          comps=[drag("LeverDown", [SH(["Rocket/Flame"]), SHAKE(0.3, 0.05, obj="Rocket"),
                                    MOVE(["Sky"], 1.0, obj="Rocket")],
                      move=2, clamp=(-2.2, -1.2), stay=True, final=True, tick="Rocket/Tick",
                      before=[sound("Sfx/Collect")])]),
    )
    L.drag_hint("Hint_Fuel", "Nozzle", "Rocket/Tank", (-1.4, -1.9), (1.8, -1.2), hold=1.7)
    L.drag_hint("Hint_Board", "Astronaut", "Rocket/Hatch", (-0.4, -1.8), (1.8, -0.3))
    L.drag_hint("Hint_Launch", "LeverReady", "LeverDown", (0.6, -1.2), (0.6, -2.2))
    L.frame_endings("Earth")
    return L


@level(68)
def cat_in_box():
    # The cat hides in a taped box while the vacuum cleaner roars. Pull the vacuum's plug out of
    # the wall (drag it off the socket and let go: the scissors lay behind it), cut the tape, open
    # the flaps, then lead the laser dot from the box to the cushion: the cat leaps out after it.
    # Knocking on the box only rattles it; the vacuum's turbo button makes the cat claw in deeper
    # and tips the box over: lost.
    L = Level(68, "Get the cat out of the box")
    L.target_item = "CatOnCushion"
    n = L.node
    L.add(
        n("Vacuum", (-2.2, -1.4), "VacuumCleaner", (0.9, 1.4), children=[
            n("Noise", (0.3, 0.9), "NoiseLines", (0.6, 0.4)),
            n("Hose", (0.2, -0.4))]),
        n("Turbo", (-2.2, -0.6), "TurboButton", (0.4, 0.3), col="solid",
          comps=[tap([SHAKE(0.4, 0.2, obj="Box"), ROT(30, 0.3, obj="Box")],
                     before=[sound("Sfx/Button")], done=LOSE)]),
        n("Cable", (0, 0), comps=[{"type": "LineRenderer", "startWidth": 0.04, "endWidth": 0.04},
                                  {"type": "DrawLineRealTime", "Path": [ref("Vacuum/Hose"), ref("Plug")],
                                   "line": ref("Cable", "LineRenderer"), "isSmoothLine": True,
                                   "lineSegmentSize": 0.2}]),
        n("Socket", (-0.6, 1.2), "WallSocket", (0.5, 0.5), children=[
            n("Zone", (0, 0), col="trigger", colsize=(0.6, 0.6))]),
        n("Plug", (-0.6, 1.2), "PowerPlug", (0.3, 0.4), col="solid",
          comps=[drag("Socket/Zone", [SH(["Scissors"], ["Vacuum/Noise"]), FADE(1, 0.5, 0.3, ["Vacuum"])],
                      exit=True, stay=True, done=[sound("Sfx/Drag")])]),
        n("Box", (1.2, -1.3), "CardboardBox", (1.8, 1.4), children=[
            n("Tape", (0, 0.75), "PackingTape", (1.6, 0.15)),
            n("TapeEnd", (0.8, 0.75), col="trigger", colsize=(0.3, 0.3)),
            n("FlapLeft", (-0.45, 0.75), "BoxFlap", (0.9, 0.15)),
            n("FlapRight", (0.45, 0.75), "BoxFlap", (0.9, 0.15)),
            n("Knock", (0, -0.2), col="solid", colsize=(1.8, 0.8),
              comps=[tap([SHAKE(0.3, 0.05, obj="Box")])]),
            n("Flaps", (0, 0.75), col="solid", colsize=(1.6, 0.4), active=False,
              comps=[tap([ROT(70, 0.3, obj="Box/FlapLeft"), ROT(-70, 0.3, obj="Box/FlapRight"),
                          SH(["Dot", "Box/Eyes"])], before=[sound("Sfx/SelectItem")])]),
            n("Eyes", (0, 0.5), "CatEyesPeeking", (0.6, 0.2), active=False),
            n("Cat", (0, 0.4), "CatLeaping", (0.8, 0.6), active=False)]),
        n("Scissors", (-0.4, -0.55), "Scissors", (0.6, 0.3), col="solid", active=False,
          comps=[drag("Box/TapeEnd", [SH(["Box/Flaps"], ["Box/Tape"]), SHAKE(0.2, 0.05, obj="Box/FlapLeft")],
                      move=1, clamp=(-0.4, 2.0), done=[sound("Sfx/Drag")])]),
        n("Cushion", (-1.0, -2.3), "Cushion", (1.2, 0.4), children=[
            n("Spot", (0, 0.2), col="trigger", colsize=(0.8, 0.5)),
            n("CatOn", (0, 0.35), "CatOnCushion", (0.9, 0.6), active=False),
            L.tick((0, 0.9))]),
        L.item("Dot", (1.2, -0.3), "LaserDot", (0.25, 0.25), active=False,
               comps=[drag("Cushion/Spot",
                           [SH(["Box/Cat"], ["Box/Eyes"]),
                            MOVE(["JumpTop", "Cushion/Spot"], 0.7, obj="Box/Cat", smooth=True),
                            SH(["Cushion/CatOn"], ["Box/Cat", "Dot/Pic"]), WAIT(0.2)],
                           stay=True, final=True, tick="Cushion/Tick")]),
        n("JumpTop", (0.2, 0.4)),
    )
    L.drag_hint("Hint_Unplug", "Plug", "Socket/Zone", (-0.6, 1.2), (0.6, 1.8))
    L.drag_hint("Hint_CutTape", "Scissors", "Box/TapeEnd", (-0.4, -0.55), (2.0, -0.55))
    L.click_hint("Hint_OpenFlaps", "Box/Flaps", (1.2, -0.55))
    L.drag_hint("Hint_LaserDot", "Dot", "Cushion/Spot", (1.2, -0.3), (-1.0, -2.1))
    L.frame_endings("Cushion/CatOn")
    return L


@level(69)
def monster_laugh():
    # A grumpy monster stands guard by its stool. Pull its big boot off (drag the boot away and
    # let go), tickle its bare sole with the feather (a hold; brushing its knee on the way makes
    # the girl giggle), then slip the whoopee cushion onto the stool it sits back down on. The
    # clown horn only makes it yawn; the bucket of cold water makes it roar: lost.
    L = Level(69, "Make the monster laugh")
    L.target_item = "MonsterLaughing"
    n = L.node
    L.add(
        n("Monster", (1.2, 0.3), children=[
            n("Grumpy", (0, 0), "MonsterGrumpy", (2.0, 2.6)),
            n("Smiling", (0, 0), "MonsterSmiling", (2.0, 2.6), active=False),
            n("Laughing", (0, 0), "MonsterLaughing", (2.0, 2.6), active=False),
            n("Roaring", (0, 0), "MonsterRoaring", (2.0, 2.6), active=False),
            n("Body", (0, 0.3), col="trigger", colsize=(1.6, 1.8)),
            n("BareFoot", (0.4, -1.9), "MonsterBareFoot", (0.7, 0.4), active=False),
            n("Knee", (-0.7, -1.4),
              comps=[{"type": "BoxCollider2D", "size": [0.5, 0.5]}, body(constraints=7),
                     transitor("Feather", started=[sound("Sfx/SelectItem")])]),
            n("Sole", (0.4, -1.9), col="trigger", colsize=(0.8, 0.6), active=False,
              comps=[hold("Feather", 1.5, [SH(["Monster/Smiling", "Stool/Seat"], ["Monster/Grumpy"]),
                                           SHAKE(0.4, 0.05, obj="Monster")],
                          before=[sound("Sfx/Collect")])])]),
        n("FootZone", (1.6, -1.6), col="trigger", colsize=(0.8, 0.6)),
        n("Boot", (1.6, -1.6), "MonsterBoot", (0.7, 0.5), col="solid",
          comps=[drag("FootZone", [SH(["Monster/BareFoot", "Monster/Sole"]), SHAKE(0.2, 0.05, obj="Boot")],
                      exit=True, stay=True, done=[sound("Sfx/Drag")])]),
        L.item("Feather", (-1.6, -0.4), "Feather", (0.3, 0.6), comps=[body(kind=1), drag(ignore=True)]),
        n("Stool", (2.7, -0.4), "Stool", (0.8, 0.6), children=[
            n("Seat", (0, 0.2), col="trigger", colsize=(0.8, 0.4), active=False),
            n("CushionOn", (0, 0.3), "WhoopeeCushionFlat", (0.6, 0.2), active=False),
            L.tick((0, 0.9))]),
        L.item("Cushion", (-0.6, -2.3), "WhoopeeCushion", (0.6, 0.3),
               comps=[drag("Stool/Seat", [SH(["Stool/CushionOn"], ["Cushion/Pic", "Stool/Seat"]),
                                          SH(["Monster/Laughing"], ["Monster/Smiling"]),
                                          ROT(10, 0.2, obj="Monster"), ROT(-10, 0.2, obj="Monster"),
                                          ROT(0, 0.2, obj="Monster")],
                           final=True, tick="Stool/Tick", before=[sound("Sfx/SelectItem")])]),
        n("Horn", (-2.4, 0.4), "ClownHorn", (0.5, 0.4), col="solid",
          comps=[tap([SCALE(1.2, 0.2), SCALE(1, 0.2), SHAKE(0.3, 0.05, obj="Monster")],
                     before=[sound("Sfx/Button")])]),
        L.item("Bucket", (-2.2, -2.1), "BucketOfIceWater", (0.7, 0.7),
               comps=[drag("Monster/Body", [SH(["Monster/Roaring"], ["Monster/Grumpy", "Monster/Smiling",
                                                                     "Bucket/Pic"]),
                                            SHAKE(0.5, 0.2, obj="Monster")], done=LOSE)]),
    )
    L.drag_hint("Hint_Boot", "Boot", "FootZone", (1.6, -1.6), (2.8, -2.3))
    L.drag_hint("Hint_Tickle", "Feather", "Monster/Sole", (-1.6, -0.4), (1.6, -1.6), hold=1.7)
    L.drag_hint("Hint_Cushion", "Cushion", "Stool/Seat", (-0.6, -2.3), (2.7, -0.2))
    L.frame_endings("Monster/Laughing")
    return L


@level(70)
def piggy_bank():
    # The piggy bank is hungry. One coin hides under the sofa cushion (lift it), the other has
    # rolled under the sofa (fish it out with the magnet on its stick, along the floor); feed both
    # into the slot, in either order. The nose button only oinks; the hammer (tempting: the quick
    # way to the money) smashes the pig: lost.
    L = Level(70, "Fill the piggy bank")
    L.target_item = "PiggyBankFull"
    n = L.node

    def coin(name, pos):
        return L.item(name, pos, "GoldCoin", (0.4, 0.4), active=False,
                      comps=[drag("Pig/Slot", [SH([], [name + "/Pic"]), SHAKE(0.2, 0.05, obj="Pig/Body")],
                                  done=[ev("Pig", "MergeObjManager", "Merge"), sound("Sfx/CoinFly")])])
    L.add(
        n("Sofa", (-1.0, -0.9), "Sofa", (2.4, 1.2)),
        n("Cushion", (-1.0, -0.4), "SofaCushion", (1.0, 0.4), col="solid",
          comps=[tap([MOVE(["CushionUp"], 0.3, obj="Cushion"), SH(["Coin1"])],
                     before=[sound("Sfx/SelectItem")])]),
        n("CushionUp", (-1.0, 0.4)),
        n("UnderSofa", (-0.8, -2.2), col="trigger", colsize=(0.6, 0.4), children=[
            n("Glint", (0, 0), "CoinGlint", (0.3, 0.2))]),
        L.item("Magnet", (-2.6, -2.2), "MagnetOnStick", (0.8, 0.3),
               comps=[drag("UnderSofa", [SH(["Coin2"], ["UnderSofa/Glint"]), WAIT(0.2)],
                           move=1, clamp=(-2.6, -0.8), done=[sound("Sfx/Drag")])]),
        coin("Coin1", (-1.0, -0.4)),
        coin("Coin2", (0.2, -2.2)),
        n("Pig", (1.8, -1.2),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 2,
                  "mergeCompleted": [ev("Pig", "DoActions", "DoListActions")]},
                 doact([SH(["Pig/Happy"], ["Pig/Body"]), SCALE(1.15, 0.3, obj="Pig/Happy", start=1),
                        WAIT(0.2)], ignore=True, final=True, tick="Pig/Tick")],
          children=[n("Body", (0, 0), "PiggyBank", (1.4, 1.0)),
                    n("Happy", (0, 0), "PiggyBankFull", (1.4, 1.0), active=False),
                    n("Broken", (0, -0.2), "PiggyBankShards", (1.6, 0.6), active=False),
                    n("Slot", (0, 0.5), col="trigger", colsize=(0.5, 0.4)),
                    n("Nose", (0.7, 0), col="solid", colsize=(0.3, 0.3),
                      comps=[tap([SHAKE(0.2, 0.05, obj="Pig/Body")], before=[sound("Sfx/Button")])]),
                    L.tick((0, 1.0))]),
        L.item("Hammer", (2.8, 0.8), "Hammer", (0.4, 0.9),
               comps=[drag("Pig/Slot", [SH(["Pig/Broken"], ["Pig/Body", "Hammer/Pic"]),
                                        SHAKE(0.4, 0.2, obj="Pig")], done=LOSE)]),
    )
    L.click_hint("Hint_Cushion", "Cushion", (-1.0, -0.4))
    L.drag_hint("Hint_Magnet", "Magnet", "UnderSofa", (-2.6, -2.2), (-0.8, -2.2))
    L.drag_hint("Hint_Coin1", "Coin1", "Pig/Slot", (-1.0, -0.4), (1.8, -0.7))
    L.drag_hint("Hint_Coin2", "Coin2", "Pig/Slot", (0.2, -2.2), (1.8, -0.7))
    L.alternative_order("Hint_Cushion", "Hint_Magnet", "Hint_Coin2", "Hint_Coin1")
    L.alternative_order("Hint_Cushion", "Hint_Coin1", "Hint_Magnet", "Hint_Coin2")
    L.frame_endings("Pig/Happy")
    return L


@level(71)
def treasure_safe():
    # A painting hides the wall safe. Take the painting down (its back shows the order: moon,
    # star, sun), then swap the lock's three symbol tiles into that order: two swaps, the first
    # putting the moon in place, the second the star and the sun. The handle only rattles; the
    # dynamite (tempting: blast it open) burns the treasure: lost.
    L = Level(71, "Open the treasure safe")
    L.target_item = "GoldBars"
    n = L.node
    slots = {"SlotMoon": 0.0, "SlotStar": 1.1, "SlotSun": 2.2}
    # A round of three: the star sits on the moon's slot, the sun on the star's, the moon on the
    # sun's, so no single swap does it.
    tiles = (("TileStar", "SymbolStar", 0.0, "SlotStar"), ("TileSun", "SymbolSun", 1.1, "SlotSun"),
             ("TileMoon", "SymbolMoon", 2.2, "SlotMoon"))
    safe_children = [
        n("Door", (1.1, 0), "SafeDoorClosed", (3.2, 1.4)),
        n("Open", (1.1, 0), "SafeOpen", (3.2, 1.4), active=False),
        n("Gold", (1.1, -0.2), "GoldBars", (1.4, 0.5), active=False),
        n("Ash", (1.1, -0.2), "BurntTreasure", (1.4, 0.5), active=False),
        n("Front", (1.1, 0), col="trigger", colsize=(3.2, 1.4)),
        n("Handle", (1.1, -0.55), "SafeHandle", (0.5, 0.25), col="solid",
          comps=[tap([SHAKE(0.2, 0.05, obj="Safe/Door")], before=[sound("Sfx/Button")])]),
        L.tick((1.1, 1.0))]
    safe_children += [n(name, (x, 0.2), col="solid", colsize=(0.5, 0.5)) for name, x in slots.items()]
    lock = [n(name, (x, 0.2), pic, (0.5, 0.5), col="trigger",
              comps=[drag(ignore=True, oncomplete=[ev("Safe/Tiles/" + name, "SwapableObj", "SwapPosition")]),
                     {"type": "SwapableObj", "target": ref("Safe/" + target),
                      "hitTrueTarget": [ev("Safe", "MergeObjManager", "Merge")]}])
            for name, pic, x, target in tiles]
    safe_children.append(n("Tiles", (0, 0), active=False, children=lock))
    L.add(
        n("Wall", (0.6, 0.6), "WallpaperStripes", (5.0, 3.0)),
        n("Safe", (0.0, 0.6),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 3,
                  "mergeCompleted": [ev("Safe", "DoActions", "DoListActions")]},
                 doact([FADE(1, 0, 0.4, ["Safe/Door"]), SH(["Safe/Open", "Safe/Gold"], ["Safe/Tiles"]),
                        WAIT(0.2)], ignore=True, final=True, tick="Safe/Tick")],
          children=safe_children),
        n("Painting", (1.1, 0.6), col="solid", colsize=(3.4, 1.6),
          comps=[drag("LeanSpot", [SH(["Safe/Tiles", "Painting/Clue"], ["Painting/Front"])], stay=True,
                      done=[sound("Sfx/Drag")])],
          children=[n("Front", (0, 0), "PaintingOfShip", (3.4, 1.6)),
                    n("Clue", (0, 0), "PaintingBackMoonStarSun", (3.4, 1.6), active=False)]),
        n("LeanSpot", (-0.8, -1.8), col="trigger", colsize=(0.8, 0.6)),
        L.item("Dynamite", (2.8, -2.0), "Dynamite", (0.3, 0.7),
               comps=[drag("Safe/Front", [SH(["Safe/Ash"], ["Safe/Door", "Safe/Tiles", "Dynamite/Pic"]),
                                          SHAKE(0.5, 0.3, obj="Safe")], done=LOSE)]),
    )
    L.drag_hint("Hint_Painting", "Painting", "LeanSpot", (1.1, 0.6), (-0.8, -1.8))
    L.drag_hint("Hint_SwapMoon", "Safe/Tiles/TileMoon", "Safe/SlotMoon", (2.2, 0.8), (0.0, 0.8))
    L.drag_hint("Hint_SwapStar", "Safe/Tiles/TileStar", "Safe/SlotStar", (2.2, 0.8), (1.1, 0.8))
    L.frame_endings("Safe/Gold")
    return L


@level(72)
def lost_penguin():
    # A penguin melts on a hot beach; its family waits on the iceberg across the bay. Make an ice
    # floe at the snack bar's ice machine, help the penguin onto it (it cools down at once), toss
    # the fish to the seal lying in the way (it slides off its rock after it), then push the floe
    # across to the iceberg. Pushing the floe while the seal is still there bumps it and tips
    # the penguin into the sea: lost. The ice lolly only makes the penguin flap.
    L = Level(72, "Return the lost penguin")
    L.target_item = "PenguinFamilyHug"
    n = L.node
    L.add(
        n("Sun", (-1.0, 2.2), "HotSun", (0.9, 0.9)),
        n("Gull", (1.0, 2.0), "Seagull", (0.5, 0.3)),
        n("GullPath", (1.0, 2.0), comps=[mover("Gull", (-1.2, 0), (1.2, 0.2), 1.2, 0.3, flip=0)]),
        n("Sea", (1.4, -1.9), "SeaWater", (3.8, 1.0)),
        n("IceMachine", (-2.3, 0.2), "IceMachine", (0.8, 1.0), col="solid",
          comps=[tap([SH(["Floe"]), SCALE(1, 0.3, obj="Floe", start=0.3), SHAKE(0.2, 0.05, obj="IceMachine")],
                     before=[sound("Sfx/Button")])]),
        n("Lolly", (-1.2, 1.0), "IceLolly", (0.3, 0.6), col="solid",
          comps=[tap([SHAKE(0.3, 0.05, obj="Penguin/Pic")])]),
        n("Floe", (-0.2, -1.9), "IceFloe", (1.0, 0.3), active=False, children=[
            n("Seat", (0, 0.3), col="trigger", colsize=(0.8, 0.6))]),
        L.item("Penguin", (-1.6, -1.3), "PenguinSweating", (0.5, 0.7),
               comps=[drag("Floe/Seat", [SH(["Ride"], ["Penguin/Pic", "Floe"]), WAIT(0.1)],
                           done=[ev("Ride/Sweat", "FadeSprite", "Fade"), sound("Sfx/Collect")])]),
        L.item("Ride", (-0.2, -1.7), "IceFloe", (1.0, 0.3), active=False,
               comps=[drag("Iceberg/Dock", [SH(["Iceberg/Family"], ["Ride/Pic", "Ride/PenguinOn"]),
                                            SHAKE(0.2, 0.05, obj="Iceberg"), WAIT(0.2)],
                           move=1, clamp=(-0.2, 2.6), stay=True, final=True, tick="Iceberg/Tick")],
               children=[n("PenguinOn", (0, 0.4), "PenguinCool", (0.5, 0.7)),
                         n("Sweat", (0.3, 0.7), "SweatDrops", (0.3, 0.3),
                           comps=[{"type": "FadeSprite", "sprite": ref("Ride/Sweat", "SpriteRenderer"),
                                   "from": 1, "to": 0, "duration": 0.5}])]),
        n("Rock", (1.2, -2.0), "SeaRock", (0.8, 0.4)),
        n("SealAway", (1.4, -3.4)),
        n("Seal", (1.2, -1.6), "SealLying", (0.8, 0.5), children=[
            n("Mouth", (-0.2, 0.1), col="trigger", colsize=(0.5, 0.4)),
            n("Block", (0, 0), col="trigger", colsize=(0.6, 0.8),
              comps=[trig("Ride", [SH(["Splash"], ["Ride/PenguinOn"]), SHAKE(0.3, 0.1, obj="Ride")],
                          ignore=True, before=LOSE)])]),
        n("Splash", (1.0, -1.6), "WaterSplash", (0.8, 0.6), active=False),
        L.item("Fish", (-2.4, -2.3), "Fish", (0.6, 0.3),
               comps=[drag("Seal/Mouth", [SH([], ["Fish/Pic"]), MOVE(["SealAway"], 0.5, obj="Seal"),
                                          SH([], ["Seal"])], done=[sound("Sfx/Collect")])]),
        n("Iceberg", (2.9, -1.3), "Iceberg", (1.0, 1.2), children=[
            n("Dock", (-0.3, -0.4), col="trigger", colsize=(0.6, 0.6)),
            n("Waiting", (0, 0.5), "PenguinFamilyWaiting", (0.9, 0.6)),
            n("Family", (0, 0.5), "PenguinFamilyHug", (0.9, 0.6), active=False),
            L.tick((0, 1.1))]),
    )
    L.click_hint("Hint_IceMachine", "IceMachine", (-2.3, 0.2))
    L.drag_hint("Hint_Penguin", "Penguin", "Floe/Seat", (-1.6, -1.3), (-0.2, -1.6))
    L.drag_hint("Hint_Fish", "Fish", "Seal/Mouth", (-2.4, -2.3), (1.0, -1.5))
    L.drag_hint("Hint_Push", "Ride", "Iceberg/Dock", (-0.2, -1.7), (2.6, -1.7))
    L.frame_endings("Iceberg/Family")
    return L


@level(73)
def win_race():
    # The kart race is about to start and the girl's kart has a flat. Roll the spare tyre onto
    # the wheel, press the marshal's button (the lights count down to green and the starter drops
    # the flag), then push the gear stick up: the kart wins by a length. The horn only honks;
    # pushing the gear stick before green is a false start: lost.
    L = Level(73, "Win the race")
    L.target_item = "Trophy"
    n = L.node
    L.add(
        n("Track", (0.4, -1.5), "RaceTrack", (6.0, 1.6)),
        n("Rival", (-0.6, -0.3), "RivalKart", (1.0, 0.6)),
        n("RivalPath", (-0.6, -0.3), comps=[mover("Rival", (0, 0), (0.3, 0), 0.6, 0.1)]),
        n("Kart", (-2.0, -1.7), children=[
            n("Body", (0, 0), "GirlKart", (1.2, 0.7)),
            n("WheelFlat", (-0.35, -0.3), "WheelFlat", (0.4, 0.3)),
            n("WheelNew", (-0.35, -0.3), "Wheel", (0.4, 0.4), active=False),
            n("Wheel", (-0.35, -0.3), col="trigger", colsize=(0.4, 0.4))]),
        n("Horn", (-2.0, -0.9), "KartHorn", (0.3, 0.3), col="solid",
          comps=[tap([SHAKE(0.2, 0.05, obj="Kart")], before=[sound("Sfx/Button")])]),
        L.item("Tyre", (-1.0, 0.0), "SpareTyre", (0.4, 0.4),
               comps=[drag("Kart/Wheel", [SH(["Kart/WheelNew", "Light/Button"],
                                             ["Kart/WheelFlat", "Tyre/Pic", "Kart/Wheel"])],
                           done=[sound("Sfx/Drag")])]),
        n("Light", (0.4, 1.4), "StartLightPole", (0.4, 1.2), children=[
            n("Red", (0, 0.3), "LightRed", (0.3, 0.3)),
            n("Amber", (0, 0), "LightAmber", (0.3, 0.3), active=False),
            n("Green", (0, -0.3), "LightGreen", (0.3, 0.3), active=False),
            n("Button", (0, -0.8), "MarshalButton", (0.4, 0.3), col="solid", active=False,
              comps=[tap([SH(["Light/Amber"], ["Light/Red"]), WAIT(0.3),
                          SH(["Light/Green", "GearReady"], ["Light/Amber", "GearEarly"]),
                          RB("Starter/Flag", True, reset=True)],
                         before=[sound("Sfx/Button")])])]),
        n("Starter", (2.0, 0.6), "RaceStarter", (0.6, 1.0), children=[
            n("Flag", (0.3, 0.5), "CheckeredFlag", (0.4, 0.3),
              comps=[body(gravity=1, simulated=False)])]),
        n("GearUp", (1.4, 0.5), col="trigger", colsize=(0.4, 0.3)),
        n("GearEarly", (1.4, -0.3), "GearStick", (0.25, 0.6), col="solid",
          comps=[drag("GearUp", [SH(["BlackFlag"]), SHAKE(0.3, 0.1, obj="Kart")],
                      move=2, clamp=(-0.3, 0.5), stay=True, done=LOSE)]),
        n("GearReady", (1.4, -0.3), "GearStick", (0.25, 0.6), col="solid", active=False,
          comps=[drag("GearUp", [MOVE(["Bend", "Finish/Line"], 0.8, obj="Kart", smooth=True),
                                 SH(["Finish/Trophy"]), WAIT(0.2)],
                      move=2, clamp=(-0.3, 0.5), stay=True, final=True, tick="Finish/Tick",
                      before=[sound("Sfx/Collect")])]),
        n("BlackFlag", (2.0, 1.4), "BlackFlag", (0.5, 0.4), active=False),
        n("Bend", (0.4, -2.0)),
        n("Finish", (2.8, -1.6), "FinishLine", (0.3, 1.4), children=[
            n("Line", (0, 0)),
            n("Trophy", (0.2, 1.0), "Trophy", (0.5, 0.6), active=False),
            L.tick((0, 1.6))]),
    )
    L.drag_hint("Hint_Tyre", "Tyre", "Kart/Wheel", (-1.0, 0.0), (-2.35, -2.0))
    L.click_hint("Hint_Start", "Light/Button", (0.4, 0.6))
    L.drag_hint("Hint_Gear", "GearReady", "GearUp", (1.4, -0.3), (1.4, 0.5))
    L.frame_endings("Finish/Trophy")
    return L


@level(74)
def broken_heart():
    # The teddy's plush heart has torn in two. Thread the needle with the spool, stitch across
    # the tear three times (one zigzag: each pass through the tear is a stitch), then put the
    # mended heart back in the teddy's chest. The plaster only falls off; the stapler (tempting:
    # the quick fix) rips the heart apart: lost.
    L = Level(74, "Fix the broken heart")
    L.target_item = "PlushHeart"
    n = L.node
    L.add(
        n("Table", (-0.4, -2.0), "SewingTable", (3.6, 0.6)),
        n("Teddy", (1.9, -0.4), children=[
            n("Sad", (0, 0), "TeddySadEmptyChest", (1.4, 1.8)),
            n("Happy", (0, 0), "TeddyHappy", (1.4, 1.8), active=False),
            n("HeartIn", (0, 0.1), "PlushHeart", (0.5, 0.4), active=False),
            n("Chest", (0, 0.1), col="trigger", colsize=(0.6, 0.6)),
            L.tick((0, 1.2))]),
        n("Heart", (-0.4, -1.3), children=[
            n("Left", (-0.3, 0), "PlushHeartLeftHalf", (0.6, 0.9)),
            n("Right", (0.3, 0), "PlushHeartRightHalf", (0.6, 0.9)),
            n("Ripped", (0, 0), "PlushHeartRipped", (1.2, 1.0), active=False),
            n("Stitches", (0, 0), "Stitches", (0.3, 0.8), active=False),
            n("Crack", (0, 0), "TearLine", (0.1, 0.9),
              comps=[{"type": "FadeSprite", "sprite": ref("Heart/Crack", "SpriteRenderer"),
                      "from": 1, "to": 0, "duration": 0.4}]),
            n("Body", (0, 0), col="trigger", colsize=(1.2, 1.0)),
            n("Tear", (0, 0), col="trigger", colsize=(0.2, 1.0), active=False,
              comps=[count("NeedleThreaded", 3,
                           [SH(["Heart/Stitches"]), WAIT(0.3),
                            SH(["HeartMended"], ["Heart/Left", "Heart/Right", "Heart/Stitches"])],
                           done=[ev("Heart/Crack", "FadeSprite", "Fade"), sound("Sfx/Collect")])])]),
        n("Needle", (-1.4, -2.2), "Needle", (0.4, 0.1), children=[
            n("Eye", (0.15, 0), col="trigger", colsize=(0.3, 0.3))]),
        L.item("Spool", (-2.5, -2.2), "SpoolOfRedThread", (0.4, 0.4),
               comps=[drag("Needle/Eye", [SH(["NeedleThreaded", "Heart/Tear"], ["Needle", "Spool/Pic"])],
                           done=[sound("Sfx/SelectItem")])]),
        L.item("NeedleThreaded", (-1.4, -2.2), "NeedleThreaded", (0.3, 0.3), active=False,
               comps=[drag(ignore=True)]),
        L.item("HeartMended", (-0.4, -1.3), "PlushHeartMended", (1.0, 0.9), active=False,
               comps=[drag("Teddy/Chest", [SH(["Teddy/Happy", "Teddy/HeartIn"], ["Teddy/Sad", "HeartMended/Pic"]),
                                           SCALE(1.2, 0.2, obj="Teddy/HeartIn", start=1),
                                           SCALE(1, 0.2, obj="Teddy/HeartIn", start=1.2)],
                           final=True, tick="Teddy/Tick", before=[sound("Sfx/Collect")])]),
        n("Plaster", (-2.4, 0.4), "StickingPlaster", (0.5, 0.2), col="solid",
          comps=[tap([ROT(30, 0.2), SHAKE(0.2, 0.05), ROT(0, 0.2)])]),
        L.item("Stapler", (2.6, -2.2), "Stapler", (0.7, 0.3),
               comps=[drag("Heart/Body", [SH(["Heart/Ripped"], ["Heart/Left", "Heart/Right", "Stapler/Pic"]),
                                          SHAKE(0.4, 0.15, obj="Heart")], done=LOSE)]),
    )
    L.drag_hint("Hint_Thread", "Spool", "Needle/Eye", (-2.5, -2.2), (-1.25, -2.2))
    L.drag_hint("Hint_Stitch", "NeedleThreaded", "Heart/Tear", (-1.4, -2.2), (0.1, -1.7),
                via=[(-0.9, -0.9), (0.1, -1.1), (-0.9, -1.4)])
    L.drag_hint("Hint_PutBack", "HeartMended", "Teddy/Chest", (-0.4, -1.3), (1.9, -0.3))
    L.frame_endings("Teddy/HeartIn")
    return L


@level(75)
def secret_garden():
    # The secret garden's gate is lost under vines and its key is in the magpie's nest. Cut the
    # vines away (hold the shears on them) to find the keyhole, and shake the tree so the key
    # drops, in either order; turn the key in the lock, then pull the gate open. The bell only
    # rings; the ladder against the wall (tempting: climb over) slips and the girl falls: lost.
    L = Level(75, "Unlock the secret garden")
    L.target_item = "SecretGardenView"
    n = L.node
    L.add(
        n("Wall", (1.4, -0.2), "GardenWall", (3.2, 2.6)),
        n("WallTop", (1.4, 1.2), col="trigger", colsize=(3.2, 0.4)),
        n("Gate", (1.4, -0.6), children=[
            n("Door", (0, 0), "GardenGateClosed", (1.4, 1.8)),
            n("Garden", (0, 0), "SecretGardenView", (1.4, 1.8), active=False),
            n("VinesPic", (0, 0), "ThickVines", (1.6, 2.0)),
            n("Vines", (0, 0), col="trigger", colsize=(1.4, 1.6),
              comps=[hold("Shears", 1.0, [FADE(1, 0, 0.4, ["Gate/VinesPic"]), SH(["Gate/Keyhole"], ["Gate/Vines"])],
                          before=[sound("Sfx/Drag")])]),
            n("Keyhole", (0.4, 0), "Keyhole", (0.2, 0.3), col="trigger", colsize=(0.4, 0.4), active=False),
            L.tick((0, 1.2))]),
        n("Bell", (2.7, 0.4), "GateBell", (0.4, 0.5), col="solid",
          comps=[tap([SHAKE(0.3, 0.05)], before=[sound("Sfx/Button")])]),
        n("Tree", (-1.6, 0.3), "AppleTree", (1.8, 2.8), children=[
            n("Trunk", (0, -0.8), col="solid", colsize=(0.5, 1.2),
              comps=[tap([SHAKE(0.3, 0.1, obj="Tree"), SH(["FallingKey"], ["Tree/Nest/Key"]),
                          RB("Tree/Apple", True, reset=True),
                          MOVE(["KeyBounce", "KeyLanding"], 0.6, obj="FallingKey", smooth=True),
                          SH(["Key"], ["FallingKey"])],
                         before=[sound("Sfx/SelectItem")])]),
            n("Nest", (0.3, 1.1), "MagpieNest", (0.8, 0.4), children=[
                n("Key", (0, 0.1), "OldKey", (0.4, 0.2))]),
            n("Apple", (-0.6, 0.6), "Apple", (0.3, 0.3), col="solid",
              comps=[body(gravity=1, simulated=False)])]),
        n("FallingKey", (-1.3, 1.5), "OldKey", (0.4, 0.2), active=False),
        n("KeyBounce", (-0.6, -0.6)),
        n("KeyLanding", (-0.4, -2.2)),
        L.item("Key", (-0.4, -2.2), "OldKey", (0.4, 0.2), active=False,
               comps=[{"type": "TransformUtils"},
                      drag("Gate/Keyhole", [ROT(90, 0.3, obj="Key/Pic"), SH(["Handle"], ["Gate/Keyhole"])],
                           stay=True,
                           done=[ev("Key", "TransformUtils", "SetPositionEqualTo", ref("Gate/Keyhole")),
                                 ev("Key", "TransformUtils", "SetParentTo", ref("Gate")),
                                 sound("Sfx/UnlockItem")])]),
        L.item("Handle", (2.0, -1.0), "GateHandle", (0.3, 0.3), active=False,
               comps=[drag("HandleOut", [ROT(-80, 0.5, obj="Gate/Door"),
                                         SH(["Gate/Garden"], ["Gate/Door", "Handle/Pic"]), WAIT(0.2)],
                           move=1, clamp=(2.0, 2.9), stay=True, final=True, tick="Gate/Tick",
                           before=[sound("Sfx/Collect")])]),
        n("HandleOut", (2.9, -1.0), col="trigger", colsize=(0.4, 0.4)),
        L.item("Shears", (-2.6, -2.2), "GardenShears", (0.6, 0.4), comps=[drag(ignore=True)]),
        L.item("Ladder", (0.0, -1.4), "ShortLadder", (0.5, 1.4),
               comps=[drag("WallTop", [ROT(40, 0.3, obj="Ladder/Pic"), SHAKE(0.3, 0.2, obj="Ladder/Pic")],
                           done=LOSE)]),
    )
    L.drag_hint("Hint_Vines", "Shears", "Gate/Vines", (-2.6, -2.2), (1.2, -0.6), hold=1.2)
    L.click_hint("Hint_Tree", "Tree/Trunk", (-1.6, -0.5))
    L.drag_hint("Hint_Key", "Key", "Gate/Keyhole", (-0.4, -2.2), (1.8, -0.6))
    L.drag_hint("Hint_Open", "Handle", "HandleOut", (2.0, -1.0), (2.9, -1.0))
    L.alternative_order("Hint_Tree", "Hint_Vines", "Hint_Key", "Hint_Open")
    L.frame_endings("Gate/Garden")
    return L


@level(76)
def stop_raining():
    # The weather machine on the hill is stuck on rain. Unscrew its panel with the screwdriver,
    # turn the weather dial up twice (rain, cloudy, sunny), then pull the big switch down. The
    # umbrella only keeps the girl a little dry; the red storm button (tempting: the biggest
    # one) brings thunder and lightning: lost.
    L = Level(76, "Make it stop raining")
    L.target_item = "SunShining"
    n = L.node
    weather = ["WeatherRain", "WeatherCloudy", "WeatherSunny"]
    for w in weather:
        L.sprites[w] = (0.5, 0.5)
    L.add(
        n("Cloud", (-1.6, 2.2), "RainCloud", (2.0, 0.8)),
        n("Sun", (-1.6, 2.2), "SunShining", (1.0, 1.0), active=False),
        n("Rainbow", (0.2, 1.8), "Rainbow", (2.4, 1.0), active=False),
        n("Rain", (-1.6, 1.2), "RainStreaks", (1.8, 1.2)),
        n("Drops", (-1.6, 1.4), "RainDrops", (1.6, 0.4)),
        n("DropsPath", (-1.6, 1.4), comps=[mover("Drops", (0, 0), (0, -0.8), 2.0, 0.0, kind=1)]),
        n("Lightning", (-1.2, 0.6), "LightningBolt", (0.6, 1.4), active=False),
        n("Puddle", (-1.2, -2.4), "Puddle", (1.4, 0.3),
          comps=[{"type": "FadeSprite", "sprite": ref("Puddle", "SpriteRenderer"), "from": 1, "to": 0,
                  "duration": 0.6, "startDelay": 0.2}]),
        n("Umbrella", (-2.4, -0.6), "UmbrellaClosed", (0.3, 0.9), col="solid",
          comps=[tap([SH(["Umbrella/Open"]), SHAKE(0.3, 0.05, obj="Umbrella/Open")])],
          children=[n("Open", (0, 0.5), "UmbrellaOpen", (1.0, 0.5), active=False)]),
        n("Machine", (1.4, -0.8), "WeatherMachine", (2.2, 1.8),
          comps=[{"type": "SolveMathManager", "maths": [ref("Machine/Dial")],
                  "allMathSolved": [ev("Machine/Switch", None, "SetActive", True), sound("Sfx/UnlockItem")]}],
          children=[
              n("Panel", (-0.3, 0.1), "MachinePanel", (1.0, 0.9)),
              n("PanelDown", (-0.3, -1.4)),
              n("Screw", (-0.7, 0.5), "Screw", (0.15, 0.15), col="trigger", colsize=(0.3, 0.3)),
              n("Dial", (-0.3, 0.1), weather[0], (0.5, 0.5), active=False,
                comps=[{"type": "SolveMath", "answer": 2, "number": 0,
                        "_renderer": ref("Machine/Dial", "SpriteRenderer"), "numbers": weather}]),
              n("DialUp", (-0.3, 0.55), "ArrowUp", (0.4, 0.3), col="solid", active=False,
                comps=[tap([ROT(-60, 0.1, obj="Machine/Needle"), WAIT(0.1)],
                           done=[ev("Machine/Dial", "SolveMath", "Up"), sound("Sfx/Button")])]),
              n("DialDown", (-0.3, -0.35), "ArrowDown", (0.4, 0.3), col="solid", active=False,
                comps=[tap([WAIT(0.1)], done=[ev("Machine/Dial", "SolveMath", "Down"), sound("Sfx/Button")])]),
              n("Needle", (-0.3, 0.1), "DialNeedle", (0.05, 0.3)),
              n("Storm", (0.6, 0.5), "RedStormButton", (0.5, 0.5), col="solid",
                comps=[tap([SH(["Lightning"]), SHAKE(0.4, 0.2, obj="Cloud"), SCALE(1.4, 0.3, obj="Cloud", start=1)],
                           before=[sound("Sfx/Button")], done=LOSE)]),
              n("SwitchDown", (0.6, -0.7), col="trigger", colsize=(0.4, 0.3)),
              n("Switch", (0.6, -0.1), "BigSwitch", (0.3, 0.6), col="solid", active=False,
                comps=[drag("Machine/SwitchDown",
                            [FADE(1, 0, 0.5, ["Rain", "Drops", "Cloud"]), SH(["Sun", "Rainbow"], ["Rain", "Drops"]),
                             WAIT(0.2)],
                            move=2, clamp=(-1.5, -0.9), stay=True, final=True, tick="Machine/Tick",
                            before=[sound("Sfx/Collect")], done=[ev("Puddle", "FadeSprite", "Fade")])]),
              L.tick((0.9, 1.2))]),
        L.item("Screwdriver", (-0.4, -2.2), "Screwdriver", (0.8, 0.2),
               comps=[drag("Machine/Screw", [ROT(180, 0.3, obj="Machine/Screw"),
                                             MOVE(["Machine/PanelDown"], 0.4, obj="Machine/Panel"),
                                             SH(["Machine/Dial", "Machine/DialUp", "Machine/DialDown"],
                                                ["Machine/Screw"])],
                           done=[sound("Sfx/Drag")])]),
    )
    L.drag_hint("Hint_Screw", "Screwdriver", "Machine/Screw", (-0.4, -2.2), (0.7, -0.3))
    L.click_hint("Hint_Dial1", "Machine/DialUp", (1.1, -0.25))
    L.click_hint("Hint_Dial2", "Machine/DialUp", (1.1, -0.25))
    L.drag_hint("Hint_Switch", "Machine/Switch", "Machine/SwitchDown", (2.0, -0.9), (2.0, -1.5))
    L.frame_endings("Sun")
    return L


@level(77)
def king_crown():
    # The magpie has stolen the king's crown. Swap it for the shiny spoon (the magpie drops the
    # crown, which falls into the moat), fish it out with the net, polish the mud off with the
    # cloth (a hold), then set it on the king's head. The ladder is too short; throwing the stone
    # at the magpie (tempting: scare it) makes it fly off with the crown: lost.
    L = Level(77, "Help the king find his crown")
    L.target_item = "KingHappy"
    n = L.node
    L.add(
        n("Castle", (2.2, 1.2), "CastleTower", (1.6, 2.4)),
        n("King", (1.8, -0.6), children=[
            n("Sad", (0, 0), "KingBaldSad", (1.0, 1.6)),
            n("Happy", (0, 0), "KingHappy", (1.0, 1.6), active=False),
            n("Head", (0, 0.6), col="trigger", colsize=(0.6, 0.5)),
            L.tick((0.7, 1.0))]),
        n("Tree", (-1.6, 0.6), "OakTree", (1.6, 2.6)),
        n("Nest", (-1.2, 1.8), "MagpieNestCrown", (0.9, 0.5), children=[
            n("Zone", (0, 0), col="trigger", colsize=(0.9, 0.6)),
            n("Magpie", (0.3, 0.3), "Magpie", (0.5, 0.4)),
            n("Spoon", (0, 0.1), "SilverSpoon", (0.4, 0.15), active=False),
            n("MagpieAway", (3.5, 1.0))]),
        n("FallingCrown", (-1.2, 1.8), "CrownMuddy", (0.5, 0.4), active=False),
        n("CrownArc", (-0.4, 0.6)),
        n("Moat", (0.0, -2.2), "MoatWater", (2.6, 0.6), children=[
            n("Crown", (0, 0.1), col="trigger", colsize=(0.6, 0.4), active=False),
            n("Sunk", (0, 0.1), "CrownUnderWater", (0.5, 0.3), active=False)]),
        L.item("Spoon", (2.8, -2.1), "SilverSpoon", (0.6, 0.2),
               comps=[drag("Nest/Zone", [SH(["Nest/Spoon", "FallingCrown"], ["Spoon/Pic", "Nest/Zone"]),
                                         MOVE(["CrownArc", "Moat/Crown"], 0.6, obj="FallingCrown", smooth=True),
                                         SH(["Moat/Crown", "Moat/Sunk"], ["FallingCrown"])],
                           done=[sound("Sfx/SelectItem")])]),
        n("Net", (0.0, -0.6), "FishingNet", (0.5, 0.6), col="solid",
          comps=[drag("Moat/Crown", [SH(["Bank/Muddy", "Bank/Polish"], ["Moat/Sunk", "Moat/Crown"])],
                      move=2, clamp=(-2.1, -0.6), done=[sound("Sfx/Drag")])]),
        n("Bank", (0.6, -1.4), children=[
            n("Muddy", (0, 0), "CrownMuddy", (0.5, 0.4), active=False),
            n("Polish", (0, 0), col="trigger", colsize=(0.7, 0.6), active=False,
              comps=[hold("Cloth", 1.0, [FADE(1, 0, 0.3, ["Bank/Muddy"]), SH(["Crown"], ["Bank/Muddy", "Bank/Polish"])],
                          before=[sound("Sfx/Drag")])])]),
        L.item("Crown", (0.6, -1.4), "CrownShiny", (0.5, 0.4), active=False,
               comps=[{"type": "TransformUtils"},
                      drag("King/Head", [SH(["King/Happy"], ["King/Sad", "King/Head"]),
                                         SCALE(1.1, 0.2, obj="King/Happy", start=1), WAIT(0.2)],
                           stay=True, final=True, tick="King/Tick", before=[sound("Sfx/Collect")],
                           done=[ev("Crown", "TransformUtils", "SetParentTo", ref("King"))])]),
        L.item("Cloth", (-2.6, -1.2), "PolishingCloth", (0.5, 0.4), comps=[drag(ignore=True)]),
        n("Ladder", (-0.4, 0.2), "ShortLadder", (0.4, 1.2), col="solid",
          comps=[tap([SHAKE(0.3, 0.05)])]),
        L.item("Stone", (-2.6, -2.3), "Stone", (0.3, 0.3),
               comps=[drag("Nest/Zone", [SH([], ["Stone/Pic", "Nest/Zone"]),
                                         MOVE(["Nest/MagpieAway"], 0.6, obj="Nest/Magpie"),
                                         SH([], ["Nest"])], done=LOSE)]),
    )
    L.drag_hint("Hint_Spoon", "Spoon", "Nest/Zone", (2.8, -2.1), (-1.2, 1.8))
    L.drag_hint("Hint_Net", "Net", "Moat/Crown", (0.0, -0.6), (0.0, -2.1))
    L.drag_hint("Hint_Polish", "Cloth", "Bank/Polish", (-2.6, -1.2), (0.6, -1.4), hold=1.2)
    L.drag_hint("Hint_Crown", "Crown", "King/Head", (0.6, -1.4), (1.8, 0.0))
    L.frame_endings("King/Happy")
    return L


@level(78)
def sleeping_dragon():
    # The village needs its dragon awake, but it sleeps in the dark cave. Open the shutters so
    # the sun shines in, slide the mirror down its rail until the light falls on the dragon's eye
    # (it stirs and snorts), then hold the pepper under its nose until it sneezes itself awake.
    # Brushing the dragon's tail with the pepper makes the girl jump back. The megaphone only
    # makes it snore louder; poking it with the spear (tempting: the quick way) wakes it in a
    # rage: lost.
    L = Level(78, "Wake the sleeping dragon")
    L.target_item = "DragonAwakeSmiling"
    n = L.node
    L.add(
        n("Cave", (0.6, 0.2), "CaveDark", (5.2, 4.4)),
        n("Bat", (-0.4, 2.2), "Bat", (0.4, 0.3)),
        n("BatPath", (-0.4, 2.2), comps=[mover("Bat", (-0.6, 0), (0.6, -0.2), 1.0, 0.2, flip=0)]),
        n("Window", (-0.8, 1.6), col="solid", colsize=(1.0, 0.8),
          comps=[tap([ROT(80, 0.3, obj="Window/ShutterLeft"), ROT(-80, 0.3, obj="Window/ShutterRight"),
                      SH(["Sunbeam", "Reflect"])], before=[sound("Sfx/SelectItem")])],
          children=[n("ShutterLeft", (-0.25, 0), "Shutter", (0.5, 0.8)),
                    n("ShutterRight", (0.25, 0), "Shutter", (0.5, 0.8))]),
        n("Sunbeam", (0.9, 1.7), "Sunbeam", (2.6, 0.4), active=False),
        n("Reflect", (2.6, 0.9), col="trigger", colsize=(0.5, 0.4), active=False),
        n("Mirror", (2.6, 1.8), "WallMirror", (0.5, 0.6), col="solid",
          comps=[drag("Reflect", [SH(["Glare", "Dragon/Nose", "Dragon/Stirring"], ["Dragon/Asleep"]),
                                  FADE(0, 1, 0.3, ["Glare"]), SHAKE(0.2, 0.05, obj="Dragon")],
                      move=2, clamp=(0.9, 1.8), stay=True, done=[sound("Sfx/Drag")])]),
        n("Glare", (1.7, 0.2), "LightGlare", (1.6, 0.3), active=False),
        n("Dragon", (1.4, -0.6), children=[
            n("Asleep", (0, 0), "DragonAsleep", (2.4, 1.4)),
            n("Stirring", (0, 0), "DragonStirring", (2.4, 1.4), active=False),
            n("Awake", (0, 0.2), "DragonAwakeSmiling", (2.4, 1.8), active=False),
            n("Angry", (0, 0.2), "DragonAngryFire", (2.4, 1.8), active=False),
            n("Zzz", (0.6, 0.9), "SleepZzz", (0.4, 0.3)),
            n("Body", (0, 0), col="trigger", colsize=(2.2, 1.2)),
            n("Tail", (-2.0, -0.8),
              comps=[{"type": "BoxCollider2D", "size": [0.5, 0.5]}, body(constraints=7),
                     transitor("Pepper")],
              children=[n("Pic", (0, 0), "DragonTailTip", (0.5, 0.5))]),
            n("Nose", (-0.9, -0.2), col="trigger", colsize=(0.6, 0.5), active=False,
              comps=[hold("Pepper", 1.0, [SH(["Dragon/Awake"], ["Dragon/Stirring", "Dragon/Zzz"]),
                                          SHAKE(0.4, 0.15, obj="Dragon/Awake"), WAIT(0.2)],
                          final=True, tick="Dragon/Tick", before=[sound("Sfx/Collect")])]),
            L.tick((0.8, 1.2))]),
        L.item("Pepper", (-2.4, -2.2), "PepperShaker", (0.3, 0.5), comps=[body(kind=1), drag(ignore=True)]),
        n("Megaphone", (-1.4, -2.4), "Megaphone", (0.5, 0.4), col="solid",
          comps=[tap([SCALE(1.5, 0.3, obj="Dragon/Zzz", start=1), SCALE(1, 0.3, obj="Dragon/Zzz", start=1.5)],
                     before=[sound("Sfx/Button")])]),
        L.item("Spear", (-2.2, 0.2), "Spear", (0.2, 1.2),
               comps=[drag("Dragon/Body", [SH(["Dragon/Angry"], ["Dragon/Asleep", "Dragon/Stirring", "Spear/Pic"]),
                                           SHAKE(0.5, 0.2, obj="Dragon")], done=LOSE)]),
    )
    L.click_hint("Hint_Shutters", "Window", (-0.8, 1.6))
    L.drag_hint("Hint_Mirror", "Mirror", "Reflect", (2.6, 1.8), (2.6, 0.9))
    L.drag_hint("Hint_Pepper", "Pepper", "Dragon/Nose", (-2.4, -2.2), (0.5, -0.8), hold=1.2)
    L.frame_endings("Dragon/Awake")
    return L


@level(79)
def best_party():
    # Guests are on their way. Blow up the balloons with the pump (a hold), hang the banner on
    # its hooks and bring the cake from the hatch to the table, in any order; with all three the
    # stereo is set up, and its play button starts the party. The doorbell only rings (nobody is
    # here yet); the fire alarm's test button (tempting: the big red one) sets off the
    # sprinklers: lost.
    L = Level(79, "Throw the best party")
    L.target_item = "GuestsDancing"
    n = L.node
    done = [ev("Room", "MergeObjManager", "Merge"), sound("Sfx/Collect")]
    L.add(
        n("Room", (0.6, 0.2), "LivingRoom", (5.0, 4.4),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 3,
                  "mergeCompleted": [ev("Stereo", None, "SetActive", True), sound("Sfx/UnlockItem")]}]),
        n("Balloons", (-1.4, 1.4), children=[
            n("Flat", (0, 0), "BalloonsFlat", (1.0, 0.6)),
            n("Full", (0, 0.2), "BalloonsFull", (1.2, 1.2), active=False, scale=0.4),
            n("Nozzle", (0, 0), col="trigger", colsize=(1.2, 1.0),
              comps=[hold("Pump", 1.0, [SH(["Balloons/Full"], ["Balloons/Flat"]),
                                        SCALE(1, 0.4, obj="Balloons/Full", start=0.4)], done=done)])]),
        L.item("Pump", (-2.4, -2.2), "BalloonPump", (0.5, 0.7), comps=[drag(ignore=True)]),
        n("Hooks", (0.6, 1.8), "BannerHooks", (1.2, 0.2), children=[
            n("Spot", (0, 0), col="trigger", colsize=(1.0, 0.3)),
            n("BannerUp", (0, -0.2), "PartyBanner", (1.4, 0.4), active=False)]),
        L.item("Banner", (0.6, -2.3), "BannerRolled", (1.2, 0.3),
               comps=[drag("Hooks/Spot", [SH(["Hooks/BannerUp"], ["Banner/Pic", "Hooks/Spot"])], move=2,
                           clamp=(-2.3, 1.8), done=done)]),
        n("Hatch", (2.6, 0.2), "KitchenHatch", (1.0, 0.8)),
        n("Table", (1.2, -1.6), "PartyTable", (1.6, 0.6), children=[
            n("Spot", (0, 0.4), col="trigger", colsize=(1.0, 0.5)),
            n("CakeOn", (0, 0.5), "BirthdayCake", (0.7, 0.6), active=False)]),
        L.item("Cake", (2.6, 0.2), "BirthdayCake", (0.7, 0.6),
               comps=[drag("Table/Spot", [SH(["Table/CakeOn"], ["Cake/Pic", "Table/Spot"])], done=done)]),
        n("Stereo", (-0.6, -1.4), "Stereo", (0.9, 0.6), col="solid", active=False,
          comps=[tap([SH(["DiscoBall", "Guests", "Notes"]), ROT(180, 0.4, obj="DiscoBall"),
                      ROT(360, 0.4, obj="DiscoBall"), WAIT(0.2)],
                     final=True, tick="Stereo/Tick", before=[sound("Sfx/Button")])],
          children=[L.tick((0, 0.6))]),
        n("DiscoBall", (0.6, 1.2), "DiscoBall", (0.4, 0.4), active=False),
        n("Notes", (-0.6, -0.8), "MusicNotes", (0.5, 0.4), active=False),
        n("Guests", (0.2, -0.4), "GuestsDancing", (2.4, 1.2), active=False),
        n("Doorbell", (-2.4, 0.2), "Doorbell", (0.3, 0.3), col="solid",
          comps=[tap([SHAKE(0.2, 0.05)], before=[sound("Sfx/Button")])]),
        n("Alarm", (2.6, 1.8), "FireAlarmTestButton", (0.5, 0.4), col="solid",
          comps=[tap([SH(["Sprinklers"]), FADE(1, 0.4, 0.4, ["Room"])], before=[sound("Sfx/Button")],
                     done=LOSE)]),
        n("Sprinklers", (0.6, 1.0), "SprinklerWater", (4.0, 1.6), active=False),
    )
    L.drag_hint("Hint_Balloons", "Pump", "Balloons/Nozzle", (-2.4, -2.2), (-1.4, 1.2), hold=1.2)
    L.drag_hint("Hint_Banner", "Banner", "Hooks/Spot", (0.6, -2.3), (0.6, 1.8))
    L.drag_hint("Hint_Cake", "Cake", "Table/Spot", (2.6, 0.2), (1.2, -1.2))
    L.click_hint("Hint_Music", "Stereo", (-0.6, -1.4))
    L.alternative_order("Hint_Cake", "Hint_Banner", "Hint_Balloons", "Hint_Music")
    L.frame_endings("Guests")
    return L


@level(80)
def everyone_home():
    # Night falls and a storm is coming: the dog, the cat and the bird are out and the bridge over
    # the river is up. Lower the bridge with the lever, then bring each of them home: lead the
    # dog to the door, coax the cat off the shed roof with the tuna (a hold) and lead it in, and
    # sprinkle seeds on the windowsill for the bird; the three in any order. With everyone in,
    # the door shuts and the lights go on. Leading the dog or the cat over the river before the
    # bridge is down (tempting: it looks narrow) drops it in the water: lost.
    L = Level(80, "Bring everyone home")
    L.target_item = "HouseLitFamily"
    n = L.node

    def danger(name, pet):
        return n(name, (0.4, -1.4), col="trigger", colsize=(0.6, 2.4),
                 comps=[trig(pet, [SH(["Splash"], [pet + "/Pic"]), SHAKE(0.3, 0.1, obj="River")],
                             ignore=True, before=LOSE)])
    home = [ev("House", "MergeObjManager", "Merge"), sound("Sfx/Collect")]
    L.add(
        n("Moon", (-1.4, 2.3), "MoonBehindClouds", (1.0, 0.6)),
        n("Bird", (0.6, 1.9), "LittleBird", (0.3, 0.3)),
        n("BirdPath", (0.6, 1.9), comps=[mover("Bird", (-0.6, 0), (0.6, 0.2), 1.0, 0.2, flip=0)]),
        n("River", (0.4, -1.4), "RiverStrip", (1.0, 2.4)),
        n("Bridge", (0.4, -1.6), "WoodenBridge", (1.4, 0.4), rot=80),
        n("Splash", (0.4, -1.6), "WaterSplash", (0.8, 0.6), active=False),
        danger("DangerDog", "Dog"),
        danger("DangerCat", "Cat"),
        n("Lever", (-0.6, 0.9), "BridgeLever", (0.3, 0.6), col="solid",
          comps=[tap([ROT(-40, 0.3, obj="Lever"), ROT(0, 0.5, obj="Bridge"),
                      SH([], ["DangerDog", "DangerCat"])], before=[sound("Sfx/Button")])]),
        n("House", (2.4, -0.2),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 3,
                  "mergeCompleted": [ev("House", "DoActions", "DoListActions")]},
                 doact([SH(["House/Lit", "House/DoorShut"], ["House/Dark", "House/DoorOpen"]),
                        SCALE(1.05, 0.3, obj="House/Lit", start=1), WAIT(0.2)],
                       ignore=True, final=True, tick="House/Tick")],
          children=[n("Dark", (0, 0), "HouseDark", (1.6, 2.0)),
                    n("Lit", (0, 0), "HouseLitFamily", (1.6, 2.0), active=False),
                    n("DoorOpen", (-0.2, -0.6), "DoorOpen", (0.5, 0.8)),
                    n("DoorShut", (-0.2, -0.6), "DoorShut", (0.5, 0.8), active=False),
                    n("Door", (-0.2, -0.9), col="trigger", colsize=(0.6, 0.6)),
                    n("Sill", (0.4, 0.5), col="trigger", colsize=(0.6, 0.4)),
                    n("BirdIn", (0.4, 0.6), "LittleBird", (0.3, 0.3), active=False),
                    L.tick((0, 1.3))]),
        L.item("Dog", (-2.0, -1.6), "DogWet", (0.7, 0.5),
               comps=[drag("House/Door", [SH([], ["Dog/Pic"]), WAIT(0.1)], done=home)]),
        n("Shed", (-1.8, 0.4), "GardenShed", (1.2, 1.2), children=[
            n("Roof", (0, 0.9), "CatOnShedRoof", (0.6, 0.4)),
            n("Below", (0.5, -0.5), col="trigger", colsize=(0.8, 0.6),
              comps=[hold("Tuna", 1.0, [SH(["Shed/Climbing"], ["Shed/Roof"]),
                                        MOVE(["CatDown"], 0.4, obj="Shed/Climbing"),
                                        SH(["Cat"], ["Shed/Climbing"])],
                          before=[sound("Sfx/SelectItem")])]),
            n("Climbing", (0, 0.9), "CatClimbingDown", (0.6, 0.4), active=False)]),
        n("CatDown", (-1.2, -0.8)),
        L.item("Tuna", (-2.6, -2.4), "TinOfTuna", (0.4, 0.3), comps=[drag(ignore=True)]),
        L.item("Cat", (-1.2, -0.8), "CatWet", (0.5, 0.4), active=False,
               comps=[drag("House/Door", [SH([], ["Cat/Pic"]), WAIT(0.1)], done=home)]),
        L.item("Seeds", (-0.6, -2.4), "BagOfSeeds", (0.4, 0.5),
               comps=[drag("House/Sill", [SH(["House/BirdIn"], ["Seeds/Pic", "House/Sill"]),
                                          MOVE(["House/BirdIn"], 0.5, obj="Bird"), SH([], ["Bird"])],
                           before=[ev("BirdPath", "MoveObjBetween2Point", "PauseMovementCoroutine")],
                           done=home)]),
    )
    L.click_hint("Hint_Bridge", "Lever", (-0.6, 0.9))
    L.drag_hint("Hint_Dog", "Dog", "House/Door", (-2.0, -1.6), (2.2, -1.1))
    L.drag_hint("Hint_Tuna", "Tuna", "Shed/Below", (-2.6, -2.4), (-1.3, -0.1), hold=1.2)
    L.drag_hint("Hint_Cat", "Cat", "House/Door", (-1.2, -0.8), (2.2, -1.1))
    L.drag_hint("Hint_Seeds", "Seeds", "House/Sill", (-0.6, -2.4), (2.8, 0.3))
    L.alternative_order("Hint_Bridge", "Hint_Seeds", "Hint_Tuna", "Hint_Cat", "Hint_Dog")
    L.frame_endings("House/Lit")
    return L


if __name__ == "__main__":
    run()
