"""Builds the three room templates (content/Room/Room_N.json) and the room popup's layout
(content/UI/RoomPopup.json) from the descriptions below.

Only a writing aid: the JSON it writes is what the game loads and what is committed. Item ids
are shared by a room item and its popup cell and are stored in the saved game: keep them stable.
Positions are world positions (the room parent stands at the origin; the popup's top bar covers
the screen above y = 7 and its panel the screen below y = -2.6).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import placeholder, ref, write_json  # noqa: E402

COIN, VIDEO, BONUS = 0, 1, 2
GROUPS = {"Window": 0, "Sofa": 1, "Table": 2, "Shelf": 3, "Tivi": 4, "Carpet": 5, "Pet": 6, "Wall": 7,
          "Bathtub": 8, "Washstand": 9, "Shower": 10, "Room3Wall": 11, "Room3Bed": 12, "Room3Table": 13,
          "Room3Lamp": 14, "Room3Window": 15}


# Item kinds: what a tap does.
def plain():
    return {}


def swap(on, off, sound="Sfx/Switch"):
    return {"swap": (on, off), "sound": sound}


def showhide(*children, sound=None):
    return {"showhide": children, "sound": sound}


def anim(skeleton, sound="Sfx/Click"):
    return {"anim": skeleton, "sound": sound}


def focus(pose, at, behind=False):
    return {"focus": (pose, at), "behind": behind}


def pet(skeleton, sound):
    return {"pet": skeleton, "sound": sound}


# One item: id, whether it is owned and placed from the start, how it unlocks, its picture and
# where it stands.
def item(id, default, unlock, sprite, pos, size, kind):
    return dict(id=id, default=default, unlock=unlock, sprite=sprite, pos=pos, size=size, kind=kind)


ROOMS = {
    1: dict(
        title="LIVING ROOM", floor="Room1Floor", wall="Room1Wallpaper",
        idle=[(-1.0, -0.3), (2.8, -0.6), (-3.8, 0.2), (0.4, 1.4)], sleep=(-2.4, 1.0),
        coins=[(-2.6, -1.9), (2.6, -1.9), (3.9, 0.6), (-0.6, 0.9)],
        pets=[(-3.6, -1.0), (3.6, -1.2), (3.0, 1.6)],
        groups=[
            ("Wall", [item(101, True, COIN, "Room1Picture_1", (-2.8, 5.2), (1.8, 1.3), plain()),
                      item(102, False, COIN, "Room1Picture_2", (-2.8, 5.2), (1.8, 1.3), plain()),
                      item(103, False, VIDEO, "Room1Picture_3", (-2.8, 5.2), (1.8, 1.3), plain())]),
            ("Window", [item(111, True, COIN, "Room1Window_1", (2.6, 5.0), (2.2, 2.0),
                             showhide(("Curtain", "Room1Curtain_1", (0, 0), (2.4, 2.2)))),
                        item(112, False, COIN, "Room1Window_2", (2.6, 5.0), (2.2, 2.0),
                             showhide(("Curtain", "Room1Curtain_2", (0, 0), (2.4, 2.2)))),
                        item(113, False, VIDEO, "Room1Window_3", (2.6, 5.0), (2.2, 2.0), plain())]),
            ("Sofa", [item(121, True, COIN, "Room1Sofa_1", (-2.4, 1.2), (3.0, 1.4), focus("sit", (0, -0.3), True)),
                      item(122, False, COIN, "Room1Sofa_2", (-2.4, 1.2), (3.0, 1.4), focus("sit", (0, -0.3), True)),
                      item(123, False, VIDEO, "Room1Sofa_3", (-2.4, 1.2), (3.0, 1.4), focus("sit", (0, -0.3)))]),
            ("Table", [item(131, True, COIN, "Room1Table_1", (1.2, 0.2), (1.8, 1.0),
                            swap("Room1Table_1", "Room1Table_1Lit")),
                       item(132, False, COIN, "Room1Table_2", (1.2, 0.2), (1.8, 1.0),
                            swap("Room1Table_2", "Room1Table_2Lit"))]),
            ("Shelf", [item(141, True, COIN, "Room1Shelf_1", (-4.4, 3.5), (1.2, 2.4), plain()),
                       item(142, False, VIDEO, "Room1Shelf_2", (-4.4, 3.5), (1.2, 2.4),
                            showhide(("Books", "Room1Books", (0, 0.4), (1.0, 0.6)), sound="Sfx/SelectItem"))]),
            ("Tivi", [item(151, True, COIN, "Room1Tivi_1", (4.3, 3.2), (1.6, 1.4), anim("Tivi")),
                      item(152, False, COIN, "Room1Tivi_2", (4.3, 3.2), (1.6, 1.4), anim("Tivi"))]),
            ("Carpet", [item(161, True, COIN, "Room1Carpet_1", (0.0, -1.4), (3.0, 1.0), plain()),
                        item(162, False, COIN, "Room1Carpet_2", (0.0, -1.4), (3.0, 1.0), plain()),
                        item(163, False, BONUS, "Room1Carpet_3", (0.0, -1.4), (3.0, 1.0), plain())]),
            ("Pet", [item(171, True, COIN, "RoomCat", (-3.6, -1.0), (1.0, 0.8), pet("Cat", "Sfx/Meow")),
                     item(172, False, VIDEO, "RoomDog", (-3.6, -1.0), (1.0, 0.8), pet("Dog", "Sfx/Woof"))]),
        ]),
    2: dict(
        title="BATHROOM", floor="Room2Floor", wall="Room2Tiles",
        idle=[(-0.8, -0.4), (2.6, -0.8), (0.6, 1.2), (-3.6, -0.2)], sleep=(-2.6, 1.2),
        coins=[(-2.4, -1.9), (2.4, -1.9), (3.9, 0.4), (0.2, 0.6)],
        pets=[(-3.4, -1.2), (3.4, -1.0), (1.6, 1.6)],
        groups=[
            ("Wall", [item(201, True, COIN, "Room2Mirror_1", (-2.6, 5.2), (1.6, 1.6), plain()),
                      item(202, False, COIN, "Room2Mirror_2", (-2.6, 5.2), (1.6, 1.6), plain()),
                      item(203, False, VIDEO, "Room2Mirror_3", (-2.6, 5.2), (1.6, 1.6), plain())]),
            ("Bathtub", [item(211, True, COIN, "Room2Bathtub_1", (-2.6, 1.4), (3.2, 1.6), focus("sit", (0, -0.2))),
                         item(212, False, COIN, "Room2Bathtub_2", (-2.6, 1.4), (3.2, 1.6), focus("sit", (0, -0.2))),
                         item(213, False, VIDEO, "Room2Bathtub_3", (-2.6, 1.4), (3.2, 1.6),
                              focus("sit", (0, -0.2), True))]),
            ("Washstand", [item(221, True, COIN, "Room2Washstand_1", (2.8, 2.9), (1.6, 1.8),
                                swap("Room2Washstand_1", "Room2Washstand_1Running", "Sfx/Water")),
                           item(222, False, COIN, "Room2Washstand_2", (2.8, 2.9), (1.6, 1.8),
                                swap("Room2Washstand_2", "Room2Washstand_2Running", "Sfx/Water"))]),
            ("Shower", [item(231, True, COIN, "Room2Shower_1", (4.5, 3.6), (1.2, 3.0),
                             showhide(("Water", "Room2ShowerWater", (0, -0.4), (1.0, 2.0)), sound="Sfx/Water")),
                        item(232, False, VIDEO, "Room2Shower_2", (4.5, 3.6), (1.2, 3.0),
                             showhide(("Water", "Room2ShowerWater", (0, -0.4), (1.0, 2.0)), sound="Sfx/Water"))]),
            ("Carpet", [item(241, True, COIN, "Room2Mat_1", (0.6, -1.4), (2.4, 0.9), plain()),
                        item(242, False, COIN, "Room2Mat_2", (0.6, -1.4), (2.4, 0.9), plain()),
                        item(243, False, BONUS, "Room2Mat_3", (0.6, -1.4), (2.4, 0.9), plain())]),
            ("Pet", [item(251, True, COIN, "RoomDuck", (-3.4, -1.2), (0.8, 0.7), pet("Duck", "Sfx/Quack")),
                     item(252, False, VIDEO, "RoomCat", (-3.4, -1.2), (1.0, 0.8), pet("Cat", "Sfx/Meow"))]),
        ]),
    3: dict(
        title="BEDROOM", floor="Room3Floor", wall="Room3Wallpaper",
        idle=[(-0.4, -0.6), (3.0, -0.4), (0.2, 1.0), (-3.8, -0.6)], sleep=(-2.4, 1.5),
        coins=[(-2.2, -1.9), (2.8, -1.9), (4.0, 0.2), (-0.8, 0.4)],
        pets=[(-3.2, -1.4), (3.6, -1.4), (2.6, 0.6)],
        groups=[
            ("Room3Wall", [item(301, True, COIN, "Room3Frame_1", (0.0, 5.4), (3.0, 1.4), plain()),
                           item(302, False, COIN, "Room3Frame_2", (0.0, 5.4), (3.0, 1.4), plain()),
                           item(303, False, VIDEO, "Room3Frame_3", (0.0, 5.4), (3.0, 1.4), plain())]),
            ("Room3Bed", [item(311, True, COIN, "Room3Bed_1", (-2.4, 1.4), (3.4, 1.8), focus("sleep", (0, 0.1), True)),
                          item(312, False, COIN, "Room3Bed_2", (-2.4, 1.4), (3.4, 1.8), focus("sleep", (0, 0.1), True)),
                          item(313, False, VIDEO, "Room3Bed_3", (-2.4, 1.4), (3.4, 1.8), focus("sit", (0, -0.4)))]),
            ("Room3Table", [item(321, True, COIN, "Room3Table_1", (1.4, 1.9), (1.4, 1.0), plain()),
                            item(322, False, COIN, "Room3Table_2", (1.4, 1.9), (1.4, 1.0), plain()),
                            item(323, False, BONUS, "Room3Table_3", (1.4, 1.9), (1.4, 1.0), plain())]),
            ("Room3Lamp", [item(331, True, COIN, "Room3Lamp_1", (4.3, 2.8), (0.8, 1.8),
                                swap("Room3Lamp_1", "Room3Lamp_1Lit")),
                           item(332, False, VIDEO, "Room3Lamp_2", (4.3, 2.8), (0.8, 1.8), anim("Lamp"))]),
            ("Room3Window", [item(341, True, COIN, "Room3Window_1", (2.8, 5.2), (2.0, 2.0),
                                  showhide(("Curtain", "Room3Curtain_1", (0, 0), (2.2, 2.2)))),
                             item(342, False, COIN, "Room3Window_2", (2.8, 5.2), (2.0, 2.0),
                                  showhide(("Curtain", "Room3Curtain_2", (0, 0), (2.2, 2.2))))]),
            ("Pet", [item(351, True, COIN, "RoomDog", (-3.2, -1.4), (1.0, 0.8), pet("Dog", "Sfx/Woof")),
                     item(352, False, COIN, "RoomCat", (-3.2, -1.4), (1.0, 0.8), pet("Cat", "Sfx/Meow"))]),
        ]),
}


def pos3(p):
    return [p[0], p[1], 0]


def node(name, pos=None, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos is not None:
        n["transform"] = {"localPosition": pos3(pos)}
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def sprite(name, size, order=None):
    placeholder(name, size)
    s = {"type": "SpriteRenderer", "sprite": name}
    if order is not None:
        s["sortingOrder"] = order
    return s


def room_item(path, group, it):
    kind = it["kind"]
    name = "%s_%d" % (group, it["id"])
    here = path + "/" + name
    ri = {"type": "RoomItem", "ID": it["id"], "RoomGroup": GROUPS[group]}
    comps = []
    children = []
    if "pet" in kind:
        comps.append({"type": "SkeletonAnimation", "skeletonData": kind["pet"], "AnimationName": "idle",
                      "loop": True})
        comps.append({"type": "MeshRenderer"})
        ri.update(isPet=True, petSkeleton=ref(here, "SkeletonAnimation"), petMoveAnim="walk",
                  petLoveAnim="love", playerLovePetAnim="love_pet")
        # The pets of a room share its pet points.
        ri["petIdlePos"] = [ref("Container/PetPoints/P%d" % (i + 1)) for i in range(3)]
    elif "anim" in kind:
        comps.append({"type": "SkeletonAnimation", "skeletonData": kind["anim"], "AnimationName": "idle",
                      "loop": True})
        comps.append({"type": "MeshRenderer"})
        ri.update(isChangeAnim=True, skeletonAnimation=ref(here, "SkeletonAnimation"), idleAnim="idle",
                  clickAnim="click")
    else:
        comps.append(sprite(it["sprite"], it["size"]))
        ri["spriteRenderer"] = ref(here, "SpriteRenderer")
    if "swap" in kind:
        on, off = kind["swap"]
        placeholder(off, it["size"])
        ri.update(isSwapSprite=True, onSprite=on, offSprite=off)
    if "showhide" in kind:
        ri["isShowHide"] = True
        ri["objsShowHideTap"] = []
        for (cname, csprite, cpos, csize) in kind["showhide"]:
            children.append(node(cname, cpos, [sprite(csprite, csize, None)], active=False))
            ri["objsShowHideTap"].append(ref(here + "/" + cname))
    if "focus" in kind:
        pose, at = kind["focus"]
        ri.update(isFocusAnim=True, focusAnim=pose, focusPos=ref(here + "/FocusPos"))
        if kind.get("behind"):
            ri["isChangeOrder"] = True
        children.append(node("FocusPos", at))
    if kind.get("sound"):
        ri["soundChoose"] = kind["sound"]
    comps.append({"type": "BoxCollider2D", "size": list(it["size"])})
    comps.append({"type": "Isometric2D", "runOnUpdate": "pet" in kind})
    comps.append(ri)
    return node(name, it["pos"], comps, children), here


def build_room(rid, r):
    items = []
    item_refs = []
    for group, its in r["groups"]:
        for it in its:
            n, here = room_item("Container/Items", group, it)
            items.append(n)
            item_refs.append(ref(here, "RoomItem"))
    points = lambda prefix, pts: [node("%s%d" % (prefix, i + 1), p) for i, p in enumerate(pts)]
    mc = node("MC", r["idle"][0], [
        {"type": "SkeletonAnimation", "skeletonData": "Character", "AnimationName": "idle", "loop": True},
        {"type": "MeshRenderer"},
        {"type": "Isometric2D", "offset": 0.5, "runOnUpdate": True},
        {"type": "CircleCollider2D", "radius": 0.4},
        {"type": "ShopEventListener", "_dataType": 0},
        {"type": "ShopEventListener", "_dataType": 1},
    ])
    container = node("Container", None, [], [
        node("Wallpaper", (0, 4.75), [sprite(r["wall"], (10.8, 4.7), -2)]),
        # The floor runs on under the top edge of the popup's panel, which takes those taps.
        node("Floor", (0, -0.4), [sprite(r["floor"], (10.8, 5.6), -1),
                                  {"type": "BoxCollider2D", "size": [10.4, 5.6]}, {"type": "MovingZone"}]),
        node("Items", None, [], items),
        mc,
        node("IdlePoints", None, [], points("I", r["idle"])),
        node("SleepPos", r["sleep"]),
        node("CoinPoints", None, [], points("C", r["coins"])),
        node("PetPoints", None, [], points("P", r["pets"])),
    ])
    coin = node("CoinTemplate", (0, 0), [
        sprite("RoomCoin", (0.5, 0.5)),
        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
        {"type": "Isometric2D"},
        {"type": "RoomCoinCollision"},
    ], active=False)
    room = {
        "type": "Room", "ID": rid, "container": ref("Container"), "items": item_refs,
        "inputManager": ref("/InputManager", "InputManager"), "coinPrefab": ref("CoinTemplate"),
        "Player": ref("Container/MC", "SkeletonAnimation"), "idleAnims": ["idle", "idle_2"],
        "moveAnims": ["walk"], "sleepAnim": "sleep",
        "coinRandomTrans": [ref("Container/CoinPoints/C%d" % (i + 1)) for i in range(len(r["coins"]))],
        "idlePos": [ref("Container/IdlePoints/I%d" % (i + 1)) for i in range(len(r["idle"]))],
        "sleepSounds": "Sfx/Snore", "sleepPos": ref("Container/SleepPos"),
    }
    return node("Room_%d" % rid, None, [room, {"type": "RoomController"}], [container, coin])


# ---- the popup -------------------------------------------------------------------------------

def rect(amin, amax, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def centre(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def image(spr, raycast=True):
    i = {"type": "Image", "sprite": spr}
    if not raycast:
        i["raycastTarget"] = False
    return i


def button(method):
    return {"type": "BaseButton", "onClick": [{"target": ref("", "RoomPopup"), "method": method}]}


def text(t):
    return {"type": "Text", "text": t, "raycastTarget": False}


def marker(name, spr, pos, size, extra=()):
    return node(name, None, [centre(pos, size), image(spr, False)] + list(extra), active=False)


def cell(path, rid, it):
    name = "Cell_%d" % it["id"]
    here = path + "/" + name
    return node(name, None, [
        centre(it["pos"], (CELL, CELL)),
        image("RoomCellLock"),
        {"type": "RoomCellView", "CellID": it["id"], "RoomID": rid, "IsDefault": it["default"],
         "UnlockType": it["unlock"], "image": ref(here, "Image"), "lockSprite": "RoomCellLock",
         "unlockSprite": "RoomCellUnlock", "currentSprite": "RoomCellUse", "lockObj": ref(here + "/Lock"),
         "currentObj": ref(here + "/Current"), "videoObj": ref(here + "/Video"), "coinObj": ref(here + "/Coin"),
         "bonusObj": ref(here + "/Bonus")},
        {"type": "BaseButton"},
    ], [
        node("Picture", None, [centre((0, 0), (240, 240)), image("RoomIcon_%d" % it["id"], False)]),
        marker("Lock", "IconLock", (110, 110), (70, 70)),
        marker("Current", "IconUse", (0, -125), (140, 56)),
        marker("Video", "IconVideo", (0, -125), (90, 56)),
        marker("Coin", "IconCoin", (0, -125), (160, 56),
               [text("200")]),
        marker("Bonus", "IconBonus", (0, -125), (90, 56)),
    ])


# A group's page is a horizontal scroll view (the viewport, inset from the panel's sides) over a
# strip of cells. A strip wider than the view starts at the view's left edge and scrolls; one that
# fits stands in the middle.
CELL, CELL_GAP, STRIP_PAD, VIEW_INSET = 320, 40, 40, 60
VIEW_WIDTH = 1080 - 2 * VIEW_INSET


def strip(count):
    width = 2 * STRIP_PAD + count * CELL + (count - 1) * CELL_GAP
    xs = [STRIP_PAD + i * (CELL + CELL_GAP) + CELL // 2 - width // 2 for i in range(count)]
    if width > VIEW_WIDTH:
        place = rect((0, 0.5), (0, 0.5), (0, -40), (width, 400))
        place["pivot"] = [0, 0.5]
    else:
        place = centre((0, -40), (width, 400))
    return place, [(x, 0) for x in xs]


def page_view(page, group, cells, place, shown):
    return node(group, None, [
        rect((0, 0), (1, 1), (0, 0), (-2 * VIEW_INSET, 0)),
        {"type": "Image", "color": [1, 1, 1, 0]},  # catches drags between the cells
        {"type": "ScrollRect", "content": ref(page + "/Cells", "RectTransform"), "vertical": False,
         "onBeginDrag": [{"target": ref("", "RoomPopup"), "method": "OnBeginDrag"}]},
    ], [node("Cells", None, [place], cells)], active=shown)


def room_tab(rid, r, groups_out, cells_out):
    tab = "Container/Panel/Room%dTab" % rid
    count = len(r["groups"])
    width = 1040 // count
    toggles, pages = [], []
    for gi, (group, its) in enumerate(r["groups"]):
        page = "%s/Pages/%s" % (tab, group)
        place, xs = strip(len(its))
        cells = []
        for i, it in enumerate(its):
            it = dict(it, pos=xs[i])
            cells.append(cell(page + "/Cells", rid, it))
            cells_out.append(ref(page + "/Cells/Cell_%d" % it["id"], "RoomCellView"))
        pages.append(page_view(page, group, cells, place, gi == 0))
        tpath = "%s/Groups/%s" % (tab, group)
        toggles.append(node(group, None, [
            rect((0, 1), (0, 1), (width * gi + width // 2 + 20, -70), (width - 10, 120)),
            image("RoomGroupTab"),
            {"type": "Toggle", "isOn": gi == 0, "group": ref(tab + "/Groups", "ToggleGroup"),
             "onValueChanged": [{"target": ref("", "RoomPopup"), "method": "OnToggleChange"}],
             "onClick": [{"target": ref("", "RoomPopup"), "method": "OnToggleClick"}]},
            {"type": "RoomGroupCellView", "RoomCells": [ref(page + "/Cells/Cell_%d" % it["id"], "RoomCellView")
                                                        for it in its],
             "toggle": ref(tpath, "Toggle"), "tab": ref(page), "toggleOnObj": ref(tpath + "/On")},
        ], [
            node("Icon", None, [centre((0, 0), (90, 90)), image("RoomGroup%s" % group, False)]),
            node("On", None, [rect((0, 0), (1, 1)), image("RoomGroupTabOn", False)], active=gi == 0),
        ]))
        groups_out.append(ref(tpath, "RoomGroupCellView"))
    return node("Room%dTab" % rid, None, [rect((0, 0), (1, 1))], [
        node("Groups", None, [rect((0, 0), (1, 1)), {"type": "ToggleGroup"}], toggles),
        node("Pages", None, [rect((0, 0), (1, 1), (0, -80), (0, -160))], pages),
    ], active=rid == 1)


def lock_overlay(name, level, room):
    return node(name, None, [rect((0, 0), (1, 1), (0, 230), (0, -1160)), image("RoomLockOverlay")], [
        node("Text", None, [centre((0, 0), (900, 200)),
                            text("Reach level %d to open the %s" % (level, room))]),
    ], active=False)


def build_popup():
    groups, cells = [], []
    tabs = [room_tab(rid, ROOMS[rid], groups, cells) for rid in (1, 2, 3)]
    top = node("TopBar", None, [rect((0, 1), (1, 1), (0, -125), (0, 250)), image("RoomTopBar")], [
        node("Title", None, [centre((0, 0), (560, 120)), text("LIVING ROOM")]),
        node("BtnClose", None, [rect((0, 0.5), (0, 0.5), (90, 0), (140, 140)), image("BtnClose"),
                                button("OnClickClose")]),
        node("LeftButton", None, [rect((0.5, 0.5), (0.5, 0.5), (-350, 0), (110, 110)), image("ArrowLeft"),
                                  button("OnLeftButtonClick")], active=False),
        node("RightButton", None, [rect((0.5, 0.5), (0.5, 0.5), (350, 0), (110, 110)), image("ArrowRight"),
                                   button("OnRightButtonClick")]),
        node("BtnShop", None, [rect((1, 0.5), (1, 0.5), (-90, 0), (140, 140)), image("BtnShop"),
                               button("ClickShop")], [
            node("Notification", None, [centre((50, 50), (50, 50)), image("IconNotification", False)],
                 active=False),
        ]),
    ])
    panel = node("Panel", None, [rect((0, 0), (1, 0), (0, 350), (0, 700)), image("RoomPanel")], tabs)
    container = node("Container", None, [rect((0, 0), (1, 1)), {"type": "CanvasGroup", "alpha": 0}], [
        top, lock_overlay("UnlockLv30", 30, "bathroom"), lock_overlay("UnlockLv60", 60, "bedroom"), panel])
    popup = {
        "type": "RoomPopup", "_container": ref("Container", "CanvasGroup"),
        "btnNotification": ref("Container/TopBar/BtnShop/Notification"),
        "roomTittleText": ref("Container/TopBar/Title", "Text"),
        "unlockLv30": ref("Container/UnlockLv30"), "unlockLv60": ref("Container/UnlockLv60"),
        "room1Tab": ref("Container/Panel/Room1Tab"), "room2Tab": ref("Container/Panel/Room2Tab"),
        "room3Tab": ref("Container/Panel/Room3Tab"), "roomGroups": groups, "roomsCellView": cells,
        "leftButton": ref("Container/TopBar/LeftButton"), "rightButton": ref("Container/TopBar/RightButton"),
    }
    return {"name": "RoomPopup", "active": False,
            "components": [rect((0, 0), (1, 1)), popup], "children": [container]}


if __name__ == "__main__":
    for rid, r in ROOMS.items():
        write_json("Room/Room_%d.json" % rid, build_room(rid, r))
    write_json("UI/RoomPopup.json", build_popup())
