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


if __name__ == "__main__":
    run()
