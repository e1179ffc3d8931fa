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
    L.target_item = "ShirtDry"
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
    L.target_item = "FishBowlFull"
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



if __name__ == "__main__":
    run()
