/*
 * Tests Inventory, which keeps a time and a count for each item and stores them in a file as
 * base64 of JSON, or as plain JSON once encoding is off. A typical test changes a store, saves it
 * and reads the file back through a second store of the same name, which proves the data came from
 * disk. Others start from damaged files or make reads and writes fail. The fixture supplies
 * temporary directories and a clock the test controls. The registry at Pockle.Inventory, which
 * hands out stores by name, is tested near the end.
 */
#include "kivo/libs/inventory/inventory.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using pockle::Inventory;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

constexpr std::int64_t kNow = 1700000000;

constexpr auto& fixture = testing_support::persistenceFixture;

class InventoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock reads the member at each call, so a test moves time by changing now. The
        // function points at this fixture, so TearDown has to take it out again.
        pockle::setEpochSecondsForTesting([this] { return now; });
    }
    void TearDown() override {
        pockle::setEpochSecondsForTesting(nullptr);
        // Runs even when a failed assertion ends a test before its own reset, so a write fault
        // does not leak into the next test.
        files::setWriteFaultForTesting(nullptr);
    }
    files::Path file(std::string_view name) const {
        return dirs.documents() / (std::string(name) + ".pockleInventory");
    }
    void place(std::string_view name, std::string_view bytes) {
        ASSERT_TRUE(files::writeAtomic(file(name), bytes));
    }
    std::string onDisk(std::string_view name) const {
        // The marker keeps a missing file apart from an empty one in comparisons.
        return files::readTextIfExists(file(name)).value_or("<missing>");
    }

    TempDirs dirs;
    std::int64_t now = kNow;
};

}  // namespace

TEST_F(InventoryTest, PickedUpAndHeldAreDifferentQuestions) {
    Inventory store("slot1");
    store.pickupItem("key");
    now += 30;
    store.pickupItem("key");
    EXPECT_EQ(store.countItem("key"), 2);
    // The time is that of the first pickup. The second one, 30 seconds later, only adds to the
    // count.
    EXPECT_EQ(store.records()["key"]["time"], kNow);

    struct Step {
        const char* what;
        std::function<void(Inventory&)> act;
        bool pickedUp;
        bool held;
        int count;
    } steps[] = {
        {"drop one of two", [](Inventory& s) { s.dropItem("key"); }, true, true, 1},
        {"drop the last", [](Inventory& s) { s.dropItem("key"); }, true, false, 0},
        {"drop at zero", [](Inventory& s) { s.dropItem("key", 1, true); }, true, false, 0},
        {"pick up again", [](Inventory& s) { s.pickupItem("key"); }, true, true, 1},
        {"drop more than held", [](Inventory& s) { s.dropItem("key", 5); }, true, false, 0},
        {"pick up two", [](Inventory& s) { s.pickupItem("key", 2); }, true, true, 2},
        {"drop and forget", [](Inventory& s) { s.dropItem("key", 1, true); }, false, false, 0},
        {"drop never picked up", [](Inventory& s) { s.dropItem("key"); }, false, false, 0},
    };
    // The steps share one store, each starting from what the last one left, so their order
    // matters. Dropping 5 of 1 stops at 0 and keeps the record. "drop and forget" removes one of
    // two, but the flag erases the whole record, so the count is 0. At zero the same flag erases
    // nothing.
    for (const auto& step : steps) {
        step.act(store);
        EXPECT_EQ(store.hasItemBeenPickedUp("key"), step.pickedUp) << step.what;
        EXPECT_EQ(store.isItemCurrentlyHeld("key"), step.held) << step.what;
        EXPECT_EQ(store.countItem("key"), step.count) << step.what;
    }
    EXPECT_FALSE(store.records().contains("key")) << "forgotten items leave no record";
}

TEST_F(InventoryTest, CountsAndListsLeaveOutItemsNoLongerHeld) {
    Inventory store("slot1");
    store.pickupItem("key", 2);
    store.pickupItem("map");
    store.pickupItem("photo");
    store.dropItem("photo");
    // Adds up the counts, not the records: 2 keys, 1 map and 0 photos make 3.
    EXPECT_EQ(store.countItems(), 3);
    // With true the list holds only the names; without it, the records keyed by name.
    EXPECT_EQ(store.getItems(true), Json::array({"key", "map"}));
    Json items = store.getItems();
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(items["key"]["count"], 2);
    EXPECT_TRUE(store.hasItemBeenPickedUp("photo"));
}

TEST_F(InventoryTest, SaveWritesBase64OfTheRecordsAndLoadReadsItBack) {
    place("slot1", fixture("slot1.pockleInventory"));
    Inventory store("slot1");
    store.init();
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(store.countItem("key"), 1);
    EXPECT_TRUE(store.hasItemBeenPickedUp("photo"));
    EXPECT_FALSE(store.isItemCurrentlyHeld("photo"));
    ASSERT_TRUE(store.save());
    // Compares the exact bytes, so loading and saving an unchanged store must keep the order of
    // the records and the format of the JSON.
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleInventory"));
}

TEST_F(InventoryTest, PlainJsonFileLoadsSwitchesEncodingOffAndIsRewrittenPlain) {
    place("slot1", fixture("plain.pockleInventory"));
    Inventory store("slot1");
    store.pickupItem("inMemoryOnly");
    // Loading replaces the records in memory and does not merge, so the item picked up just before
    // is gone.
    store.load();
    EXPECT_TRUE(store.isEncodingDisabled());
    EXPECT_FALSE(store.hasItemBeenPickedUp("inMemoryOnly"));
    EXPECT_EQ(store.countItem("key"), 1);
    EXPECT_EQ(Json::parse(onDisk("slot1")), Json::parse(fixture("plain.pockleInventory")));

    // Base64 text is no longer taken in by import.
    EXPECT_FALSE(store.import_(fixture("slot1.pockleInventory")));
    EXPECT_TRUE(store.import_(fixture("plain.pockleInventory")));
}

TEST_F(InventoryTest, ImportTakesRecordsOrTextAndRefusesTheRest) {
    Inventory store("slot1");
    store.pickupItem("key");
    // A copy, so it still shows the old records if a refused import changes the store.
    const Json before = store.records();
    // The base64 texts decode well but hold the wrong shape: a list with an entry, a number in
    // place of a record, a count given as text. The plain one has no count.
    for (const std::string& bad : {std::string(""), std::string("nonsense"), engine::base64Encode("[1]"),
                                   engine::base64Encode("{\"key\":5}"), std::string("{\"key\":{\"time\":1}}"),
                                   engine::base64Encode("{\"key\":{\"count\":\"two\"}}")}) {
        EXPECT_FALSE(store.import_(Json(bad))) << bad;
    }
    EXPECT_FALSE(store.import_(Json::array({1})));
    EXPECT_EQ(store.records(), before);
    // A refused plain JSON text must not switch the encoding off as a side effect.
    EXPECT_FALSE(store.isEncodingDisabled());

    Inventory empty("empty");
    // The export of an empty store is valid input, and importing it clears the store, because an
    // import replaces what was there.
    ASSERT_TRUE(store.import_(Json(empty.export_())));
    EXPECT_EQ(store.records(), Json::object());
    EXPECT_TRUE(store.import_(Json{{"map", {{"time", 1}, {"count", 1}}}}));
    EXPECT_TRUE(store.isItemCurrentlyHeld("map"));
}

TEST_F(InventoryTest, UndecodableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The added "!" is not in the base64 alphabet, so the text cannot be decoded.
    const std::string bytes = fixture("slot1.pockleInventory").substr(0, 20) + "!";
    place("slot1", bytes);
    PrintCapture capture;
    Inventory store("slot1");
    store.pickupItem("before");
    store.load();
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(store.records(), Json::object());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("File error: "), std::string::npos);
    // The name of the kept copy ends in the clock's seconds, which the fixture holds still, so the
    // test can work it out.
    const auto aside = dirs.documents() / ("slot1.pockleInventory.corrupt-" + std::to_string(kNow));
    EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), bytes);
    store.pickupItem("key");
    ASSERT_TRUE(store.save());
    // Saving writes the store's own file and leaves the kept copy as it was.
    EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), bytes);
}

struct MalformedRecordCase {
    const char* name;
    Json bad;  // the record under "broken"
};

void PrintTo(const MalformedRecordCase& c, std::ostream* os) {
    *os << c.name;
}

std::string malformedRecordName(const testing::TestParamInfo<MalformedRecordCase>& info) {
    return info.param.name;
}

class InventoryMalformedRecord : public InventoryTest,
                                 public testing::WithParamInterface<MalformedRecordCase> {};

// One bad record costs that record only: the player keeps every other item, and the file as it
// was stays beside it for the next save to not lose.
TEST_P(InventoryMalformedRecord, KeepsTheOtherRecords) {
    const Json records = {{"key", {{"time", 1}, {"count", 1}}},
                          {"broken", GetParam().bad},
                          {"rope", {{"time", 2}, {"count", 0}}}};
    // Each round uses its own name. The clock stands still, so with a shared name both rounds
    // would use the same kept-copy path.
    for (bool encoded : {true, false}) {
        const std::string name = encoded ? "slot1" : "slot2";
        const std::string bytes = encoded ? engine::base64Encode(records.dump()) : records.dump();
        place(name, bytes);
        PrintCapture capture;
        Inventory store(name);
        store.load();
        EXPECT_TRUE(store.isLoaded()) << name;
        EXPECT_TRUE(store.isItemCurrentlyHeld("key")) << name;
        // "rope" has a count of 0, which is a valid record of an item once held, so it must
        // survive along with "key".
        EXPECT_TRUE(store.hasItemBeenPickedUp("rope")) << name;
        EXPECT_FALSE(store.hasItemBeenPickedUp("broken")) << name;
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_NE(capture.lines()[0].find("File error: "), std::string::npos);
        EXPECT_NE(capture.lines()[0].find("\"broken\""), std::string::npos);
        const auto aside = dirs.documents() / (name + ".pockleInventory.corrupt-" + std::to_string(kNow));
        EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), bytes) << name;
        store.pickupItem("hook");
        EXPECT_TRUE(store.save()) << name;
        // A second store reads the file, which shows the save wrote the recovered records as well
        // as the new item.
        Inventory again(name);
        again.load();
        EXPECT_TRUE(again.isItemCurrentlyHeld("hook")) << name;
        EXPECT_TRUE(again.isItemCurrentlyHeld("key")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryMalformedRecord,
                         testing::Values(MalformedRecordCase{"NotARecord", "lots"},
                                         MalformedRecordCase{"NoCount", {{"time", 3}}},
                                         MalformedRecordCase{"CountAsText", {{"time", 3}, {"count", "2"}}},
                                         MalformedRecordCase{"TimeAsText", {{"time", "soon"}, {"count", 1}}}),
                         malformedRecordName);

// Ids come from a damaged file: however many and however named, the report stays one line.
TEST_F(InventoryTest, MalformedRecordsAreReportedOnOneLine) {
    Json records = {{"key", {{"time", 1}, {"count", 1}}}};
    for (const char* id : {"bad\nid", "b", "c", "d"}) records[id] = "lots";
    place("slot1", records.dump());
    PrintCapture capture;
    Inventory store("slot1");
    store.load();
    EXPECT_TRUE(store.isItemCurrentlyHeld("key"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos) << capture.lines()[0];
    // Three ids are named and the rest only counted, so four give "and 1 more". The line break
    // inside the first id is shown as "?".
    EXPECT_NE(capture.lines()[0].find("4 malformed records (\"bad?id\", \"b\", \"c\" and 1 more)"),
              std::string::npos)
        << capture.lines()[0];
}

// Encoders that cannot tell an empty record from an empty list write an empty store as "[]".
TEST_F(InventoryTest, AnEmptyListFromAnotherEncoderIsAnEmptyStore) {
    for (bool encoded : {true, false}) {
        const std::string name = encoded ? "slot1" : "slot2";
        place(name, encoded ? engine::base64Encode("[]") : "[]");
        PrintCapture capture;
        Inventory store(name);
        store.load();
        EXPECT_TRUE(store.isLoaded()) << name;
        EXPECT_EQ(store.records(), Json::object()) << name;
        EXPECT_TRUE(capture.lines().empty()) << name;
        store.pickupItem("key");
        ASSERT_TRUE(store.save());
        Inventory again(name);
        again.load();
        EXPECT_TRUE(again.isItemCurrentlyHeld("key")) << name;
    }
    // The two stores' files are the only ones present, so no copy was put aside: an empty list is
    // not treated as damage.
    EXPECT_EQ(files::list(dirs.documents()),
              (std::vector<std::string>{"slot1.pockleInventory", "slot2.pockleInventory"}));
    Inventory store("slot3");
    EXPECT_TRUE(store.import_(engine::base64Encode("[]")));
    // The list is accepted as a value as well as in text, but only when empty; a list with an
    // entry is refused.
    EXPECT_TRUE(store.import_(Json::array()));
    EXPECT_EQ(store.records(), Json::object());
}

TEST_F(InventoryTest, MissingFileChangesNothing) {
    Inventory store("slot1");
    store.pickupItem("key");
    store.load();
    // Without a file the store stays unloaded and keeps its items, whereas an undecodable file
    // empties it and counts as loaded.
    EXPECT_FALSE(store.isLoaded());
    EXPECT_TRUE(store.isItemCurrentlyHeld("key"));
}

TEST_F(InventoryTest, InterruptedSaveKeepsTheOldFile) {
    Inventory store("slot1");
    store.pickupItem("key");
    ASSERT_TRUE(store.save());
    const std::string good = onDisk("slot1");
    store.pickupItem("map");
    PrintCapture capture;
    // The fault function returns false, which makes the write fail.
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    EXPECT_FALSE(store.save());
    files::setWriteFaultForTesting(nullptr);
    EXPECT_EQ(onDisk("slot1"), good);
    // The failed write leaves no partial or temporary file beside the old one.
    EXPECT_EQ(files::list(dirs.documents()), std::vector<std::string>{"slot1.pockleInventory"});

    Inventory reread("slot1");
    reread.load();
    EXPECT_TRUE(reread.isItemCurrentlyHeld("key"));
    EXPECT_FALSE(reread.hasItemBeenPickedUp("map"));
}

TEST_F(InventoryTest, AnUnreadableFileIsNeverOverwritten) {
    {
        Inventory first("slot1");
        first.pickupItem("key");
        ASSERT_TRUE(first.save());
    }
    const std::string good = onDisk("slot1");
    Inventory store("slot1");
    // Here the file exists but reading it fails, which is not the same as a missing file: its
    // records are still there, only unknown to the store.
    files::setReadFaultForTesting([](const files::Path&) { return false; });
    PrintCapture capture;
    store.load();
    files::setReadFaultForTesting(nullptr);
    store.pickupItem("map");
    // The store remembers the failed load and refuses to save, since saving would replace records
    // it has not seen.
    EXPECT_FALSE(store.save());
    EXPECT_EQ(onDisk("slot1"), good);
    EXPECT_TRUE(capture.contains("not saving"));

    Inventory reread("slot1");
    reread.load();
    EXPECT_TRUE(reread.isItemCurrentlyHeld("key"));
    ASSERT_TRUE(reread.save());  // a readable file saves again
}

TEST_F(InventoryTest, EncodingSwitchesRewriteTheFileAtOnce) {
    Inventory store("slot1");
    store.pickupItem("key");
    // The switch writes the file itself, so no call to save() is needed. The expected text also
    // fixes the order inside a record, time before count.
    store.disableEncoding();
    EXPECT_EQ(onDisk("slot1"), "{\"key\":{\"time\":1700000000,\"count\":1}}");
    store.enableEncoding();
    EXPECT_EQ(onDisk("slot1"), engine::base64Encode("{\"key\":{\"time\":1700000000,\"count\":1}}"));
}

TEST(InventoryRegistry, SlotStoresAndThePrimaryFallback) {
    TempDirs dirs;
    // The registry lives as long as the process, so it is reset here and once more at the end to
    // keep the stores of one test out of another.
    Pockle.Inventory.resetForTesting();
    auto& registry = Pockle.Inventory;
    EXPECT_FALSE(registry.inventoryExists("slot1"));
    EXPECT_FALSE(registry.inventoryExists(""));
    // A name that has not been loaded gives the primary store, and so does no name, so a caller
    // may be writing to the primary one unless inventoryExists is asked first.
    EXPECT_EQ(registry.getInventory("slot1"), registry.getInventory());
    auto slot = registry.loadInventory("slot1");
    EXPECT_TRUE(registry.inventoryExists("slot1"));
    // Loading a name again returns the same store, so everyone using that name shares its items.
    EXPECT_EQ(registry.loadInventory("slot1"), slot);
    EXPECT_EQ(registry.getInventory("slot1"), slot);
    EXPECT_FALSE(slot->isLoaded());

    registry.init();
    // Item calls on the registry itself go to the primary store and leave the slots alone.
    registry.pickupItem("coin");
    EXPECT_TRUE(registry.primary().isItemCurrentlyHeld("coin"));
    EXPECT_FALSE(slot->hasItemBeenPickedUp("coin"));
    Pockle.Inventory.resetForTesting();
}

TEST_F(InventoryTest, ManyItemsInPickUpOrderSaveExactlyTheCommittedBytes) {
    Inventory store("ordered");
    for (int i = 0; i < 40; ++i) {
        now = kNow + i;
        // 13 and 40 share no factor, so each of the 40 names comes up once, in the order 0, 13,
        // 26, 39, 12. That is neither numeric nor alphabetical, so sorting on save would show up
        // in the bytes.
        store.pickupItem("item" + std::to_string((i * 13) % 40));
    }
    store.pickupItem("item7", 3);
    store.dropItem("item9");
    // This erases the record, so the pickup below makes a new one with the later time.
    store.dropItem("item21", 1, true);
    now = kNow + 100;
    store.pickupItem("item21");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(onDisk("ordered"), fixture("ordered.pockleInventory"));

    Inventory again("ordered");
    again.load();
    // One from the loop and 3 more make 4. item9 falls to 0 but its record stays.
    EXPECT_EQ(again.countItem("item7"), 4);
    EXPECT_EQ(again.countItem("item9"), 0);
    ASSERT_TRUE(again.save());
    EXPECT_EQ(onDisk("ordered"), fixture("ordered.pockleInventory"));
}

TEST_F(InventoryTest, CountsStopAtTheIntLimitInsteadOfWrapping) {
    const int max = std::numeric_limits<int>::max();
    // "coin" already sits at the largest int, the "gem" count does not fit in an int at all, and
    // "pebble" goes over the limit when max is added to its 5. All three must end at the limit.
    place("full",
          engine::base64Encode(R"({"coin":{"time":1,"count":2147483647},"gem":{"time":1,"count":1e300},)"
                               R"("pebble":{"time":1,"count":5}})"));
    Inventory store("full");
    store.load();
    store.pickupItem("coin");
    EXPECT_EQ(store.countItem("coin"), max);
    store.pickupItem("gem", max);
    EXPECT_EQ(store.countItem("gem"), max);
    store.pickupItem("pebble", max);
    EXPECT_EQ(store.countItem("pebble"), max);
    // The total is capped as well, since the three counts together are far above the limit.
    EXPECT_EQ(store.countItems(), max);
    ASSERT_TRUE(store.save());
    Inventory again("full");
    again.load();
    EXPECT_EQ(again.countItem("coin"), max);
    again.dropItem("coin", max);
    // Dropping max reaches exactly 0, so the reloaded count was the limit and not something
    // larger.
    EXPECT_EQ(again.countItem("coin"), 0);
}

TEST_F(InventoryTest, AmountsBelowOneAreRefusedWithOneLine) {
    const int min = std::numeric_limits<int>::min();
    struct Case {
        bool pickup;
        int amount;
        // With an amount of 0 the flag is set as well, to check that a refused drop does not erase
        // the record either. min is included because negating it overflows an int.
        bool removeRecord;
    } cases[] = {{true, -5, false},  {true, 0, false}, {true, min, false},
                 {false, -5, false}, {false, 0, true}, {false, min, false}};
    for (const auto& c : cases) {
        Inventory store("refusing");
        store.pickupItem("key", 2);
        // Starts after the valid pickup, so it holds only what the refused calls print: two lines
        // for the pickup cases, which make two calls, and one for the drops.
        PrintCapture capture;
        if (c.pickup) {
            store.pickupItem("key", c.amount);
            store.pickupItem("fresh", c.amount);
        } else {
            store.dropItem("key", c.amount, c.removeRecord);
        }
        EXPECT_EQ(store.countItem("key"), 2) << c.pickup << " " << c.amount;
        EXPECT_FALSE(store.hasItemBeenPickedUp("fresh"));
        EXPECT_EQ(capture.lines().size(), c.pickup ? 2u : 1u) << c.amount;
        EXPECT_TRUE(capture.contains("Inventory error: ")) << c.amount;
    }
}
