/*
 * Exercises the flag store on its own, without starting a core. A `Flags` object works on the
 * container named in `load()`, reaches other slots by number, announces changes as "kivo" events
 * and answers terminal commands. The fixture records those events and fixes the clock, so save
 * times are predictable. Where the disk matters, a separate container reads the slot file back,
 * because the flags themselves answer from memory.
 */
#include "kivo/core/flags.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/runtime/runtime.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/temp_dirs.h"

namespace {

// The terminal and the data library are shared by the whole process, so the fixture prepares them
// before each test, and it resets the data again afterwards to keep boxes from leaking into the
// next one.
class FlagsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the clock fixed, the time stamped on a save can be compared exactly:
        // `game-lastSave` must be 1'234'567.
        pockle::setEpochSecondsForTesting([] { return 1'234'567; });
        Pockle.Terminal.init();
        Pockle.Data.resetForTesting();
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "flag") events.push_back(e);
            return false;
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::runtime().events().removeEventListener(_listener);
        Pockle.Data.resetForTesting();
        pockle::setEpochSecondsForTesting(nullptr);
    }

    testing_support::TempDirs dirs;
    std::vector<Json> events;
    engine::ListenerId _listener = 0;
};

TEST_F(FlagsTest, SetPrintsItsLineUnlessQuietAndAlwaysDispatches) {
    Flags flags;
    flags.load("slot1");
    flags.set("door", true);
    ASSERT_FALSE(Pockle.Terminal.history().empty());
    EXPECT_EQ(Pockle.Terminal.history().back(), "Flag set: door ( true )");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(
        events[0],
        (Json{{"name", "kivo"}, {"type", "flag"}, {"phase", "set"}, {"flag", "door"}, {"value", true}}));

    // Emptied so that the history stays empty only if the quiet set below prints nothing.
    Pockle.Terminal.clear();
    // The empty third argument names no other slot, true makes the call quiet, and the last one is
    // passed on as the event's `stage`.
    flags.set("door", false, {}, true, "game-stages-newChapter");
    EXPECT_TRUE(Pockle.Terminal.history().empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["stage"], "game-stages-newChapter");
    EXPECT_EQ(flags.get("door"), false);
    flags.set("door", nullptr);
    EXPECT_TRUE(flags.get("door").is_null());
}

struct FlagCommandCase {
    const char* line;
    const char* flag;
    Json expected;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const FlagCommandCase& c, std::ostream* os) {
    *os << c.line;
}

// `FlagsTest` already derives from `Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class FlagCommands : public FlagsTest, public ::testing::WithParamInterface<FlagCommandCase> {};

// The typed value is tried as JSON first: 5 becomes a number and true a boolean. The word hello
// does not parse and stays a string, and a missing value gives null. The single quotes keep [1, 2]
// together as one argument.
TEST_P(FlagCommands, SetFlagTakesTypedValuesAsJsonWhereTheyParse) {
    Flags flags;
    flags.load("slot1");
    Pockle.Terminal.execute(GetParam().line);
    EXPECT_EQ(flags.get(GetParam().flag), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, FlagCommands,
                         ::testing::Values(FlagCommandCase{"setFlag count 5", "count", 5},
                                           FlagCommandCase{"setFlag door true", "door", true},
                                           FlagCommandCase{"setFlag name hello", "name", "hello"},
                                           FlagCommandCase{"setFlag list '[1, 2]'", "list",
                                                           Json::array({1, 2})},
                                           FlagCommandCase{"setFlag gone", "gone", nullptr}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FlagsTest, GetFlagAndResetFlagsWorkThroughTheTerminal) {
    Flags flags;
    flags.load("slot1");
    flags.set("count", 3);
    Pockle.Terminal.execute("getFlag count");
    EXPECT_EQ(Pockle.Terminal.history().back(), "count: 3");
    Pockle.Terminal.execute("getFlag");  // no key: nothing happens
    EXPECT_EQ(Pockle.Terminal.history().back(), "count: 3");
    Pockle.Terminal.execute("resetFlags");
    EXPECT_TRUE(flags.get("count").is_null());
    pockle::Container fresh("slot1");
    fresh.load();
    EXPECT_TRUE(fresh.get("count", "flags").is_null());
}

TEST_F(FlagsTest, WithoutAContainerReadsGiveNothingAndSetStillDispatches) {
    // `load()` is left out on purpose of the case: reads give null, `save()` and `export_()`
    // report failure, and a set is announced but not kept.
    Flags flags;
    EXPECT_TRUE(flags.get("door").is_null());
    EXPECT_FALSE(flags.is("door", true));
    EXPECT_FALSE(flags.save());
    EXPECT_FALSE(flags.export_());
    flags.set("door", true);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(flags.get("door").is_null());
}

TEST_F(FlagsTest, AnotherSlotsFlagsAreReadFromItsFileOnFirstUse) {
    {
        pockle::Container written("slot3");
        written.init();
        written.set("game-playTime", 99, "flags");
        ASSERT_TRUE(written.save());
    }
    Flags flags;
    flags.load("slot1");
    // Only slot 1 has been loaded, so asking for slot 3 has to bring in its file. The current
    // container remains "slot1" afterwards.
    EXPECT_EQ(flags.get("game-playTime", 3), 99);
    EXPECT_EQ(flags.currentName(), "slot1");
    // A write and save through the slot keeps what was already there.
    flags.set("visited", true, 3);
    EXPECT_TRUE(flags.save(3));
    pockle::Container reread("slot3");
    reread.load();
    EXPECT_EQ(reread.get("game-playTime", "flags"), 99);
    EXPECT_EQ(reread.get("visited", "flags"), true);
    EXPECT_EQ(reread.get("game-lastSave", "flags"), 1'234'567);
}

TEST_F(FlagsTest, ResetEmptiesTheBoxAndTheDiskFollowsAtTheNextSave) {
    Flags flags;
    flags.load("slot1");
    flags.set("door", true);
    ASSERT_TRUE(flags.save());
    // `reset()` clears memory only. The container opened next still finds the old value on disk,
    // and it disappears there after the following `save()`.
    flags.reset();
    EXPECT_TRUE(flags.get("door").is_null());
    {
        pockle::Container before("slot1");
        before.load();
        EXPECT_EQ(before.get("door", "flags"), true);
    }
    ASSERT_TRUE(flags.save());
    pockle::Container after("slot1");
    after.load();
    EXPECT_TRUE(after.get("door", "flags").is_null());
}

// The types must agree, so the string "1234" does not match the number 1234. A missing flag does
// not match null, although `get()` returns null for it, and arrays do not match even when equal.
TEST_F(FlagsTest, IsComparesSimpleValuesOnly) {
    Flags flags;
    flags.load("slot1");
    flags.set("code", "1234");
    flags.set("list", Json::array({1}));
    struct Case {
        const char* key;
        Json value;
        bool expected;
    };
    for (const auto& c : std::vector<Case>{{"code", "1234", true},
                                           {"code", "4321", false},
                                           {"code", 1234, false},
                                           {"missing", nullptr, false},
                                           {"list", Json::array({1}), false}})
        EXPECT_EQ(flags.is(c.key, c.value), c.expected) << c.key << " " << c.value.dump();
}

TEST_F(FlagsTest, ImportOfUndecodableTextLeavesTheBox) {
    Flags flags;
    flags.load("slot1");
    flags.set("door", true);
    auto exported = flags.export_();
    ASSERT_TRUE(exported);
    EXPECT_FALSE(flags.import_("not base64 at all"));
    EXPECT_EQ(flags.get("door"), true);
    // The flag is changed after the export, so the true read at the end can only have come from
    // the imported text.
    flags.set("door", false);
    EXPECT_TRUE(flags.import_(*exported));
    EXPECT_EQ(flags.get("door"), true);
}

}  // namespace
