#!/usr/bin/env python3
"""Levels 9 to 19. Run `python3 tools/levels_9_19.py [N ...]` to rewrite their templates.

Each function is one riddle: its story, its steps in order, the tempting wrong move and, where
there is one, the wrong final move that loses the level.
"""

from levelkit import (FADE, LOSE, MOVE, RB, ROT, SCALE, SH, SHAKE, WAIT, Level, body, count,
                      doact, drag, ev, hold, level, mover, ref, run, sound, tap, trig)


# Switches an object on or off from an event (after a list's report, so the list is not cut).
def on(path, active=True):
    return ev(path, None, "SetActive", active)


@level(9)
def kitten_in_tree():
    # A kitten clings to a branch while a dog barks at the foot of the tree. Lead the dog to its
    # kennel with the bone, stand the ladder against the trunk, then call the kitten: it climbs
    # down the ladder. The ladder will not go up while the dog guards the trunk; shaking the
    # tree (tempting) only makes the kitten cling tighter.
    L = Level(9, "Save the kitten from the tree")
    L.target_item = "KittenSafe"
    n = L.node
    L.add(
        n("Tree", (1.6, 0), children=[
            n("Crown", (0, 2.4), "TreeCrown", (3.0, 2.0)),
            n("Trunk", (0, -0.6), "TreeTrunk", (0.8, 4.0), col="solid",
              comps=[tap([SHAKE(0.4, 0.1, obj="Tree/Crown")])])]),
        n("KittenStuck", (2.6, 1.7), "KittenScared", (0.6, 0.5), col="solid",
          comps=[tap([SHAKE(0.3, 0.08)], ignore=True)]),
        n("Kitten", (2.6, 1.7), col="solid", colsize=(0.6, 0.5), active=False,
          comps=[tap([MOVE(["LadderUp/Top", "LadderUp/Bottom", "SafeSpot"], 1.2, smooth=True),
                      SH(["Kitten/Safe"], ["Kitten/Scared"]), WAIT(0.3)],
                     final=True, tick="Kitten/Tick", before=[sound("Sfx/Collect")])],
          children=[n("Scared", (0, 0), "KittenScared", (0.6, 0.5)),
                    n("Safe", (0, 0), "KittenSafe", (0.6, 0.5), active=False),
                    L.tick((0, 0.7))]),
        n("SafeSpot", (-1.0, -2.6)),
        n("Dog", (1.0, -2.4), children=[
            n("Barking", (0, 0), "DogBarking", (1.0, 0.8)),
            n("Chewing", (0, 0), "DogChewingBone", (1.0, 0.8), active=False)]),
        n("Kennel", (-2.4, -2.2), "Kennel", (1.2, 1.2), children=[
            n("Spot", (0, -0.2), col="trigger", colsize=(1.2, 1.0)),
            n("DogSpot", (0.8, -0.2))]),
        L.item("Bone", (-0.6, 0.6), "DogBone", (0.6, 0.3),
               comps=[drag("Kennel/Spot",
                           [SH([], ["Bone/Pic", "Kennel/Spot"]),
                            MOVE(["Kennel/DogSpot"], 0.8, obj="Dog"),
                            SH(["Dog/Chewing", "TrunkFoot"], ["Dog/Barking"])],
                           done=[sound("Sfx/SelectItem")])]),
        n("TrunkFoot", (1.0, -2.9), col="trigger", colsize=(0.8, 0.8), active=False),
        L.item("Ladder", (-2.2, -3.2), "LadderLying", (2.0, 0.4),
               comps=[drag("TrunkFoot",
                           [SH(["LadderUp"], ["Ladder/Pic", "TrunkFoot"]),
                            ROT(0, 0.4, obj="LadderUp"),
                            SH(["Kitten"], ["KittenStuck"])],
                           move=1, clamp=(-2.4, 1.2), done=[sound("Sfx/Drag")])]),
        n("LadderUp", (1.0, -1.2), "LadderStanding", (0.5, 3.4), active=False, rot=80,
          children=[n("Top", (0.2, 1.5)), n("Bottom", (0, -1.4))]),
        n("Bird", (-1.0, 4.0), "Bird", (0.5, 0.3)),
        n("BirdPath", (-1.0, 4.0), comps=[mover("Bird", (-1.5, 0), (1.5, 0), 1.0, 0.8, flip=0)]),
    )
    L.drag_hint("Hint_LeadDog", "Bone", "Kennel/Spot", (-0.6, 0.6), (-2.4, -2.4))
    L.drag_hint("Hint_Ladder", "Ladder", "TrunkFoot", (-2.2, -3.2), (1.0, -3.2))
    L.click_hint("Hint_CallKitten", "Kitten", (2.6, 1.7))
    return L


@level(10)
def ready_for_school():
    # The bus is coming and the school bag lies open and empty. Pack the book, zip the bag, then
    # hang it on the boy's back: he walks out of the door. Zipping the empty bag does nothing;
    # packing the game console (tempting: it fits) gets it taken away, and the boy stays home.
    L = Level(10, "Get ready for school")
    L.target_item = "SchoolBagClosed"
    n = L.node
    L.add(
        n("Bag", (-0.6, -1.8), children=[
            n("Open", (0, 0), "SchoolBagOpen", (1.2, 1.0)),
            n("BookIn", (0, 0.3), "SchoolBookTop", (0.6, 0.2), active=False),
            n("Mouth", (0, 0.3), col="trigger", colsize=(1.0, 0.6),
              comps=[trig("Book", [SH(["Bag/BookIn", "Bag/ZipEnd"], ["Book/Pic"])],
                          done=[on("Bag/Mouth", False), sound("Sfx/SelectItem")])]),
            n("Pocket", (0, 0.3), col="trigger", colsize=(1.0, 0.6),
              comps=[trig("Console", [SH(["Bag/ConsoleIn"], ["Console/Pic"]), SHAKE(0.4, 0.1, obj="Mum"),
                                      WAIT(0.2)], ignore=True, done=LOSE)]),
            n("ConsoleIn", (0.2, 0.3), "GameConsole", (0.7, 0.4), active=False),
            n("ZipEnd", (0.5, 0.6), col="trigger", colsize=(0.3, 0.4), active=False)]),
        L.item("Book", (-1.8, 1.2), "SchoolBook", (0.6, 0.5), comps=[drag(ignore=True)]),
        L.item("ZipTab", (-1.1, -1.2), "ZipperTab", (0.25, 0.3),
               comps=[drag("Bag/ZipEnd",
                           [SH(["BagPacked"], ["Bag/Open", "Bag/BookIn", "Bag/Pocket", "ZipTab/Pic",
                                               "Bag/ZipEnd"])],
                           move=1, clamp=(-1.1, 0.0), done=[sound("Sfx/Drag")])]),
        L.item("BagPacked", (-0.6, -1.8), "SchoolBagClosed", (1.2, 1.0), active=False,
               comps=[drag("Boy/Back",
                           [SH(["Boy/BagOn"], ["BagPacked/Pic", "Boy/Back"]), WAIT(0.2),
                            MOVE(["DoorSpot"], 0.8, obj="Boy"),
                            FADE(1, 0, 0.3, ["Boy/Pic", "Boy/BagOn"])],
                           final=True, tick="Door/Tick", before=[sound("Sfx/Collect")])]),
        n("Boy", (1.8, -0.6), children=[
            n("Pic", (0, 0), "BoyInUniform", (0.9, 1.8)),
            n("Back", (0, 0), col="trigger", colsize=(0.9, 1.4)),
            n("BagOn", (-0.2, 0.1), "SchoolBagOnBack", (0.6, 0.8), active=False)]),
        n("Door", (3.4, -0.4), "FrontDoorOpen", (1.0, 2.2), children=[L.tick((0, 1.4))]),
        n("DoorSpot", (3.4, -0.6)),
        L.item("Console", (2.6, 1.8), "GameConsole", (0.7, 0.4), comps=[drag(ignore=True)]),
        n("Mum", (-2.6, -1.0), "MumWaiting", (0.9, 1.9), col="solid",
          comps=[tap([SHAKE(0.3, 0.05)], ignore=True)]),
    )
    L.drag_hint("Hint_PackBook", "Book", "Book", (-1.8, 1.2), (-0.6, -1.5))
    L.drag_hint("Hint_ZipBag", "ZipTab", "Bag/ZipEnd", (-1.1, -1.2), (0.0, -1.2))
    L.drag_hint("Hint_BagOnBack", "BagPacked", "Boy/Back", (-0.6, -1.8), (1.8, -0.6))
    return L


@level(11)
def noisy_alarm():
    # The alarm clock rings and rings. Turn it over, open the battery hatch and pull the battery
    # out. The snooze button (tempting: it is what it is for) only buys a second of quiet; the
    # hammer cracks the clock and it rings on: lost.
    L = Level(11, "Turn off the noisy alarm")
    L.target_item = "Battery"
    n = L.node
    L.add(
        n("Nightstand", (1.0, -1.7), "Nightstand", (2.0, 1.2)),
        n("ClockBody", (1.0, -0.6), children=[
            n("Face", (0, 0), "AlarmClockRinging", (0.9, 0.9)),
            n("Back", (0, 0), "AlarmClockBack", (0.9, 0.9), active=False),
            n("Cracks", (0, 0), "GlassCracks", (0.8, 0.8), active=False)]),
        n("ClockButton", (1.0, -0.6), col="solid", colsize=(0.9, 0.9),
          comps=[tap([SH([], ["Snooze"]), ROT(180, 0.3, obj="ClockBody"),
                      SH(["ClockBody/Back", "Hatch"], ["ClockBody/Face"])],
                     done=[on("ClockButton", False), sound("Sfx/Button")])]),
        n("Snooze", (1.0, 0.0), "SnoozeButton", (0.5, 0.2), col="solid",
          comps=[tap([SH([], ["Waves"]), WAIT(0.8), SH(["Waves"])], ignore=True)]),
        n("Waves", (1.0, 0.5), "RingWaves", (1.6, 0.6)),
        n("WavesPath", (1.0, 0.5), comps=[mover("Waves", (0, -0.1), (0, 0.1), 0.8, 0.0)]),
        n("Hatch", (1.0, -0.6), "BatteryHatch", (0.5, 0.4), col="solid", active=False,
          comps=[tap([SH(["Battery", "BatterySlot"], ["Hatch"])], done=[sound("Sfx/SelectItem")])]),
        n("BatterySlot", (1.0, -0.6), col="trigger", colsize=(0.4, 0.6), active=False),
        L.item("Battery", (1.0, -0.6), "Battery", (0.2, 0.45), active=False,
               comps=[drag("BatterySlot",
                           [FADE(1, 0, 0.4, ["Waves"]), SH(["BatteryOut"], ["Battery/Pic"]), WAIT(0.3)],
                           exit=True, final=True, tick="Nightstand/Tick",
                           before=[ev("WavesPath", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                                   sound("Sfx/Collect")])]),
        n("BatteryOut", (-0.6, -2.4), "Battery", (0.2, 0.45), active=False, rot=90),
        n("ClockZone", (1.0, -0.6), col="trigger", colsize=(1.2, 1.2),
          comps=[trig("Hammer", [SHAKE(0.4, 0.12, obj="ClockBody"), SH(["ClockBody/Cracks"]), WAIT(0.3)],
                      ignore=True, done=LOSE)]),
        L.item("Hammer", (-1.8, -2.6), "Hammer", (0.9, 0.4), comps=[drag(ignore=True)]),
    )
    # The tick sits on the nightstand, next to where the quiet clock stands.
    L.children[0]["children"] = [L.tick((0.8, 0.6))]
    L.click_hint("Hint_TurnOver", "ClockButton", (1.0, -0.7))
    L.click_hint("Hint_OpenHatch", "Hatch", (1.0, -0.6))
    L.drag_hint("Hint_PullBattery", "Battery", "BatterySlot", (1.0, -0.6), (-0.6, -2.4))
    return L


@level(12)
def hidden_cookie():
    # The pantry is dark and the cookie is hidden somewhere. Switch the torch on, shine it along
    # the bottom shelf until the cookie shows, and hand it to the boy. The top shelf (tempting)
    # only hides a spider; shining into the dog's basket wakes the dog, who eats the cookie.
    L = Level(12, "Find the hidden cookie")
    L.target_item = "Cookie"
    n = L.node
    L.add(
        n("Dark", (0, 0), "DarkPantryShade", (8, 6)),
        n("ShelfTop", (1.2, 1.6), "PantryShelf", (2.4, 0.2), children=[
            n("Spider", (0.4, 0.4), "Spider", (0.4, 0.4), active=False),
            n("Look", (0, 0.4), col="trigger", colsize=(2.2, 0.8),
              comps=[hold("TorchLit", 1.0, [SH(["ShelfTop/Spider"]), FADE(0, 1, 0.3, ["ShelfTop/Spider"]),
                                            SHAKE(0.4, 0.1, obj="ShelfTop/Spider")], ignore=True)])]),
        n("ShelfBottom", (1.2, -0.4), "PantryShelf", (2.4, 0.2), children=[
            n("Jars", (-0.6, 0.4), "JamJars", (0.8, 0.6)),
            n("Look", (0.2, 0.4), col="trigger", colsize=(2.2, 0.8),
              comps=[hold("TorchLit", 1.0, [SH(["Cookie"]), FADE(0, 1, 0.4, ["Cookie/Pic"])],
                          before=[sound("Sfx/SelectItem")])])]),
        L.item("Cookie", (1.6, 0.0), "Cookie", (0.4, 0.4), active=False,
               comps=[drag("Boy/Mouth", [SH(["Boy/Happy"], ["Boy/Hungry", "Cookie/Pic", "Boy/Mouth"]),
                                         WAIT(0.3)],
                           final=True, tick="Boy/Tick", before=[sound("Sfx/Collect")])]),
        n("Boy", (-1.4, -1.6), children=[
            n("Hungry", (0, 0), "BoyHungry", (0.9, 1.6)),
            n("Happy", (0, 0), "BoyEatingCookie", (0.9, 1.6), active=False),
            n("Mouth", (0, 0.5), col="trigger", colsize=(0.8, 0.6)),
            L.tick((0, 1.1))]),
        n("Torch", (-2.4, 0.4), "TorchOff", (0.6, 0.3), col="solid",
          comps=[tap([SH(["TorchLit"])], done=[on("Torch", False), sound("Sfx/Button")])]),
        L.item("TorchLit", (-2.4, 0.4), "TorchOn", (0.6, 0.3), active=False,
               comps=[drag(ignore=True)],
               children=[n("Beam", (0.9, 0), "TorchBeam", (1.2, 0.8))]),
        n("Basket", (2.6, -2.4), "DogBasket", (1.4, 0.6), children=[
            n("DogAsleep", (0, 0.2), "DogSleeping", (1.0, 0.5)),
            n("DogAwake", (0, 0.3), "DogAwake", (1.0, 0.7), active=False),
            n("Look", (0, 0.2), col="trigger", colsize=(1.4, 0.8),
              comps=[hold("TorchLit", 0.6, [SH(["Basket/DogAwake"], ["Basket/DogAsleep"]),
                                            SHAKE(0.4, 0.1, obj="Basket"), WAIT(0.2)],
                          ignore=True, done=LOSE)])]),
    )
    L.click_hint("Hint_TorchOn", "Torch", (-2.4, 0.4))
    L.drag_hint("Hint_Search", "TorchLit", "ShelfBottom/Look", (-2.4, 0.4), (1.4, 0.0), hold=1.2)
    L.drag_hint("Hint_GiveCookie", "Cookie", "Boy/Mouth", (1.6, 0.0), (-1.4, -1.1))
    return L

@level(13)
def grandma_letter():
    # A letter has come and grandma cannot read it. Open the envelope, turn the letter the right
    # way up, then slide her glasses down from her forehead onto her nose. The glasses before
    # the letter is out and upright do nothing; the magnifying glass (tempting: it is for
    # reading) focuses the sun on the paper and burns the letter: lost.
    L = Level(13, "Help grandma read the letter")
    L.target_item = "LetterOpen"
    n = L.node
    L.add(
        n("Envelope", (-1.0, -2.0), children=[
            n("Closed", (0, 0), "EnvelopeClosed", (1.0, 0.6)),
            n("Open", (0, 0.1), "EnvelopeOpen", (1.0, 0.8), active=False)]),
        n("EnvelopeFlap", (-1.0, -2.0), col="solid", colsize=(1.0, 0.6),
          comps=[tap([SH(["Envelope/Open", "Letter"], ["Envelope/Closed"]),
                      MOVE(["LetterSpot"], 0.5, obj="Letter"), SH(["LetterTurn", "LetterZone"])],
                     done=[on("EnvelopeFlap", False), sound("Sfx/SelectItem")])]),
        n("Letter", (-1.0, -2.0), active=False, rot=180,
          children=[n("Pic", (0, 0), "LetterOpen", (0.8, 1.0)),
                    n("Burn", (0, 0), "BurnMark", (0.6, 0.6), active=False)]),
        n("LetterSpot", (0.4, -1.3)),
        n("LetterTurn", (0.4, -1.3), col="solid", colsize=(0.8, 1.0), active=False,
          comps=[tap([ROT(0, 0.3, obj="Letter"), SH(["Grandma/Eyes"])],
                     done=[on("LetterTurn", False)])]),
        n("LetterZone", (0.4, -1.3), col="trigger", colsize=(0.8, 1.0), active=False),
        n("Grandma", (1.8, -0.6), children=[
            n("Pic", (0, 0), "GrandmaSquinting", (1.2, 1.8)),
            n("Reading", (0, 0), "GrandmaReading", (1.2, 1.8), active=False),
            n("Neck", (0.3, 0.3)),
            n("Eyes", (0, 0.6), col="trigger", colsize=(0.6, 0.25), active=False),
            n("GlassesOn", (0, 0.6), "ReadingGlasses", (0.6, 0.25), active=False),
            L.tick((0.9, 1.0))]),
        n("Cord", (0, 0), comps=[
            {"type": "LineRenderer", "startWidth": 0.03, "endWidth": 0.03},
            {"type": "DrawLineRealTime", "Path": [ref("Grandma/Neck"), ref("Glasses")],
             "line": ref("Cord", "LineRenderer"), "isSmoothLine": False, "lineSegmentSize": 0.2}]),
        L.item("Glasses", (1.8, 1.1), "ReadingGlasses", (0.6, 0.25),
               comps=[drag("Grandma/Eyes",
                           [SH(["Grandma/GlassesOn", "Grandma/Reading"],
                               ["Glasses/Pic", "Grandma/Pic", "Grandma/Eyes", "Cord"]), WAIT(0.3)],
                           move=2, clamp=(-0.1, 1.1), final=True, tick="Grandma/Tick",
                           done=[ev("Bubble", "FadeSprite", "Fade")], before=[sound("Sfx/Collect")])]),
        n("Bubble", (0.6, 1.6), "SpeechBubbleHappy", (1.0, 0.7),
          comps=[{"type": "FadeSprite", "sprite": ref("Bubble", "SpriteRenderer"),
                  "from": 0, "to": 1, "duration": 0.3}]),
        L.item("Magnifier", (-2.4, -0.6), "MagnifyingGlass", (0.7, 0.7),
               comps=[drag("LetterZone", [SH(["Letter/Burn"]), FADE(1, 0.3, 0.6, ["Letter/Pic"])],
                           ignore=True, done=LOSE)]),
        n("Sun", (-2.0, 3.2), "SunShining", (1.0, 1.0)),
    )
    L.click_hint("Hint_OpenEnvelope", "EnvelopeFlap", (-1.0, -2.0))
    L.click_hint("Hint_TurnLetter", "LetterTurn", (0.4, -1.3))
    L.drag_hint("Hint_GlassesDown", "Glasses", "Grandma/Eyes", (1.8, 1.1), (1.8, 0.0))
    return L


@level(14)
def wet_laundry():
    # The shirt is soaking and the sky is grey. Tie the washing line to the far pole, hang the
    # shirt on it, and push the cloud off the sun, the last two either way round: with the
    # shirt up and the sun out, it dries. The shirt goes nowhere without a line; the iron on
    # the wet shirt (tempting: it dries clothes) scorches it: lost.
    L = Level(14, "Dry the wet laundry")
    L.target_item = "DryShirtHanging"
    n = L.node
    L.root_components.append({"type": "AlternativeOrder",
                              "steps": [ref("Hints/Hint_TieLine"), ref("Hints/Hint_MoveCloud"),
                                        ref("Hints/Hint_HangShirt")]})
    L.add(
        n("PoleL", (-2.8, -0.4), "ClothesPole", (0.2, 3.2), children=[n("Top", (0, 1.5))]),
        n("PoleR", (2.8, -0.4), "ClothesPole", (0.2, 3.2)),
        n("Hook", (2.8, 1.1), col="trigger", colsize=(0.4, 0.4)),
        n("Rope", (0, 0), comps=[
            {"type": "LineRenderer", "startWidth": 0.04, "endWidth": 0.04},
            {"type": "DrawLineRealTime", "Path": [ref("PoleL/Top"), ref("RopeEnd")],
             "line": ref("Rope", "LineRenderer"), "isSmoothLine": False, "lineSegmentSize": 0.2}]),
        L.item("RopeEnd", (-2.4, 1.0), "RopeKnot", (0.3, 0.3),
               comps=[drag("Hook", [SH(["RopeTied", "Line"], ["Rope", "RopeEnd/Pic", "Hook"])],
                           done=[sound("Sfx/Drag")])]),
        n("RopeTied", (0, 1.1), "WashingLine", (5.6, 0.05), active=False),
        n("Line", (0, 1.1), col="trigger", colsize=(4.4, 0.5), active=False),
        n("Basket", (-1.0, -2.3), "LaundryBasket", (1.4, 0.8), children=[
            n("Wet", (0, 0.3), col="trigger", colsize=(1.0, 0.6))]),
        L.item("Shirt", (-1.0, -2.0), "WetShirt", (0.9, 0.8),
               comps=[drag("Line", [SH(["ShirtHung"], ["Shirt/Pic", "Basket/Wet", "Line"])],
                           done=[ev("Yard", "MergeObjManager", "Merge")])]),
        n("ShirtHung", (0.2, 0.6), active=False, children=[
            n("Pic", (0, 0), "WetShirtHanging", (0.9, 0.9)),
            n("Dry", (0, 0), "DryShirtHanging", (0.9, 0.9), active=False),
            n("Drips", (0, -0.6), "WaterDrips", (0.6, 0.3)),
            L.tick((0.7, 0.4))]),
        n("Sun", (1.6, 3.0), "SunShining", (1.0, 1.0)),
        n("Sunshine", (1.6, 3.0), "SunRays", (2.0, 2.0), active=False),
        n("SunSpot", (1.6, 3.0), col="trigger", colsize=(1.0, 1.0)),
        L.item("Cloud", (1.6, 3.0), "RainCloud", (1.6, 0.9),
               comps=[drag("SunSpot", [SH(["Sunshine", "CloudAway"], ["Cloud/Pic"])], exit=True,
                           done=[ev("Yard", "MergeObjManager", "Merge"), on("Cloud", False)])]),
        n("CloudAway", (-1.4, 3.4), "RainCloud", (1.6, 0.9), active=False),
        n("Yard", (0, 0), comps=[
            {"type": "MergeObjManager", "numberOfMerges": 2,
             "mergeCompleted": [ev("Yard", "DoActions", "DoListActions")]},
            doact([FADE(1, 0, 0.6, ["ShirtHung/Drips"]), SH(["ShirtHung/Dry"], ["ShirtHung/Pic"]),
                   WAIT(0.3)], ignore=True, final=True, tick="ShirtHung/Tick",
                  before=[sound("Sfx/Collect")])]),
        L.item("Iron", (2.2, -2.2), "Iron", (0.8, 0.5),
               comps=[drag("Basket/Wet", [SH(["Scorch"], ["Shirt/Pic"]), WAIT(0.3)], ignore=True,
                           done=LOSE)]),
        n("Scorch", (-1.0, -2.0), "ScorchedShirt", (0.9, 0.8), active=False),
    )
    L.drag_hint("Hint_TieLine", "RopeEnd", "Hook", (-2.4, 1.0), (2.8, 1.1))
    L.drag_hint("Hint_HangShirt", "Shirt", "Line", (-1.0, -2.0), (0.2, 0.9))
    L.drag_hint("Hint_MoveCloud", "Cloud", "SunSpot", (1.6, 3.0), (-1.4, 3.4))
    return L


@level(15)
def hot_soup():
    # The soup is far too hot: the thermometer shows red. Open the freezer and drop both ice
    # cubes in; once it reads cool, the spoon is ready for the boy. One cube is not enough;
    # the chilli (tempting: it is next to the bowl) makes it hotter still, and the boy breathes
    # fire: lost.
    L = Level(15, "Cool down the hot soup")
    L.target_item = "ThermoCool"
    n = L.node
    for t in ("ThermoCool", "ThermoWarm", "ThermoHot"):
        L.sprites[t] = (0.3, 1.0)
    L.add(
        n("Freezer", (-2.3, -0.6), children=[
            n("Closed", (0, 0), "FreezerClosed", (1.2, 1.6)),
            n("Open", (0, 0), "FreezerOpen", (1.2, 1.6), active=False)]),
        n("FreezerDoor", (-2.3, -0.6), col="solid", colsize=(1.2, 1.6),
          comps=[tap([SH(["Freezer/Open", "Ice1", "Ice2"], ["Freezer/Closed"])],
                     done=[on("FreezerDoor", False), sound("Sfx/SelectItem")])]),
        n("Bowl", (0.6, -1.8), "SoupBowl", (1.4, 0.6), children=[
            n("Soup", (0, 0.1), col="trigger", colsize=(1.2, 0.5)),
            n("Overflow", (0, 0.3), "SoupBoilingOver", (1.4, 0.6), active=False)]),
        n("Steam", (0.6, -1.0), "Steam", (0.8, 0.8)),
        n("SteamPath", (0.6, -1.0), comps=[mover("Steam", (0, 0), (0, 0.3), 0.5, 0.2)]),
        n("Thermo", (2.0, -1.2), "ThermoHot", (0.3, 1.0),
          comps=[{"type": "SolveMath", "answer": 0, "number": 2,
                  "_renderer": ref("Thermo", "SpriteRenderer"),
                  "numbers": ["ThermoCool", "ThermoWarm", "ThermoHot"]},
                 {"type": "SolveMathManager", "maths": [ref("Thermo")],
                  "allMathSolved": [on("Spoon"), on("Steam", False), sound("Sfx/UnlockItem")]}]),
        L.item("Spoon", (1.0, -1.4), "SoupSpoon", (0.3, 0.8), active=False,
               comps=[drag("Boy/Mouth", [SH(["Boy/Happy"], ["Boy/Waiting", "Spoon/Pic", "Boy/Mouth"]),
                                         WAIT(0.3)],
                           final=True, tick="Boy/Tick", before=[sound("Sfx/Collect")])]),
        n("Boy", (-0.6, 0.8), children=[
            n("Waiting", (0, 0), "BoyWithNapkin", (1.0, 1.6)),
            n("Happy", (0, 0), "BoyEatingSoup", (1.0, 1.6), active=False),
            n("Fire", (0.5, 0.4), "FireBreath", (0.8, 0.4), active=False),
            n("Mouth", (0, 0.4), col="trigger", colsize=(0.7, 0.5)),
            L.tick((0, 1.1))]),
        L.item("Chilli", (2.6, 0.4), "ChilliPepper", (0.5, 0.3),
               comps=[drag("Bowl/Soup", [SH(["Bowl/Overflow", "Boy/Fire"], ["Chilli/Pic"]),
                                         SHAKE(0.4, 0.1, obj="Boy"), WAIT(0.2)],
                           ignore=True, done=LOSE)]),
    )
    for k, x in ((1, -2.5), (2, -2.1)):
        name = "Ice%d" % k
        L.add(L.item(name, (x, -0.4), "IceCube", (0.35, 0.35), active=False,
                     comps=[drag("Bowl/Soup", [SH([], [name + "/Pic"])],
                                 done=[ev("Thermo", "SolveMath", "Down"), on(name, False),
                                       sound("Sfx/Drag")])]))
    L.click_hint("Hint_OpenFreezer", "FreezerDoor", (-2.3, -0.9))
    L.drag_hint("Hint_Ice1", "Ice1", "Bowl/Soup", (-2.5, -0.4), (0.4, -1.7))
    L.drag_hint("Hint_Ice2", "Ice2", "Bowl/Soup", (-2.1, -0.4), (0.8, -1.7))
    L.drag_hint("Hint_FeedBoy", "Spoon", "Boy/Mouth", (1.0, -1.4), (-0.6, 1.2))
    return L


@level(16)
def empty_fish_bowl():
    # A goldfish flops on the counter beside its empty bowl. Slide the bowl under the tap, fill
    # it from the cold tap, then put the fish in. The fish in the empty bowl just flops; the hot
    # tap (tempting: it is the nearer one) cracks the glass: lost.
    L = Level(16, "Fill the empty fish bowl")
    L.target_item = "BowlWater"
    n = L.node
    L.add(
        n("Sink", (1.2, -1.6), "KitchenSink", (2.6, 0.8)),
        n("Faucet", (1.2, 0.2), "Faucet", (0.8, 0.6)),
        n("Stream", (1.2, -0.4), "WaterStream", (0.2, 0.8), active=False),
        n("Steam", (1.2, -0.4), "Steam", (0.8, 0.8), active=False),
        n("UnderTap", (1.2, -1.0), col="trigger", colsize=(0.6, 0.6)),
        L.item("Bowl", (-2.0, -1.0), "FishBowlEmpty", (0.9, 0.8),
               comps=[drag("UnderTap", [SH(["BowlPlaced", "ColdTap", "HotTap"],
                                           ["Bowl/Pic", "UnderTap", "ColdTapIdle", "HotTapIdle"])],
                           move=1, clamp=(-2.2, 1.2), done=[sound("Sfx/Drag")])]),
        n("BowlPlaced", (1.2, -1.0), active=False, children=[
            n("Glass", (0, 0), "FishBowlEmpty", (0.9, 0.8)),
            n("Water", (0, -0.05), "BowlWater", (0.8, 0.6), scale=0.1),
            n("Crack", (0, 0), "GlassCracks", (0.8, 0.8), active=False),
            n("FishIn", (0, 0), "Goldfish", (0.4, 0.3), active=False),
            n("WaterZone", (0, 0), col="trigger", colsize=(0.8, 0.7), active=False),
            L.tick((0.7, 0.6))]),
        n("ColdTapIdle", (0.7, 0.5), "TapHandleBlue", (0.3, 0.3), col="solid",
          comps=[tap([SH(["Stream"]), WAIT(0.5), SH([], ["Stream"])], ignore=True)]),
        n("ColdTap", (0.7, 0.5), "TapHandleBlue", (0.3, 0.3), col="solid", active=False,
          comps=[tap([SH(["Stream"]), SCALE(1, 0.8, obj="BowlPlaced/Water", start=0.1),
                      SH(["BowlPlaced/WaterZone"], ["Stream"])],
                     done=[on("ColdTap", False), sound("Sfx/SelectItem")])]),
        n("HotTapIdle", (1.7, 0.5), "TapHandleRed", (0.3, 0.3), col="solid",
          comps=[tap([SH(["Steam"]), WAIT(0.5), SH([], ["Steam"])], ignore=True)]),
        n("HotTap", (1.7, 0.5), "TapHandleRed", (0.3, 0.3), col="solid", active=False,
          comps=[tap([SH(["Steam", "BowlPlaced/Crack"]), SHAKE(0.4, 0.1, obj="BowlPlaced/Glass"),
                      WAIT(0.2)], ignore=True, done=LOSE)]),
        L.item("Fish", (-1.2, -2.2), "Goldfish", (0.4, 0.3),
               comps=[drag("BowlPlaced/WaterZone",
                           [SH(["BowlPlaced/FishIn"], ["Fish/Pic", "BowlPlaced/WaterZone"]), WAIT(0.3)],
                           final=True, tick="BowlPlaced/Tick", before=[sound("Sfx/Collect")])]),
        n("FishHop", (-1.2, -2.2), comps=[mover("Fish/Pic", (0, 0), (0, 0.2), 1.2, 0.3)]),
    )
    L.drag_hint("Hint_SlideBowl", "Bowl", "UnderTap", (-2.0, -1.0), (1.2, -1.0))
    L.click_hint("Hint_ColdWater", "ColdTap", (0.7, 0.5))
    L.drag_hint("Hint_FishIn", "Fish", "BowlPlaced/WaterZone", (-1.2, -2.2), (1.2, -1.0))
    return L


@level(17)
def scare_mouse():
    # A mouse scurries round the cheese and the lady has climbed onto her chair. Open the toy
    # box, put the cat mask on the dog, then tap the dog: it miaows and the mouse dives into its
    # hole. The dog barking bare-faced does not bother the mouse; the broom (tempting: sweep it
    # out) misses the mouse and knocks the vase off the shelf: lost.
    L = Level(17, "Scare away the mouse")
    L.target_item = "CatMask"
    n = L.node
    L.add(
        n("Cheese", (0.8, -2.5), "CheeseWedge", (0.5, 0.3)),
        n("Mouse", (1.6, -2.3), "MouseNibbling", (0.5, 0.3)),
        n("MousePath", (1.6, -2.3), comps=[mover("Mouse", (-0.8, 0), (0.8, 0), 1.2, 0.3, flip=0)]),
        n("MouseRun", (1.6, -2.3), col="trigger", colsize=(2.4, 0.6)),
        n("Hole", (3.1, -2.2), "MouseHole", (0.6, 0.5), children=[n("Plug", (0, 0), "MouseHolePlugged",
                                                                     (0.6, 0.5), active=False)]),
        n("Lady", (-1.8, -0.3), col="solid", colsize=(1.0, 1.8),
          comps=[body(constraints=7),
                 {"type": "AnimationTransitor", "targetObj": ref("Mask", "DragableObject"),
                  "returnAfter": 1,
                  "changeToAnim": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                    "animName": "idle_2"}],
                  "returntoAnims": [{"animToChange": ref("Character/PoseBe", "SkeletonAnimation"),
                                     "animName": "idle", "loop": True}],
                  "startChanged": [sound("Sfx/SelectItem")]}],
          children=[n("Scared", (0, 0), "LadyOnChairScared", (1.2, 2.0)),
                    n("Relieved", (0, 0), "LadyOnChairRelieved", (1.2, 2.0), active=False)]),
        n("ToyBox", (-2.6, -2.4), children=[
            n("Closed", (0, 0), "ToyBoxClosed", (1.0, 0.7)),
            n("Open", (0, 0), "ToyBoxOpen", (1.0, 0.7), active=False)]),
        n("ToyBoxLid", (-2.6, -2.4), col="solid", colsize=(1.0, 0.7),
          comps=[tap([SH(["ToyBox/Open", "Mask"], ["ToyBox/Closed"])],
                     done=[on("ToyBoxLid", False), sound("Sfx/SelectItem")])]),
        L.item("Mask", (-2.6, -1.8), "CatMask", (0.6, 0.4), active=False,
               comps=[body(kind=1),
                      drag("Dog/Face", [SH(["Dog/MaskOn", "DogCat"], ["Mask/Pic", "Dog/Face", "DogPlain"])],
                           done=[sound("Sfx/Collect")])]),
        n("Dog", (1.0, 0.6), children=[
            n("Pic", (0, 0), "DogSitting", (1.0, 1.0)),
            n("Face", (0, 0.3), col="trigger", colsize=(0.6, 0.5)),
            n("MaskOn", (0, 0.3), "CatMask", (0.6, 0.4), active=False),
            n("Meow", (0.9, 0.6), "SpeechBubbleMeow", (0.8, 0.5), active=False)]),
        n("DogPlain", (1.0, 0.6), col="solid", colsize=(1.0, 1.0),
          comps=[tap([SHAKE(0.3, 0.08, obj="Dog/Pic")], ignore=True)]),
        n("DogCat", (1.0, 0.6), col="solid", colsize=(1.0, 1.0), active=False,
          comps=[tap([SH(["Dog/Meow"]), MOVE(["Hole"], 0.4, obj="Mouse"),
                      SH(["Hole/Plug", "Lady/Relieved"], ["Mouse", "Cheese", "Lady/Scared"]), WAIT(0.3)],
                     final=True, tick="Hole/Tick",
                     before=[ev("MousePath", "MoveObjBetween2Point", "PauseMovementCoroutine"),
                             sound("Sfx/Collect")])]),
        n("Shelf", (2.2, 1.6), "WallShelf", (1.4, 0.15)),
        n("Vase", (2.2, 2.0), "FlowerVase", (0.4, 0.7), col="solid",
          comps=[body(gravity=1, simulated=False)]),
        L.item("Broom", (3.2, 0.0), "Broom", (0.4, 1.4),
               comps=[drag("MouseRun", [RB("Vase", True), SHAKE(0.3, 0.1, obj="Shelf"), WAIT(0.5)],
                           ignore=True, done=LOSE)]),
    )
    L.children[4]["children"].append(L.tick((0, 0.6)))
    L.click_hint("Hint_OpenToyBox", "ToyBoxLid", (-2.6, -2.4))
    L.drag_hint("Hint_MaskOnDog", "Mask", "Dog/Face", (-2.6, -1.8), (1.0, 0.9), via=[(-1.6, -0.6)])
    L.click_hint("Hint_Miaow", "DogCat", (1.0, 0.5))
    return L


@level(18)
def birthday_cake():
    # Two candles wait on the cake, but the fan blows across the table. Switch the fan off and
    # strike a match on the box (either first), then light both candles. A match brought to the
    # cake in the draught only flickers; touching the balloon with it pops it and the party is
    # spoilt: lost.
    L = Level(18, "Light up the birthday cake")
    L.target_item = "CandleFlame"
    n = L.node
    for steps in (["Hint_Strike", "Hint_FanOff", "Hint_Candle1", "Hint_Candle2"],
                  ["Hint_FanOff", "Hint_Strike", "Hint_Candle2", "Hint_Candle1"]):
        L.root_components.append({"type": "AlternativeOrder", "steps": [ref("Hints/" + h) for h in steps]})
    flames = []
    for k, x in ((1, -0.4), (2, 0.4)):
        flames += [n("Candle%d" % k, (x, 0.8), "Candle", (0.15, 0.5)),
                   n("Flame%d" % k, (x, 1.15), "CandleFlame", (0.15, 0.2), active=False),
                   n("Wick%d" % k, (x, 1.15), col="trigger", colsize=(0.3, 0.4), active=False,
                     comps=[trig("LitMatch", [SH(["Cake/Flame%d" % k])],
                                 done=[ev("Cake", "MergeObjManager", "Merge"),
                                       on("Cake/Wick%d" % k, False), sound("Sfx/SelectItem")])])]
    L.add(
        n("Table", (0.8, -1.6), "PartyTable", (3.4, 0.8)),
        n("Cake", (0.8, -0.6), "BirthdayCake", (2.0, 1.2),
          comps=[{"type": "MergeObjManager", "numberOfMerges": 2,
                  "mergeCompleted": [ev("Cake", "DoActions", "DoListActions")]},
                 doact([SH(["Cake/Confetti"]), SHAKE(0.3, 0.05, obj="Cake/Confetti"), WAIT(0.3)],
                       ignore=True, final=True, tick="Cake/Tick", before=[sound("Sfx/Collect")])],
          children=flames + [n("Confetti", (0, 1.8), "Confetti", (2.4, 1.0), active=False),
                             L.tick((1.2, 1.2))]),
        n("Fan", (-2.6, 1.4), "DeskFan", (0.9, 1.0)),
        n("Wind", (-0.9, 1.2), "WindLines", (2.0, 0.6)),
        n("WindZone", (0.8, 0.2), col="trigger", colsize=(2.4, 2.4),
          comps=[trig("LitMatch", [SHAKE(0.3, 0.05, obj="LitMatch/Flame")], ignore=True)]),
        n("FanSwitch", (-2.6, 0.7), "FanSwitch", (0.3, 0.2), col="solid", colsize=(0.5, 0.4),
          comps=[tap([FADE(1, 0, 0.3, ["Wind"]), SH(["Cake/Wick1", "Cake/Wick2"], ["Wind", "WindZone"])],
                     done=[on("FanSwitch", False), sound("Sfx/Button")])]),
        n("Matchbox", (-1.2, -2.3), "Matchbox", (0.8, 0.4), children=[
            n("Strip", (0, 0.15), col="trigger", colsize=(0.8, 0.2),
              comps=[trig("Match", [SH(["LitMatch"], ["Match/Pic"])],
                          done=[on("Match", False), sound("Sfx/Drag")])])]),
        L.item("Match", (-2.6, -2.4), "Matchstick", (0.15, 0.6), comps=[drag(ignore=True)]),
        L.item("LitMatch", (-1.2, -1.7), "Matchstick", (0.15, 0.6), active=False,
               comps=[drag(ignore=True)],
               children=[n("Flame", (0, 0.35), "MatchFlame", (0.15, 0.2))]),
        n("Balloon", (2.9, 1.4), col="trigger", colsize=(0.7, 0.9),
          comps=[trig("LitMatch", [SH(["Balloon/Popped"], ["Balloon/Pic"]), WAIT(0.3)], ignore=True,
                      done=LOSE)],
          children=[n("Pic", (0, 0), "BalloonRed", (0.7, 0.9)),
                    n("Popped", (0, -0.2), "BalloonPopped", (0.5, 0.4), active=False)]),
    )
    L.click_hint("Hint_FanOff", "FanSwitch", (-2.6, 0.7))
    L.drag_hint("Hint_Strike", "Match", "Match", (-2.6, -2.4), (-1.2, -2.15))
    L.drag_hint("Hint_Candle1", "LitMatch", "LitMatch", (-1.2, -1.7), (0.4, 0.55))
    L.drag_hint("Hint_Candle2", "LitMatch", "LitMatch", (-1.2, -1.7), (1.2, 0.55))
    return L


@level(19)
def bus_seat():
    # The bus is full but for two seats. Lift the shopping bag off one onto the rack, wipe the
    # juice spilt under it with the tissue, then sit the girl down. The other seat looks free
    # (tempting), but there is gum on it: she sticks fast and misses her stop: lost. The
    # sleeping man only snores.
    L = Level(19, "Find a seat on the bus")
    L.target_item = "BusSeat"
    n = L.node
    L.add(
        n("Windows", (0.4, 1.2), "BusWindows", (5.6, 1.2)),
        n("Trees", (3.0, 1.2), "TreesOutside", (1.2, 1.0)),
        n("TreesPath", (3.0, 1.2), comps=[mover("Trees", (0, 0), (-5.2, 0), 2.0, 0.0, kind=1)]),
        n("Rack", (1.4, 2.3), "LuggageRack", (5.0, 0.2), children=[
            n("Zone", (0.6, 0), col="trigger", colsize=(2.4, 0.5)),
            n("BagUp", (1.0, 0.3), "ShoppingBag", (0.7, 0.7), active=False)]),
        n("SeatGum", (-0.6, -1.2), "BusSeat", (1.0, 1.0), col="trigger", colsize=(0.8, 0.6),
          comps=[trig("Girl", [SH(["SeatGum/Stuck"], ["Girl/Pic"]), SHAKE(0.4, 0.1, obj="SeatGum/Stuck"),
                               WAIT(0.2)], ignore=True, done=LOSE)],
          children=[n("Gum", (0.1, -0.1), "ChewingGum", (0.3, 0.2)),
                    n("Stuck", (0, 0.3), "GirlStuckToSeat", (0.8, 1.2), active=False)]),
        n("SeatMan", (0.8, -1.2), "BusSeat", (1.0, 1.0), children=[
            n("Man", (0, 0.4), "ManSleeping", (0.9, 1.3), col="solid",
              comps=[tap([SHAKE(0.3, 0.05, obj="SeatMan/Man/Snore")], ignore=True)],
              children=[n("Snore", (0.5, 0.6), "SnoreZzz", (0.4, 0.4))])]),
        n("Seat", (2.2, -1.2), "BusSeat", (1.0, 1.0), children=[
            n("Spill", (0, 0), "JuiceSpill", (0.7, 0.3)),
            n("Wet", (0, 0), col="trigger", colsize=(0.8, 0.6), active=False,
              comps=[hold("Tissue", 1.0, [FADE(1, 0, 0.4, ["Seat/Spill"]), SH(["Seat/Sit"], ["Seat/Spill"])],
                          before=[sound("Sfx/SelectItem")])]),
            n("Sit", (0, 0.2), col="trigger", colsize=(0.8, 0.8), active=False),
            n("GirlSitting", (0, 0.4), "GirlSitting", (0.7, 1.1), active=False),
            L.tick((0, 1.2))]),
        L.item("Bag", (2.2, -0.9), "ShoppingBag", (0.7, 0.7),
               comps=[drag("Rack/Zone", [SH(["Rack/BagUp", "Seat/Wet"], ["Bag/Pic", "Rack/Zone"])],
                           done=[sound("Sfx/Drag")])]),
        L.item("Tissue", (-2.4, -2.6), "PaperTissue", (0.4, 0.3), comps=[drag(ignore=True)]),
        L.item("Girl", (-2.6, 0.3), "GirlStanding", (0.5, 0.9),
               comps=[drag("Seat/Sit", [SH(["Seat/GirlSitting"], ["Girl/Pic", "Seat/Sit"]), WAIT(0.3)],
                           final=True, tick="Seat/Tick", before=[sound("Sfx/Collect")])]),
    )
    L.drag_hint("Hint_BagOnRack", "Bag", "Rack/Zone", (2.2, -0.9), (2.0, 2.3))
    L.drag_hint("Hint_WipeSeat", "Tissue", "Seat/Wet", (-2.4, -2.6), (2.2, -1.2), hold=1.2)
    L.drag_hint("Hint_SitDown", "Girl", "Seat/Sit", (-2.6, 0.3), (2.2, -1.0), via=[(2.2, 0.4)])
    return L



if __name__ == "__main__":
    run()
