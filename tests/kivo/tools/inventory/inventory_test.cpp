// Items: pick-up, drop, combining, slots and the framework events the inventory handles.

#include "kivo/tools/inventory/inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/files/files.h"
#include "kivo/core/config.h"
#include "kivo/libs/inventory/inventory.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "tests/kivo/tools/inventory/inventory_fixture.h"

KIVO_ROOM_SCRIPT(inventory_testing::RoomProbe, "tests.fixtures.inventory.room.stage")

namespace {

using inventory_testing::InventoryFixture;
using Strings = std::vector<std::string>;

// Autosave on pick-up switched on, and the saves that begin counted, while alive.
struct AutosaveOnPickup {
    AutosaveOnPickup() {
        Pockle.Settings.set("autosaveEnabled", true, true);
        Pockle.Settings.set("autosaveOnItemPickup", true, true);
        listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "save" && e.value("phase", "") == "began") ++saves;
            return false;
        });
    }
    ~AutosaveOnPickup() { engine::runtime().events().removeEventListener(listener); }
    int saves = 0;
    engine::ListenerId listener = 0;
};

class InventoryItems : public InventoryFixture {
  protected:
    // An inventory of its own configuration, in kivo's place, on the current slot.
    Inventory& useConfig(Json config) {
        kivo->inventory = std::make_unique<Inventory>(std::move(config));
        kivo->inventory->onLoad(kivo->slotName());
        return *kivo->inventory;
    }
};

struct CaptionCase {
    const char* id;
    Json message;
    const char* expected;  // "{name}" stands for the translated name
};

TEST_F(InventoryItems, ThePickUpCaptionFollowsThePrefixRules) {
    const std::vector<CaptionCase> cases = {
        // No prefix of its own: the configuration's default, untranslated, before the name.
        {"brassKey", nullptr, "You picked up a {name}."},
        // An empty prefix selects the phrase without one.
        {"rope", nullptr, "You picked up {name}."},
        {"lensLeft", nullptr, "You picked up the {name}."},
        // The item's own text wins over the phrase; a given message over both.
        {"coin", nullptr, "|A coin, worth nothing here.|"},
        {"hook", "|Got it.|", "|Got it.|"},
    };
    for (const auto& c : cases) {
        log.messages.clear();
        inventory().pickupItem(c.id, false, c.message);
        std::string expected = c.expected;
        if (auto at = expected.find("{name}"); at != std::string::npos)
            expected.replace(at, 6, tr(inventory().getItem(c.id)->value("name", "")));
        EXPECT_EQ(log.messages, Strings{expected}) << c.id;
    }
}

TEST_F(InventoryItems, APickUpReachesTheHooksThenDispatchesAndSaves) {
    AutosaveOnPickup autosave;
    const int& saves = autosave.saves;
    inventory().pickupItem("brassKey");
    // The theatre offers it to the stages, then the current stage's scripts hear it once more.
    EXPECT_EQ(log.hooks, (Strings{"onItemPickup:brassKey", "onItemPickup:brassKey"}));
    EXPECT_EQ(log.events, Strings{"pickup:brassKey"});
    EXPECT_EQ(log.sounds, Strings{"inventory-pickupItem"});
    EXPECT_TRUE(inventory().hasPickupPopup());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("brassKey"));

    // Held already: nothing at all.
    log = {};
    inventory().pickupItem("brassKey");
    EXPECT_TRUE(log.hooks.empty());
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(log.messages.empty());

    // Silent: hooks and the event, but no caption, sound, pop-up or save.
    inventory().hideInventoryIconPopup();
    inventory().pickupItem("rope", true);
    EXPECT_EQ(log.hooks, (Strings{"onItemPickup:rope", "onItemPickup:rope"}));
    EXPECT_EQ(log.events, Strings{"pickup:rope"});
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(log.sounds.empty());
    EXPECT_FALSE(inventory().hasPickupPopup());
    EXPECT_EQ(saves, 1);

    // An item the configuration does not know is never counted.
    inventory().pickupItem("unknownThing");
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("unknownThing"));
}

TEST_F(InventoryItems, ADroppedItemStaysPickedUpUntilForgotten) {
    inventory().pickupItem("brassKey", true);
    const auto firstTime = inventory().store()->records()["brassKey"]["time"];
    inventory().dropItem("brassKey");
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("brassKey"));
    EXPECT_TRUE(inventory().hasItemBeenPickedUp("brassKey"));
    inventory().pickupItem("brassKey", true);
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("brassKey"));
    EXPECT_EQ(inventory().store()->records()["brassKey"]["time"], firstTime);
    // Forgetting also works on an item that is no longer held.
    inventory().dropItem("brassKey");
    inventory().dropItem("brassKey", true);
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("brassKey"));
    // Dropping what was never picked up does nothing, not even the terminal line.
    const auto lines = Pockle.Terminal.history().size();
    inventory().dropItem("rope");
    EXPECT_EQ(Pockle.Terminal.history().size(), lines);
}

TEST_F(InventoryItems, CombiningAppliesEveryRecordOfThePair) {
    Json config = {
        {"items",
         {{"a", {{"name", "A"}}}, {"b", {{"name", "B"}}}, {"c", {{"name", "C"}}}, {"d", {{"name", "D"}}}}},
        {"combinations",
         {{{"items", {"a", "b"}}, {"pickup", {"c"}}, {"keep", {"b"}}, {"text", "|Made C.|"}},
          {{"items", {"b", "a"}}, {"pickup", {"d", "nothing"}}},
          {{"items", {"c", "d"}}, {"pickup", {"a"}}}}}};
    Inventory& inv = useConfig(config);
    for (const char* id : {"a", "b"}) inv.pickupItem(id, true);
    log.messages.clear();
    inv.combine("a", "b");
    // Both records: the first drops a (not kept), keeps b; the second has no keep, so drops none.
    EXPECT_FALSE(inv.isItemCurrentlyHeld("a"));
    EXPECT_TRUE(inv.isItemCurrentlyHeld("b"));
    EXPECT_TRUE(inv.isItemCurrentlyHeld("c"));
    EXPECT_TRUE(inv.isItemCurrentlyHeld("d"));
    EXPECT_FALSE(inv.hasItemBeenPickedUp("nothing"));
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), "|Made C.|"), log.messages.end());
    // A pair without a record: nothing, no caption.
    log.messages.clear();
    inv.combine("b", "d");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(inv.isItemCurrentlyHeld("b"));
}

// A hand-made configuration with a number for a name and a text for a margin: each costs its
// value and one line; picking up and combining go on.
TEST_F(InventoryItems, AMistypedConfigurationStillPicksUpAndCombines) {
    forgetReportedConfigKeys();
    const Json config = {{"draggingMargin", "4"},
                         {"defaultPrefix", 3},
                         {"items",
                          {{"card", {{"name", 5}, {"sound", false}}},
                           {"a", {{"name", "A"}}},
                           {"b", {{"name", "B"}, {"isMagnifier", "yes"}}},
                           {"ab", {{"name", "AB"}}}}},
                         {"combinations", {{{"items", {"a", "b"}}, {"pickup", {"ab"}}, {"auto", "no"}}}}};
    rememberConfigFile("game/config/inventory.cfg", config);
    Inventory& inv = useConfig(config);
    testing_support::PrintCapture printed;
    log.messages.clear();
    inv.pickupItem("card");
    EXPECT_TRUE(inv.isItemCurrentlyHeld("card"));
    EXPECT_EQ(log.messages, Strings{"You picked up ."});
    for (const char* id : {"a", "b"}) inv.pickupItem(id, true);
    // The mistyped "auto" is no automatic combination.
    EXPECT_FALSE(inv.isItemCurrentlyHeld("ab"));
    inv.combine("a", "b");
    EXPECT_TRUE(inv.isItemCurrentlyHeld("ab"));
    EXPECT_FALSE(inv.isItemCurrentlyHeld("a"));
    const std::string file = "File error: game/config/inventory.cfg: ";
    for (const std::string& expected : {
             file + "\"defaultPrefix\" is a number, not a text; the default is used",
             file + "\"items.card.name\" is a number, not a text; the default is used",
             file + "\"items.card.sound\" is a boolean, not a text; the default is used",
             file + "\"combinations.0.auto\" is a text, not a boolean; the default is used",
         })
        EXPECT_EQ(std::count(printed.lines().begin(), printed.lines().end(), expected), 1) << expected;
    // Picked up again later: no more lines.
    printed.clear();
    inv.dropItem("card");
    inv.pickupItem("card");
    EXPECT_TRUE(inv.isItemCurrentlyHeld("card"));
    EXPECT_TRUE(printed.lines().empty()) << printed.lines().front();
    forgetReportedConfigKeys();
}

TEST_F(InventoryItems, PickingUpAnItemTheConfigurationLacksSaysSo) {
    testing_support::PrintCapture printed;
    inventory().pickupItem("unknownThing");
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("unknownThing"));
    EXPECT_TRUE(printed.contains(
        "Inventory error: \"unknownThing\" is no item of game/config/inventory.cfg; nothing is picked up"));
}

TEST_F(InventoryItems, AnAutomaticCombinationFiresOnTheSecondPickUpEvenAfterADrop) {
    inventory().pickupItem("lensLeft", true);
    inventory().dropItem("lensLeft");
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("spectacles"));
    log.messages.clear();
    inventory().pickupItem("lensRight");
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("spectacles"));
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("lensRight"));
    // The combination's pick-up shows first, the item just picked up takes its place after.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_NE(log.messages[0].find(tr("|Spectacles|")), std::string::npos);
    EXPECT_NE(log.messages[1].find(tr("|Right lens|")), std::string::npos);
}

// What the slot's item file holds, read as the next run would.
Json savedRecords() {
    pockle::Inventory fresh(kivo->slotName());
    fresh.load();
    return fresh.records();
}

struct CombineSaveCase {
    const char* name;
    Json config;    // null: the game's own
    Strings parts;  // picked up silently first
    std::function<void(Inventory&)> play;
    Strings held;
    Strings gone;
};

void PrintTo(const CombineSaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::string combineSaveCaseName(const testing::TestParamInfo<CombineSaveCase>& info) {
    return info.param.name;
}

class InventoryCombineSaves : public InventoryFixture, public testing::WithParamInterface<CombineSaveCase> {};

// A combination is saved once, after its parts are dropped: a restart never gives back both
// the parts and the result.
TEST_P(InventoryCombineSaves, OnceWithThePartsAlreadyGone) {
    const auto& c = GetParam();
    if (!c.config.is_null()) {
        kivo->inventory = std::make_unique<Inventory>(c.config);
        kivo->inventory->onLoad(kivo->slotName());
    }
    for (const auto& part : c.parts) inventory().pickupItem(part, true);
    AutosaveOnPickup autosave;
    const int& saves = autosave.saves;
    c.play(inventory());
    EXPECT_EQ(saves, 1);
    const Json saved = savedRecords();
    for (const auto& item : c.held) EXPECT_GT(saved.value(item, Json::object()).value("count", 0), 0) << item;
    for (const auto& item : c.gone) EXPECT_EQ(saved.value(item, Json::object()).value("count", 0), 0) << item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryCombineSaves,
    testing::Values(CombineSaveCase{"AutomaticOnTheSecondPickUp",
                                    nullptr,
                                    {"lensLeft"},
                                    [](Inventory& inv) { inv.pickupItem("lensRight"); },
                                    {"spectacles"},
                                    {"lensLeft", "lensRight"}},
                    CombineSaveCase{
                        "ByHand",
                        {{"items", {{"a", {{"name", "A"}}}, {"b", {{"name", "B"}}}, {"c", {{"name", "C"}}}}},
                         {"combinations",
                          {{{"items", {"a", "b"}}, {"pickup", {"c"}}, {"keep", Json::array()}}}}},
                        {"a", "b"},
                        [](Inventory& inv) { inv.combine("a", "b"); },
                        {"c"},
                        {"a", "b"}}),
    combineSaveCaseName);

TEST_F(InventoryItems, InitialItemsComeBackAtEveryLoadAndReset) {
    Inventory& inv = useConfig({{"items", {{"lamp", {{"name", "Lamp"}}}}}, {"initialItems", {"lamp"}}});
    EXPECT_TRUE(inv.isItemCurrentlyHeld("lamp"));
    inv.dropItem("lamp");
    kivo->load(1);
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("lamp"));
    kivo->inventory->dropItem("lamp");
    kivo->reset();
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("lamp"));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(InventoryItems, AnotherSlotIsAnsweredFromItsSavedFile) {
    kivo->load(3);
    inventory().pickupItem("hook", true);
    kivo->save();
    kivo->load(1);
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("hook"));
    EXPECT_TRUE(inventory().hasItemBeenPickedUp("hook", 3));
    EXPECT_TRUE(inventory().hasItemBeenPickedUp("hook", "slot3"));
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("hook", 3));
    // A slot not loaded in this run has no store file the game wrote.
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("hook", 7));
    // Asking about the current slot this way leaves its unsaved records alone.
    inventory().pickupItem("rope", true);
    EXPECT_FALSE(inventory().hasItemBeenPickedUp("rope", 1));
    EXPECT_TRUE(inventory().hasItemBeenPickedUp("rope"));
}

TEST_F(InventoryItems, AnotherSlotsHugeCountsClampInsteadOfWrapping) {
    kivo->load(3);
    inventory().pickupItem("hook", true);
    kivo->save();
    kivo->load(1);
    const auto file = Pockle.Inventory.getInventory("slot3")->file();
    ASSERT_TRUE(file);
    // As a hand-edited or damaged file may hold them: beyond an int, beyond a signed 64-bit.
    ASSERT_TRUE(engine::files::writeAtomic(
        *file, R"({"hook":{"time":1,"count":1e20},"rope":{"time":1,"count":18446744073709551615},)"
               R"("lamp":{"time":1,"count":-1e20}})"));
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("hook", 3));
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("rope", 3));
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("lamp", 3));
    EXPECT_TRUE(inventory().hasItemBeenPickedUp("lamp", 3));
}

TEST_F(InventoryItems, ThePickupPopupNeverShowsOverTheMenus) {
    inventory().pickupItem("brassKey");
    ASSERT_TRUE(inventory().hasPickupPopup());
    const auto popup = inventory().pickupPopup();
    kivo->frontend->toggle(true);
    testing_support::stepFrames(2);
    ASSERT_TRUE(kivo->frontend->isOpen());
    EXPECT_FALSE(popup->isVisible);
    kivo->frontend->toggle(true);
    testing_support::stepFrames(1);
    if (inventory().hasPickupPopup()) {
        EXPECT_TRUE(popup->isVisible);
    }
}

class InventoryFlyerGroups : public InventoryItems {
  protected:
    void SetUp() override {
        InventoryItems::SetUp();
        useConfig(
            {{"items",
              {{"piece", {{"name", "Piece"}}},
               {"letter", {{"name", "Letter"}, {"flyerGroup", {{"name", "torn"}, {"drop", {"piece"}}}}}}}}});
        inventory().pickupItem("piece", true);
    }
    static void groupLocked() {
        engine::runtime().events().dispatchEvent(
            {{"name", "kivo"}, {"type", "flyer"}, {"phase", "groupLocked"}, {"group", "torn"}});
    }
};

TEST_F(InventoryFlyerGroups, ALockedGroupGivesItsItemAndFinishesAfterTwoSeconds) {
    groupLocked();
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("letter"));
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("piece"));
    EXPECT_TRUE(log.messages.empty());
    testing_support::stepFrames(60);
    EXPECT_TRUE(log.flyerCalls.empty());
    testing_support::stepFrames(80);
    EXPECT_EQ(log.flyerCalls,
              (Strings{"unlockGroup:torn", "removeFlyer:pieceA:500", "removeFlyer:pieceB:500"}));
    // Once the item is picked up the group changes nothing.
    log.flyerCalls.clear();
    inventory().pickupItem("piece", true);
    groupLocked();
    testing_support::stepFrames(140);
    EXPECT_TRUE(log.flyerCalls.empty());
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("piece"));
}

TEST_F(InventoryFlyerGroups, TheFinishingTimerDiesWithTheGameItStartedIn) {
    for (int newGame = 0; newGame < 2; ++newGame) {
        log.flyerCalls.clear();
        inventory().pickupItem("piece", true);
        if (inventory().hasItemBeenPickedUp("letter")) inventory().dropItem("letter", true);
        groupLocked();
        if (newGame)
            kivo->reset();
        else
            kivo->load(2);
        testing_support::stepFrames(140);
        EXPECT_TRUE(log.flyerCalls.empty()) << (newGame ? "new game" : "slot load");
    }
}

TEST_F(InventoryItems, TheTerminalCommandsPickUpAndDrop) {
    Pockle.Terminal.execute("pickupItems brassKey rope");
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("brassKey"));
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("rope"));
    // Only the first of several shows its caption.
    EXPECT_EQ(log.messages.size(), 1u);
    Pockle.Terminal.execute("dropItem rope");
    EXPECT_FALSE(inventory().isItemCurrentlyHeld("rope"));
    Pockle.Terminal.execute("pickupAllItems");
    EXPECT_TRUE(inventory().isItemCurrentlyHeld("note"));
    Pockle.Terminal.execute("dropAllItems");
    EXPECT_EQ(inventory().countItems(), 0);
}

}  // namespace

namespace {

TEST_F(InventoryItems, TheBarShowsTheLoadedSlotsItems) {
    inventory().pickupItem("brassKey", true);
    testing_support::stepFrames(1);
    ASSERT_EQ(inventory().icons().size(), 1u);
    kivo->load(2);
    testing_support::stepFrames(1);
    EXPECT_TRUE(inventory().icons().empty());
}

}  // namespace
