#!/usr/bin/env python3
"""Levels 7 to 30. Run `python3 tools/levels_7_30.py [N ...]` to rewrite their templates.

Each function is one riddle: its story, its steps in order, and the tempting wrong move.
"""

from levelkit import SH, SHAKE, WAIT, Level, drag, ev, level, run, sound, tap


@level(7)
def crying_baby():
    # The baby cries for its milk. Open the cupboard, then give it the bottle. The rattle
    # (tempting: babies like rattles) only makes it cry harder.
    L = Level(7, "Make the baby stop crying")
    L.target_item = "BabyBottle"
    n = L.node
    L.add(
        n("Cupboard", (-1.5, -0.5), col="solid", colsize=(1.4, 1.6),
          comps=[tap([SH(["Cupboard/CupboardOpen", "Bottle"], ["Cupboard/CupboardClosed"])],
                     done=[sound("Sfx/SelectItem")])],
          children=[n("CupboardClosed", (0, 0), "CupboardClosed", (1.4, 1.6)),
                    n("CupboardOpen", (0, 0), "CupboardOpen", (1.4, 1.6), active=False)]),
        L.item("Bottle", (-1.5, -0.6), "BabyBottle", (0.4, 0.7), active=False,
               comps=[drag("Baby/Mouth",
                           [SH(["Baby/BabyCalm"], ["Baby/BabyCrying", "Baby/Tears", "Bottle/Pic",
                                                   "Baby/Mouth"]), WAIT(0.3)],
                           final=True, tick="Baby/Tick")]),
        n("Baby", (2, -1.5),
          children=[n("Mouth", (0, 0.3), col="trigger", colsize=(1.0, 0.8)),
                    n("BabyCrying", (0, 0), "BabyCrying", (1.2, 1.2)),
                    n("BabyCalm", (0, 0), "BabyCalm", (1.2, 1.2), active=False),
                    n("Tears", (0, 0.5), "Tears", (0.8, 0.3)),
                    L.tick((0, 1.1))]),
        n("Rattle", (0.3, -2.6), "Rattle", (0.5, 0.5), col="solid",
          comps=[drag("Baby/Mouth", [SHAKE(0.5, 0.15, obj="Baby")], ignore=True)]),
    )
    L.click_hint("Hint_OpenCupboard", "Cupboard", (-1.5, -0.5))
    L.drag_hint("Hint_GiveBottle", "Bottle", "Baby/Mouth", (-1.5, -0.6), (2, -1.2))
    return L


@level(8)
def broken_lamp():
    # The lamp's bulb is gone. Take a new one from the drawer, screw it in, then switch on.
    # The switch tried first (tempting: it is right there) only rattles the dark lamp.
    L = Level(8, "Fix the broken lamp")
    L.target_item = "Bulb"
    n = L.node
    L.add(
        n("Drawer", (-1.2, -2), col="solid", colsize=(1.6, 0.8),
          comps=[tap([SH(["Drawer/DrawerOpen", "Bulb"], ["Drawer/DrawerClosed"])],
                     done=[sound("Sfx/SelectItem")])],
          children=[n("DrawerClosed", (0, 0), "DrawerClosed", (1.6, 0.8)),
                    n("DrawerOpen", (0, 0), "DrawerOpen", (1.6, 0.8), active=False)]),
        L.item("Bulb", (-1.2, -1.9), "Bulb", (0.4, 0.5), active=False,
               comps=[drag("Lamp/Socket",
                           [SH(["Lamp/BulbIn", "Switch"], ["Bulb/Pic", "Lamp/Socket", "SwitchDead"])],
                           done=[sound("Sfx/Collect")])]),
        n("Lamp", (2, 0),
          children=[n("LampStand", (0, -1), "LampStand", (0.8, 2.2)),
                    n("Socket", (0, 0.4), col="trigger", colsize=(0.8, 0.6)),
                    n("BulbIn", (0, 0.4), "BulbScrewedIn", (0.4, 0.5), active=False),
                    n("Light", (0, 0.4), "LampLight", (1.6, 1.6), active=False),
                    L.tick((0, 1.4))]),
        n("SwitchDead", (3.2, -1.5), "LightSwitch", (0.5, 0.7), col="solid",
          comps=[tap([SHAKE(0.4, 0.1, obj="Lamp")], ignore=True)]),
        n("Switch", (3.2, -1.5), "LightSwitch", (0.5, 0.7), col="solid", active=False,
          comps=[tap([SH(["Lamp/Light"]), WAIT(0.3)], final=True, tick="Lamp/Tick")]),
    )
    L.click_hint("Hint_OpenDrawer", "Drawer", (-1.2, -2))
    L.drag_hint("Hint_ScrewBulb", "Bulb", "Lamp/Socket", (-1.2, -1.9), (2, 0.4))
    L.click_hint("Hint_SwitchOn", "Switch", (3.2, -1.5))
    return L


if __name__ == "__main__":
    run()
