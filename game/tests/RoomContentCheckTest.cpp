// The rooms' authored content: every list and reference a room, its items and the popup's cells
// call on is set, the names they play exist in their skeletons, and the cells and the items
// agree on ids; a room authored short of points or names does no harm.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Collider2D.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Toggle.hpp"
#include "game/UIController/Popup/Room/RoomGroupCellView.hpp"
#include "game/UIController/Popup/Room/RoomParts.hpp"
#include "game/UIController/Popup/Shop/ShopEventListener.hpp"
#include "game/tests/RoomFixture.hpp"

namespace game::testing {
namespace {

using nlohmann::json;

// Checks the shipped rooms in two ways: by showing each one in the popup and inspecting the live
// objects, and by reading the popup's layout file against the registered field lists. The helpers
// answer false for null, empty or short input, so a gap in the content becomes a reported failure.
// Popup() holds one room at a time, so the tests call ChangeRoom and step the world before they
// read Shown(). The last test swaps in a deliberately thin Room_1 and plays with it.
bool HasAnimation(const engine::SkeletonAnimation* anim, const std::string& name) {
    return anim && anim->skeletonData && !name.empty() && anim->skeletonData->FindAnimation(name);
}

// The length is tested first, so an empty list fails for any atLeast above 0. Beyond that each
// entry has to be set, not just the first atLeast: three entries with the last one null fail even
// when two are asked for.
template <class T>
bool AllSet(const std::vector<engine::Ref<T>>& list, size_t atLeast) {
    if (list.size() < atLeast) return false;
    for (const auto& r : list)
        if (!r) return false;
    return true;
}

// The problems of one room's items, one line each.
std::vector<std::string> CheckItem(const Room& room, const RoomItem& item) {
    std::vector<std::string> out;
    const std::string at = "Room_" + std::to_string(room.ID) + " item " + std::to_string(item.ID) + ": ";
    // Collects a problem and carries on, so one run lists everything wrong with an item. The
    // condition is evaluated before the call, which is why each one tests its references before
    // using them.
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) out.push_back(at + what);
    };
    const engine::SkeletonAnimation* player = room.Player.Get();
    need(item.GetComponent<engine::Collider2D>() != nullptr, "no collider to pick it by");
    // A group whose name is just its own number counts as unknown: value 12 named "12" is
    // reported.
    need(RoomGroupName(item.RoomGroup) != std::to_string(static_cast<int>(item.RoomGroup)), "unknown group");
    // The two sprites must also differ, or the swap would change nothing on screen.
    if (item.isSwapSprite)
        need(item.spriteRenderer && item.onSprite && item.offSprite && item.onSprite != item.offSprite,
             "a swap without its renderer or two sprites");
    if (item.isShowHide) need(AllSet(item.objsShowHideTap, 1), "a show-hide item without its objects");
    // These names are looked up in the item's own skeleton, while the focus and petting poses
    // below are looked up in the character's.
    if (item.isChangeAnim)
        need(HasAnimation(item.skeletonAnimation.Get(), item.idleAnim) &&
                 HasAnimation(item.skeletonAnimation.Get(), item.clickAnim),
             "its own animations are missing");
    if (item.isFocusAnim)
        need(item.focusPos && HasAnimation(player, item.focusAnim), "a focus without its point or pose");
    // The order change is tied to the focus, so the flag without isFocusAnim is reported even if
    // the renderer is set.
    if (item.isChangeOrder)
        need(item.isFocusAnim && item.spriteRenderer, "an order change without a focus sprite");
    // A pet involves two skeletons: moving and being loved are its own animations, the petting
    // belongs to the character. With fewer than two points it would have nowhere to walk to.
    if (item.isPet) {
        need(AllSet(item.petIdlePos, 2), "a pet with fewer than two idle points");
        need(HasAnimation(item.petSkeleton.Get(), item.petMoveAnim) &&
                 HasAnimation(item.petSkeleton.Get(), item.petLoveAnim),
             "the pet's animations are missing");
        need(HasAnimation(player, item.playerLovePetAnim), "the character's petting animation is missing");
    }
    return out;
}

class RoomContentCheckTest : public RoomTest {};

TEST_F(RoomContentCheckTest, EveryRoomHasWhatItsCodeCallsOn) {
    AtMenu(80);
    // Kept across the three rooms, since cells are found by item id alone and an id must therefore
    // be unique over all of them.
    std::set<int> itemIds;
    std::map<int, std::set<std::string>> kinds;
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        Popup().ChangeRoom(id);
        world->Step();
        Room& room = Shown();
        EXPECT_EQ(room.ID, id);
        EXPECT_TRUE(room.container && room.inputManager && room.coinPrefab && room.sleepPos &&
                    room.sleepSounds);
        EXPECT_TRUE(AllSet(room.idlePos, 2));
        EXPECT_TRUE(AllSet(room.coinRandomTrans, 1));
        EXPECT_TRUE(AllSet(room.items, 2));
        const engine::SkeletonAnimation* player = room.Player.Get();
        ASSERT_TRUE(player);
        // The object name in the content and the constant in RoomCoinCollision have to stay equal;
        // renaming one alone fails here.
        EXPECT_EQ(player->gameObject()->name(), RoomCoinCollision::collectorName);
        EXPECT_TRUE(player->GetComponent<engine::Collider2D>());
        EXPECT_TRUE(player->GetComponent<engine::Renderer>());
        EXPECT_EQ(player->GetComponents<ShopEventListener>().size(), 2u);
        // An empty list would let the loops below pass without checking a single name, hence the
        // fatal checks.
        ASSERT_FALSE(room.idleAnims.empty());
        ASSERT_FALSE(room.moveAnims.empty());
        for (const std::string& a : room.idleAnims) EXPECT_TRUE(HasAnimation(player, a)) << a;
        for (const std::string& a : room.moveAnims) EXPECT_TRUE(HasAnimation(player, a)) << a;
        EXPECT_TRUE(HasAnimation(player, room.sleepAnim));
        // The coin template: switched off, collected through its trigger.
        const engine::SceneObject& coin = *room.coinPrefab;
        EXPECT_FALSE(coin.activeSelf());
        EXPECT_TRUE(coin.GetComponent<RoomCoinCollision>());
        EXPECT_TRUE(Must(coin.GetComponent<engine::Collider2D>()).isTrigger);
        // A walkable floor.
        bool floor = false;
        // One zone with a collider on the same object is enough.
        for (MovingZone* zone : room.GetComponentsInChildren<MovingZone>(true))
            floor = floor || zone->GetComponent<engine::Collider2D>();
        EXPECT_TRUE(floor);
        for (const auto& ref : room.items) {
            const RoomItem& item = *ref;
            // Each problem is a non-fatal failure, so the remaining items and rooms are still
            // checked.
            for (const std::string& p : CheckItem(room, item)) ADD_FAILURE() << p;
            // insert reports false in second when the id is already there, from this room or an
            // earlier one.
            EXPECT_TRUE(itemIds.insert(item.ID).second) << "id used twice: " << item.ID;
            if (item.isSwapSprite) kinds[id].insert("swap");
            if (item.isShowHide) kinds[id].insert("show-hide");
            if (item.isFocusAnim) kinds[id].insert("focus");
            if (item.isPet) kinds[id].insert("pet");
            // Every item has its cell in the popup, for its own room.
            EXPECT_EQ(Cell(item.ID).RoomID, id) << item.ID;
        }
        // Each room must contain all four kinds at least once; a room without a pet, for example,
        // fails here even if its items are otherwise sound.
        EXPECT_EQ(kinds[id], (std::set<std::string>{"swap", "show-hide", "focus", "pet"}));
    }
    // Every cell sells an item of its room; each group of a room starts with one item placed.
    std::map<std::pair<int, RoomGroup>, int> defaults;
    // The loop above went from items to cells; this one goes from cells to items, so a cell left
    // without an item is found too.
    for (const auto& ref : Popup().roomsCellView) {
        const RoomCellView& cell = *ref;
        EXPECT_TRUE(itemIds.count(cell.CellID)) << cell.CellID;
        // GetRoomGroup is asked of the shown room, so the cell's own room has to be up first.
        // Asking for the room already shown keeps its instance.
        Popup().ChangeRoom(cell.RoomID);
        world->Step();
        if (cell.IsDefault) ++defaults[{cell.RoomID, Shown().GetRoomGroup(cell.CellID)}];
    }
    for (int id = 1; id <= 3; ++id) {
        Popup().ChangeRoom(id);
        world->Step();
        // A group with no default reads as 0 and one with two reads as 2, and both fail. The check
        // runs per item, so a bad group is reported once for each item in it.
        for (const auto& ref : Shown().items) EXPECT_EQ((defaults[{id, ref->RoomGroup}]), 1) << ref->ID;
    }
}

// Reference fields of the popup's types written in its layout file (what the code sets at run
// time is left out).
TEST_F(RoomContentCheckTest, EveryReferenceOfThePopupIsSet) {
    // The field lists are needed before AtMenu launches the game near the end of this test, so the
    // types are registered here.
    game::RegisterGameTypes(engine::Registry::Instance());
    const std::map<std::string, std::set<std::string>> runtime = {
        {"RoomPopup", {"roomParent", "levelParent"}},  // wired by the scene, checked below
        {"RoomCellView", {"btn"}},
    };
    // Counts the components visited, so that a walk that finds none cannot pass for a complete
    // layout.
    std::map<std::string, int> seen;
    // A std::function and not auto, because the lambda calls itself for the children.
    std::function<void(const json&, const std::string&)> visit = [&](const json& node,
                                                                     const std::string& path) {
        // Builds the place named in a failure, such as /RoomPopup/Container; a node without a name
        // shows as a question mark.
        const std::string here = path + "/" + node.value("name", std::string("?"));
        for (const json& c : node.value("components", json::array())) {
            const std::string type = c.value("type", "");
            if (type != "RoomPopup" && type != "RoomCellView" && type != "RoomGroupCellView") continue;
            ++seen[type];
            const engine::TypeInfo& info = Must(engine::Registry::Instance().Find(type));
            for (const engine::FieldInfo* f : info.fields()) {
                const std::string& t = f->typeName();
                // rfind from position 0 is a prefix test, so a list of references does not match
                // "Ref<" and needs its own prefix.
                const bool isRef = t.rfind("Ref<", 0) == 0 || t.rfind("vector<Ref<", 0) == 0;
                const bool isAsset = t.rfind("AssetPtr<", 0) == 0;
                if ((!isRef && !isAsset) || (runtime.count(type) && runtime.at(type).count(f->name())))
                    continue;
                const auto v = c.find(f->name());
                // An absent field, an explicit null and an empty list all count as not set.
                if (v == c.end() || v->is_null() || (v->is_array() && v->empty()))
                    ADD_FAILURE() << here << ": " << type << "." << f->name() << " is not set";
            }
        }
        for (const json& child : node.value("children", json::array())) visit(child, here);
    };
    visit(json::parse(ReadText(engine::Resources::FilePath("UI/RoomPopup"))), "");
    EXPECT_EQ(seen["RoomPopup"], 1);
    EXPECT_GE(seen["RoomCellView"], 40);
    EXPECT_GE(seen["RoomGroupCellView"], 15);
    // The scene wires the two parents.
    AtMenu();
    // These are the two fields the walk skipped, so they are checked on the running popup instead.
    EXPECT_TRUE(Popup().roomParent && Popup().levelParent);
    // The popup's lists must be as long as the layout's counts: a tab or cell added to the layout
    // but not to its list fails here.
    EXPECT_EQ(static_cast<int>(Popup().roomGroups.size()), seen["RoomGroupCellView"]);
    EXPECT_EQ(static_cast<int>(Popup().roomsCellView.size()), seen["RoomCellView"]);
}

// The group tabs' change and click handlers and the pages' begin-drag handler are wired to the
// popup, and every page is a scroll view whose strip holds that group's cells.
TEST_F(RoomContentCheckTest, EveryTabAndPageCallsThePopup) {
    AtMenu();
    RoomPopup& popup = Popup();
    ASSERT_GE(popup.roomGroups.size(), 15u);
    // Counts cells through the groups, to be compared with the popup's full list: a cell that
    // belongs to no group leaves the sum one short.
    size_t cells = 0;
    for (const auto& ref : popup.roomGroups) {
        RoomGroupCellView& group = Must(ref.Get());
        SCOPED_TRACE(group.gameObject()->transform()->Path());
        engine::Toggle& toggle = Must(group.toggle.Get());
        EXPECT_TRUE(Calls(toggle.onValueChanged, popup, "OnToggleChange"));
        EXPECT_TRUE(Calls(toggle.onClick, popup, "OnToggleClick"));
        engine::SceneObject& page = Must(group.tab.Get());
        engine::ScrollRect* view = page.GetComponent<engine::ScrollRect>();
        // Fatal, since the view is dereferenced in the checks that follow.
        ASSERT_NE(view, nullptr) << "the page is no scroll view";
        EXPECT_TRUE(Calls(view->onBeginDrag, popup, "OnBeginDrag"));
        engine::RectTransform& strip = Must(view->content.Get());
        // The strip has to sit directly under the page, and the cells directly under the strip, so
        // that scrolling the strip carries them along.
        EXPECT_EQ(strip.parentRect(), page.GetComponent<engine::RectTransform>());
        EXPECT_TRUE(view->horizontal);
        for (const auto& cell : group.RoomCells) {
            EXPECT_EQ(Must(cell.Get()).transform()->parent(), strip.transform()) << cell->CellID;
            ++cells;
        }
    }
    EXPECT_EQ(cells, popup.roomsCellView.size());
    // No other toggle or scroll view in the popup goes unwired.
    EXPECT_EQ(popup.gameObject()->GetComponentsInChildren<engine::Toggle>(true).size(),
              popup.roomGroups.size());
    EXPECT_EQ(popup.gameObject()->GetComponentsInChildren<engine::ScrollRect>(true).size(),
              popup.roomGroups.size());
}

TEST_F(RoomContentCheckTest, ARoomShortOfPointsAndNamesDoesNoHarm) {
    UseAllLevels();
    // Leaves out the items, the animation names, the sleeping place and the coin template, and
    // gives one idle point where the shipped rooms have at least two. The character, the input
    // manager and a floor remain, so walking to a tap can still work.
    WriteContent("Room/Room_1.json", R"({"name": "Room_1",
      "components": [{"type": "Room", "ID": 1, "container": {"ref": "Container"},
                      "inputManager": {"ref": "/InputManager", "component": "InputManager"},
                      "Player": {"ref": "Container/MC", "component": "SkeletonAnimation"},
                      "idlePos": [{"ref": "Container/I1"}]}],
      "children": [{"name": "Container", "children": [
        {"name": "I1", "transform": {"localPosition": [1, 0, 0]}},
        {"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [10, 5]}, {"type": "MovingZone"}]},
        {"name": "MC", "components": [{"type": "SkeletonAnimation", "skeletonData": "Character"},
                                      {"type": "CircleCollider2D", "radius": 0.4}]}]}]})");
    AtMenu();
    // The last claim is put half an hour back on the world's clock, ahead of the six openings
    // whose missing coins the final log check counts.
    LocalStorage::SetRoomCoinLastClaimed(world->clock().Now().AddMinutes(-30.0));
    // Each start draws wandering, idling or sleeping; none of them reads past a list.
    for (int draw = 0; draw < 6; ++draw) {
        SCOPED_TRACE(draw);
        // Seeding right before the opening ties each start to its draw number, so a failing draw
        // can be repeated.
        engine::Random::InitState(static_cast<uint64_t>(draw));
        Popup().OnOpen();
        world->Step();
        ASSERT_NE(Popup().CurrentRoom(), nullptr);
        Shown().PlayerMoveToNext();  // one point: nowhere else to go
        // The floor is 10 by 5 around the origin, reaching from -5 to 5 across, so the point at -2
        // lies on it.
        TapWorld({-2.0f, 0.0f, 0.0f});
        // Long enough for the character to arrive from whatever it was doing; it must then stand
        // within 0.05 of the tapped point.
        world->StepSeconds(11.0);
        EXPECT_LT(Distance2D(Character().position(), {-2.0f, 0.0f, 0.0f}), 0.05f);
        // Closing frees the room, so the next draw starts from a freshly loaded one.
        Popup().OnClose();
        world->Step();
    }
    // At least one message per opening: six draws, six messages.
    EXPECT_GE(LogCount("Room 1: no coin template or coin points; no coins"), 6);
}

}  // namespace
}  // namespace game::testing
