// The inventory bar: opening and closing, the pointer's state machine, and using items.

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "engine/input/input_events.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"
#include "tests/kivo/tools/inventory/inventory_fixture.h"

namespace {

using inventory_testing::InventoryFixture;
using Strings = std::vector<std::string>;

// Targets are named rather than given as coordinates, since icons move as items come, go and
// combine. point() turns a name into a position at the moment it is needed.
enum class Where { Key, Rope, Hook, Back, Lockbox, Blank };

// One pointer event. The offset applies to the icons, the lockbox and the blank prop; point()
// ignores it for Back.
struct Step {
    Where where;
    const char* phase;
    double dx = 0;  // offset from the target's centre
};

// What a gesture should leave behind. No value in selected means that nothing may be selected, and
// hooks is a vector rather than a set, so a hook that fires twice is noticed.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    std::optional<std::string> selected;  // after the last step
    std::set<std::string> held;
    Strings hooks;  // item-use hooks heard
};

class InventoryBar : public InventoryFixture {
  protected:
    // Starts each test with three items in an open bar. The log is cleared last, so it holds what
    // the test caused and not the pickups and the opening.
    void SetUp() override {
        InventoryFixture::SetUp();
        for (const char* id : {"brassKey", "rope", "hook"}) inventory().pickupItem(id, true);
        inventory().open(true);
        log = {};
    }

    // Resolves a target against the icons as they are now. Icon bounds are looked up on every
    // call, so the result is valid for the next event but shouldn't be kept while the bar changes.
    Json point(Where where, double dx) const {
        auto icon = [&](std::string_view id) {
            for (const auto& i : kivo->inventory->icons())
                if (i->id == id) return i->group->contentBounds();
            // ADD_FAILURE records the problem and carries on, which a lambda returning a value
            // needs: the ASSERT macros return without one. The empty bounds merely let the call
            // finish.
            ADD_FAILURE() << "no icon " << id;
            return engine::display::Bounds{};
        };
        engine::display::Bounds b;
        switch (where) {
            case Where::Key:
                b = icon("brassKey");
                break;
            case Where::Rope:
                b = icon("rope");
                break;
            case Where::Hook:
                b = icon("hook");
                break;
            case Where::Back: {
                // In the bar, right of every icon.
                const auto rows = icon("hook");
                // Sixty units past the right edge of the hook's icon, at the height of its middle.
                // This counts on hook being the last icon in the row, as it is after SetUp() has
                // picked it up third.
                return Json{{"x", rows.xMax + 60}, {"y", (rows.yMin + rows.yMax) / 2}};
            }
            case Where::Lockbox:
                // The same spot that later tests pass to use() directly as at(120, -60), so a drag
                // and a direct use meet the same prop.
                return at(120 + dx, -60);
            case Where::Blank:
                return at(0 + dx, -120);
        }
        // The middle of the icon plus the offset: bounds from 100 to 160 with dx = 8 give x = 138.
        return Json{{"x", (b.xMin + b.xMax) / 2 + dx}, {"y", (b.yMin + b.yMax) / 2}};
    }

    // Sends the steps one by one and works out each point just before its event, so a step follows
    // an icon that an earlier step has moved. The answer is that of the last event, or false for
    // an empty list. A gesture may be split over several calls, since its state lives in the
    // inventory.
    bool play(const std::vector<Step>& steps) {
        bool last = false;
        for (const auto& s : steps) {
            Json e = point(s.where, s.dx);
            e["phase"] = s.phase;
            last = kivo->inventory->input(e);
        }
        return last;
    }

    // A set, so neither the order in the bar nor a repeated id plays a part in the comparison.
    std::set<std::string> held() const {
        std::set<std::string> out;
        for (const auto& id : kivo->inventory->getItemsForDisplay()) out.insert(id);
        return out;
    }

    // Keeps the item-use hooks in the order they were heard and leaves out others, such as
    // onPropRelease, which would make the expected lists depend on unrelated calls.
    Strings useHooks() const {
        Strings out;
        for (const auto& h : log.hooks)
            if (h.starts_with("onItemUse")) out.push_back(h);
        return out;
    }
};

// Runs complete gestures through the state machine and looks at what remains: the selection, the
// items, the hooks and whether a drag is still going on.
TEST_F(InventoryBar, PointerSequencesEndInTheirState) {
    const std::set<std::string> all = {"brassKey", "rope", "hook"};
    // The drags begin with a small move of 8 or 10 on the icon itself, enough to pass the margin
    // that separates a click from a drag, before the pointer jumps to its target. Without it the
    // press would still count as a click.
    const std::vector<SequenceCase> cases = {
        {"press and release on an icon selects it",
         {{Where::Key, "justPressed"}, {Where::Key, "justReleased"}},
         "brassKey",
         all,
         {}},
        {"a press moved beyond the margin and released on the icon deselects it",
         {{Where::Key, "justPressed"}, {Where::Key, "pressed", 8}, {Where::Key, "justReleased", 8}},
         std::nullopt,
         all,
         {}},
        {"a press on the back beside the icons clears the selection",
         {{Where::Key, "justPressed"}, {Where::Key, "justReleased"}, {Where::Back, "justPressed"}},
         std::nullopt,
         all,
         {}},
        {"dropping the rope on the hook combines them",
         {{Where::Rope, "justPressed"},
          {Where::Rope, "pressed", 10},
          {Where::Hook, "pressed"},
          {Where::Hook, "justReleased"}},
         std::nullopt,
         {"brassKey", "grapple"},
         {}},
        {"dropping on an item it does not combine with puts it back",
         {{Where::Key, "justPressed"},
          {Where::Key, "pressed", 10},
          {Where::Rope, "pressed"},
          {Where::Rope, "justReleased"}},
         "brassKey",
         all,
         {}},
        {"dropping the key on the lockbox uses it there",
         {{Where::Key, "justPressed"},
          {Where::Key, "pressed", 10},
          {Where::Lockbox, "pressed"},
          {Where::Lockbox, "justReleased"}},
         "brassKey",
         all,
         {"onItemUse:brassKey:lockbox"}},
        {"dropping on the bare stage offers it on the blank prop",
         {{Where::Hook, "justPressed"},
          {Where::Hook, "pressed", 10},
          {Where::Blank, "pressed"},
          {Where::Blank, "justReleased"}},
         "hook",
         all,
         {"onItemUse:hook:blank"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bar, so its state is rebuilt before each. Combining uses up the rope
        // and the hook and leaves a grapple; the next case needs the first two back and the third
        // gone.
        kivo->inventory->deselectCurrentlySelectedItem();
        for (const char* id : {"brassKey", "rope", "hook"}) kivo->inventory->pickupItem(id, true);
        for (const char* id : {"grapple"})
            if (kivo->inventory->hasItemBeenPickedUp(id)) kivo->inventory->dropItem(id, true);
        // Closing and reopening at once gives the case a freshly opened bar with the restored
        // items.
        kivo->inventory->close(true);
        kivo->inventory->open(true);
        // Cleared after the rebuild, so the hooks compared below come from the case's own steps.
        log = {};
        play(c.steps);
        EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), c.selected);
        EXPECT_EQ(held(), c.held);
        EXPECT_EQ(useHooks(), c.hooks);
        // Whatever the outcome, a finished gesture must not leave an icon hanging on the pointer.
        EXPECT_FALSE(kivo->inventory->isPrimaryIconBeingDragged());
    }
}

// The gesture is split in two so that the drag can be confirmed halfway. Without that check the
// test would pass even if the icon had never left its place.
TEST_F(InventoryBar, ARejectedIconGoesBackToItsPlace) {
    const auto before = point(Where::Key, 0);
    play({{Where::Key, "justPressed"}, {Where::Key, "pressed", 10}, {Where::Rope, "pressed"}});
    EXPECT_TRUE(kivo->inventory->isPrimaryIconBeingDragged());
    play({{Where::Rope, "justReleased"}});
    const auto after = point(Where::Key, 0);
    // Compared exactly: the icon has to return to its own position, not merely close to it.
    EXPECT_DOUBLE_EQ(after["x"].get<double>(), before["x"].get<double>());
    EXPECT_DOUBLE_EQ(after["y"].get<double>(), before["y"].get<double>());
}

// Contrasts a use that the stage accepts with one that it refuses. The return value of the final
// release tells them apart, true for the key and false for the rope.
TEST_F(InventoryBar, AValidUseKeepsTheBarOpenAndAnInvalidOneDeselects) {
    // Makes the stage's hook accept the key. Items without an entry are treated as refused, unless
    // the inventory decides otherwise by itself.
    log.takes["brassKey"] = true;
    Pockle.Settings.set("inventoryStayOpenOnValidUse", true, true);
    Pockle.Settings.set("inventoryDeselectItemOnInvalidUse", true, true);
    EXPECT_TRUE(play({{Where::Key, "justPressed"},
                      {Where::Key, "pressed", 10},
                      {Where::Lockbox, "pressed"},
                      {Where::Lockbox, "justReleased"}}));
    EXPECT_TRUE(kivo->inventory->isOpen());
    EXPECT_TRUE(log.sounds.empty());

    // The accepted items are part of the log, so this clears the key's entry along with the
    // recorded sounds and events.
    log = {};
    EXPECT_FALSE(play({{Where::Rope, "justPressed"},
                       {Where::Rope, "pressed", 10},
                       {Where::Lockbox, "pressed"},
                       {Where::Lockbox, "justReleased"}}));
    EXPECT_EQ(useHooks(), Strings{"onItemUse:rope:lockbox"});
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), std::nullopt);
    EXPECT_EQ(log.sounds, Strings{"inventory-invalidUse"});
    // Searched for rather than compared as a whole list, since selecting and dragging may log
    // events of their own.
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), "deselected:rope"), log.events.end());
}

// The coin has no entry in log.takes, so the hook doesn't accept it, yet the use counts as valid.
// Deselecting on invalid use is switched on to make the difference visible: the coin stays
// selected and no sound plays.
TEST_F(InventoryBar, AnItemNotForPropsStillReachesTheHookAndCountsAsTaken) {
    Pockle.Settings.set("inventoryDeselectItemOnInvalidUse", true, true);
    kivo->inventory->pickupItem("coin", true);
    ASSERT_TRUE(kivo->inventory->selectItem("coin"));
    log = {};
    EXPECT_TRUE(kivo->inventory->use("coin", at(120, -60)));
    EXPECT_EQ(useHooks(), Strings{"onItemUse:coin:lockbox"});
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "coin");
    EXPECT_TRUE(log.sounds.empty());
}

// Covers using an item without a drag: one press on the prop is the whole gesture. The stage
// accepts the key, so that press returns true.
TEST_F(InventoryBar, WithTheBarClosedASelectedItemIsUsedWhereTheNextPressLands) {
    // Has to be off before the bar closes, or closing would drop the selection the next press
    // depends on.
    Pockle.Settings.set("inventoryDeselectItemOnClose", false, true);
    log.takes["brassKey"] = true;
    ASSERT_TRUE(kivo->inventory->selectItem("brassKey"));
    kivo->inventory->close(true);
    ASSERT_FALSE(kivo->inventory->isOpen());
    EXPECT_TRUE(play({{Where::Lockbox, "justPressed"}}));
    EXPECT_EQ(useHooks(), Strings{"onItemUse:brassKey:lockbox"});
}

// Follows one log through a series of calls. The argument true means "at once", and such calls
// change the bar without sending an event.
TEST_F(InventoryBar, OpeningAndClosingDispatchOnlyWhenAnimated) {
    // The bar is shut before the log is cleared, so the list starts with the first animated
    // opening.
    kivo->inventory->close(true);
    log = {};
    kivo->inventory->open();
    EXPECT_TRUE(kivo->inventory->isOpen());
    EXPECT_TRUE(kivo->inventory->isTransitioning());
    EXPECT_EQ(log.sounds, Strings{"inventory-open"});
    // The bar counts as open from the first frame, but its transition needs time to run out.
    testing_support::stepFrames(30);
    EXPECT_FALSE(kivo->inventory->isTransitioning());
    EXPECT_GT(kivo->inventory->getHeight(), 0);
    kivo->inventory->open();  // already open: the event still goes out
    kivo->inventory->close();
    // Cuts the closing animation short, so the height is zero without stepping frames. It adds no
    // event: the three come from two calls to open() and one to close().
    kivo->inventory->close(true);
    EXPECT_EQ(log.events, (Strings{"opened", "opened", "closed"}));
    EXPECT_EQ(kivo->inventory->getHeight(), 0);

    // Nothing to show and hidden when empty: the bar stays closed, the event still goes out.
    Pockle.Settings.set("inventoryHidesWhenEmpty", true, true);
    // The items go before the log is cleared, so that what dropping them records stays out of the
    // comparison.
    kivo->inventory->dropAllItems();
    log = {};
    kivo->inventory->open();
    EXPECT_FALSE(kivo->inventory->isOpen());
    EXPECT_EQ(log.events, Strings{"opened"});
}

// The walk wraps sideways. With nothing selected, right takes the first item; left from the first
// lands on the last, and right from there returns to the first.
TEST_F(InventoryBar, ControllerButtonsToggleAndWalkTheIcons) {
    auto press = [](const char* button) {
        kivo->inventory->button({{"button", button}, {"state", "justPressed"}});
    };
    kivo->inventory->close(true);
    press("toggleInventory");
    EXPECT_TRUE(kivo->inventory->isOpen());
    press("navigation-right");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "brassKey");
    press("navigation-left");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "hook");
    press("navigation-right");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "brassKey");
    // All three share a row: down stops at the last item, up at the first.
    press("navigation-down");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "hook");
    press("navigation-up");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "brassKey");
    // Cancel works in two stages: with a selection it clears that and leaves the bar open, without
    // one it closes the bar. The closing is animated, hence the frames before the final check.
    press("cancel");
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), std::nullopt);
    EXPECT_TRUE(kivo->inventory->isOpen());
    press("cancel");
    testing_support::stepFrames(30);
    EXPECT_FALSE(kivo->inventory->isOpen());
}

// The four presses visit brassKey, rope, brassKey and then hook, the last by wrapping round, so a
// cursor that followed neighbours but not the wrap would be caught.
TEST_F(InventoryBar, TheCursorFollowsTheKeyboardSelectionInTheOpenBar) {
    Pockle.Cursor.enable();
    for (const char* button :
         {"navigation-right", "navigation-right", "navigation-left", "navigation-left"}) {
        kivo->inventory->button({{"button", button}, {"state", "justPressed"}});
        const auto id = kivo->inventory->getCurrentlySelectedItemID();
        ASSERT_TRUE(id) << button;
        const auto at = Pockle.Cursor.getPosition();
        // The cursor has to be inside the selected icon and outside all others, so both a cursor
        // left behind and overlapping icons fail.
        for (const auto& icon : kivo->inventory->icons())
            EXPECT_EQ(icon->group->contentBounds().contains(at.x, at.y), icon->id == *id) << icon->id;
    }
}

// For this item selecting means examining: a flyer named after the item opens at once.
TEST_F(InventoryBar, ExaminingOpensFlyersAndReselectsAfterTheyClose) {
    kivo->inventory->pickupItem("note", true);
    ASSERT_TRUE(kivo->inventory->selectItem("note"));
    EXPECT_TRUE(kivo->flyers->isFlyerVisible("inventoryItem-note"));
    // Used while its flyer shows, the item is being examined: an invalid use.
    log = {};
    // The hook list stays empty because the use is turned down before the stage is asked.
    EXPECT_FALSE(kivo->inventory->use("note", at(120, -60)));
    EXPECT_TRUE(useHooks().empty());
    // The flyer is removed and the selection cleared by hand, then the close handler is called. It
    // must remember by itself which item was being examined.
    kivo->flyers->removeFlyer("inventoryItem-note");
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->inventory->onFlyerClose();
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "note");
    // Reselected without opening the flyer again.
    EXPECT_FALSE(kivo->flyers->isFlyerVisible("inventoryItem-note"));
}

}  // namespace

namespace {

TEST_F(InventoryBar, HoveringOverTheOpenBarKeepsTheSelection) {
    Pockle.Settings.set("inventoryDeselectItemOnClose", true, true);
    ASSERT_TRUE(kivo->inventory->selectItem("rope"));
    // The pointer resting on the rows opens the bar again in every frame.
    for (int i = 0; i < 3; ++i) kivo->inventory->open();
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), "rope");
    // An opening from closed still forgets it.
    kivo->inventory->close(true);
    // Selected again after the close, because closing may already have cleared it. The selection
    // that has to vanish is therefore the one present when the bar opens.
    kivo->inventory->selectItem("rope");
    kivo->inventory->open(true);
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), std::nullopt);
}

}  // namespace

namespace {

// The item isn't accepted, so it is still held after the drop and a second use would be possible.
// One hook and one sound in the lists prove that the trailing released event did nothing.
TEST_F(InventoryBar, AReleaseAfterTheDropUsesTheItemOnce) {
    // The interact action passes justReleased, then released, at the same point.
    play({{Where::Rope, "justPressed"},
          {Where::Rope, "pressed", 10},
          {Where::Lockbox, "pressed"},
          {Where::Lockbox, "justReleased"},
          {Where::Lockbox, "released"}});
    EXPECT_EQ(useHooks(), Strings{"onItemUse:rope:lockbox"});
    EXPECT_EQ(log.sounds, Strings{"inventory-invalidUse"});
}

}  // namespace

namespace {

// The lens doesn't go through the item-use path expected of the coin: the prop receives a release
// of its own. The use is valid, so no sound plays, and yet the lens is deselected.
TEST_F(InventoryBar, TheMagnifierLetGoOnAPropPressesAndReleasesIt) {
    kivo->inventory->pickupItem("magnifyingLens", true);
    ASSERT_TRUE(kivo->inventory->selectItem("magnifyingLens"));
    log = {};
    EXPECT_TRUE(kivo->inventory->use("magnifyingLens", at(120, -60)));
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), std::nullopt);
    // Searched for because a press and a release can leave several hooks in the log, and the
    // release is the one that matters here.
    EXPECT_NE(std::find(log.hooks.begin(), log.hooks.end(), "onPropRelease:lockbox"), log.hooks.end());
    EXPECT_TRUE(log.sounds.empty());
}

}  // namespace

namespace {

TEST_F(InventoryBar, ADragOverTheHudInventoryButtonOpensTheBarAfterAHudReload) {
    // A frame in the original layout first, so the inventory has had the chance to meet the HUD's
    // old button before the reload moves it.
    testing_support::stepFrames(1);
    // The buttons change columns, so a button kept from before the reload lies elsewhere.
    Pockle.Settings.set("accessibilityLeftHanded", true, true);
    kivo->hud->reload();
    testing_support::stepFrames(1);
    play({{Where::Rope, "justPressed"}, {Where::Rope, "pressed", 10}, {Where::Blank, "pressed"}});
    // Carried out of the bar, which closes under it (as the auto-hide closes it).
    kivo->inventory->close(true);
    // Another move after the close confirms that the drag survives it and that a pointer over the
    // bare stage doesn't reopen the bar.
    play({{Where::Blank, "pressed", 5}});
    ASSERT_TRUE(kivo->inventory->isPrimaryIconBeingDragged());
    ASSERT_FALSE(kivo->inventory->isOpen());
    // Fetched after the reload, so these are the bounds of the button as it is now placed.
    const auto button = kivo->hud->getButton("inventory-closed")->contentBounds();
    kivo->inventory->input(Json{{"x", (button.xMin + button.xMax) / 2},
                                {"y", (button.yMin + button.yMax) / 2},
                                {"phase", "pressed"}});
    EXPECT_TRUE(kivo->inventory->isOpen());
    // Puts the option back and rebuilds the HUD, so the mirrored layout doesn't outlast the test.
    Pockle.Settings.reset("accessibilityLeftHanded", true);
    kivo->hud->reload();
}

}  // namespace

namespace {

// The rug lies where the bar's band overlaps the stage. Whether a drop there goes to the prop or
// stays in the bar depends on the back bar being drawn.
TEST_F(InventoryBar, ADragFromTheOpenBarOntoAPropUnderItsBandReachesTheProp) {
    Pockle.Settings.set("inventoryBackBarEnabled", false, true);
    const Json rug = at(150, 148);
    // Confirms that the point is a disputed one: the plain query counts it as inside the
    // inventory, the stricter one with true does not. If the layout moved it out of the band, the
    // drop would prove nothing.
    ASSERT_TRUE(kivo->inventory->isPositionWithinInventory(rug));
    ASSERT_FALSE(kivo->inventory->isPositionWithinInventory(rug, true));
    // Copies the constant point for its events and changes just the phase. There is one move on
    // the icon to start the drag, one to the rug, then the release.
    auto dropOnRug = [&] {
        play({{Where::Rope, "justPressed"}, {Where::Rope, "pressed", 10}});
        Json e = rug;
        e["phase"] = "pressed";
        kivo->inventory->input(e);
        e["phase"] = "justReleased";
        kivo->inventory->input(e);
    };
    dropOnRug();
    EXPECT_EQ(useHooks(), Strings{"onItemUse:rope:rug"});
    // With the band drawn, a drop on it stays in the bar.
    log = {};
    // Undoes the first drop before the second: selection cleared, bar shut and opened again, so
    // both start alike.
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->inventory->close(true);
    kivo->inventory->open(true);
    // Switched on with the bar already open and no frame stepped in between, so the drop itself
    // has to take the new value into account.
    Pockle.Settings.set("inventoryBackBarEnabled", true, true);
    dropOnRug();
    EXPECT_TRUE(useHooks().empty());
    Pockle.Settings.reset("inventoryBackBarEnabled", true);
}

}  // namespace

namespace {

// The mouse resting in the bottom fifth over the rows opens the shut bar, but not while the map
// panel is open: the panel reaches down there, and the bar opening would close it.
struct HoverCase {
    // The name also becomes the test's name below, so it has to be made of letters, digits or
    // underscores.
    const char* name;
    bool mapOpen;
    bool barOpens;
};

void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

// InventoryBar is already a GoogleTest fixture, so the parameter is added through the interface
// class.
class InventoryHover : public InventoryBar, public ::testing::WithParamInterface<HoverCase> {};

// Checks the map as well as the bar at the end, since a bar that stayed shut would be of little
// use if the hover had closed the map.
TEST_P(InventoryHover, TheBottomOfTheScreenOpensTheBarOnlyWithTheMapShut) {
    const HoverCase c = GetParam();
    // SetUp() leaves the bar open, so it is shut first; otherwise the hover would have nothing to
    // open.
    kivo->inventory->close(true);
    if (c.mapOpen) kivo->locations->open();
    ASSERT_EQ(kivo->locations->isOpen(), c.mapOpen);
    const auto& screen = engine::display::Display::current();
    // The position goes into the engine's input and not into inventory->input(), because hovering
    // is noticed while frames run. At a height of 720 the pointer is at 715, well inside the
    // bottom fifth, which starts at 576.
    engine::input().injectMouse(screen.contentCenterX(), screen.contentHeight() - 5);
    testing_support::stepFrames(2);
    EXPECT_EQ(kivo->inventory->isOpen(), c.barOpens);
    EXPECT_EQ(kivo->locations->isOpen(), c.mapOpen);
    kivo->locations->close();
    // The injected position belongs to the engine and would stay at the bottom, where it could
    // open the bar in whatever runs next.
    engine::input().injectMouse(screen.contentCenterX(), screen.contentCenterY());
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryHover,
                         ::testing::Values(HoverCase{"mapShut", false, true},
                                           HoverCase{"mapOpen", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The HUD's back button rises with the bar that the pointer opened at the bottom: followed
// there, it keeps the bar open so it can be pressed; the pointer leaving both closes the bar.
TEST_F(InventoryBar, ThePointerOnTheRisenBackButtonKeepsTheHoverOpenedBarOpen) {
    // Kept so that the last line can restore it. A previous stage has to be set for the back
    // button to show at all.
    const auto previous = kivo->theatre->getPreviousStageName();
    kivo->theatre->setPreviousStageName(std::string("test-lobby"));
    kivo->inventory->close(true);
    const auto& screen = engine::display::Display::current();
    engine::input().injectMouse(screen.contentCenterX(), screen.contentHeight() - 5);
    // Enough frames for the bar to open and for the button to finish rising with it, so the bounds
    // read below are those of its resting place.
    testing_support::stepFrames(30);
    ASSERT_TRUE(kivo->inventory->isOpen());
    const auto back = kivo->hud ? kivo->hud->getButton("back") : nullptr;
    ASSERT_TRUE(back && back->isVisible);
    const auto b = back->contentBounds();
    // Moves straight from the bar to the button. The thirty frames that follow give the bar time
    // to close if the button didn't count as part of the hover.
    engine::input().injectMouse((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    testing_support::stepFrames(30);
    EXPECT_TRUE(kivo->inventory->isOpen());
    // The middle of the screen is outside both the bar and the button, so the hover ends and the
    // bar closes by itself.
    engine::input().injectMouse(screen.contentCenterX(), screen.contentCenterY());
    testing_support::stepFrames(30);
    EXPECT_FALSE(kivo->inventory->isOpen());
    kivo->theatre->setPreviousStageName(previous);
}

}  // namespace
