// The bedroom: the flashback "pregnant" on entering, the solved shelf and the opened gold box.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/theatre.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Enters the bedroom with chosen flags and settings, then lets game time pass to see whether the
// flashback stage takes over. The seen flag and the replay setting together decide that, and an
// open front end can hold it off. The last test leaves the flashback aside and checks that flags
// set by two other puzzles change what the room draws.
const char* const kBedroom = "city1-apartment-inside-bedroom";

class Bedroom : public ApartmentRoom {
  protected:
    // The front end and the replay setting belong to the running game and not to the fixture, so
    // both are put back here, before the base class tears down.
    void TearDown() override {
        kivo->frontend->close();
        Pockle.Settings.set("flashbacksAllowReplays", _replays, true);
        ApartmentRoom::TearDown();
    }
    // Read while the fixture is constructed, before the test body runs, so it holds the value from
    // before any change the test makes.
    Json _replays = Pockle.Settings.get("flashbacksAllowReplays");
};

TEST_F(Bedroom, TheFirstEntryPlaysTheFlashbackAndTheReturnFlashesWithoutAnother) {
    enter(kBedroom);
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("pregnant"));
    waitMs(1100);
    EXPECT_EQ(stageName(), "flashback");
    // These 3500 ms let the flashback run to its end, which marks it as seen and returns to the
    // bedroom. The 1500 ms after that are longer than the 1100 ms the first one needed to start,
    // so a second flashback would show up.
    waitMs(3500);
    EXPECT_EQ(stageName(), kBedroom);
    EXPECT_EQ(kivo->flags->get("flashbackSeen-pregnant"), Json(true));
    waitMs(1500);
    EXPECT_EQ(stageName(), kBedroom);
}

// One row of the flashback's conditions: whether it was seen, whether replays are allowed, and
// whether it should then play.
struct Entry {
    const char* name;
    bool seen;
    bool replays;
    bool plays;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const Entry& c) {
    return out << c.name;
}

class BedroomFlashback : public Bedroom, public ::testing::WithParamInterface<Entry> {};

TEST_P(BedroomFlashback, PlaysWhenUnseenOrWhileReplaysAreAllowed) {
    kivo->flags->set("flashbackSeen-pregnant", GetParam().seen);
    Pockle.Settings.set("flashbacksAllowReplays", GetParam().replays, true);
    enter(kBedroom);
    waitMs(1100);
    EXPECT_EQ(stageName(), GetParam().plays ? "flashback" : kBedroom);
    // The flashback's own timers run on to its end.
    waitMs(3500);
}

// The expected result is "not seen, or replays allowed": only the row with seen true and replays
// false stays in the bedroom.
INSTANTIATE_TEST_SUITE_P(Seen, BedroomFlashback,
                         ::testing::Values(Entry{"Unseen", false, false, true},
                                           Entry{"SeenNoReplays", true, false, false},
                                           Entry{"SeenWithReplays", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bedroom, TheFrontEndOpenAtACheckMeansNoFlashbackUntilTheNextEntry) {
    enter(kBedroom);
    waitMs(600);
    // The front end is open from 600 to 1200 ms after entering, which covers the moment when the
    // flashback would otherwise start. Closing it does not make up for the missed check: another
    // 1200 ms pass with no flashback and no seen flag.
    kivo->frontend->toggle(true);
    ASSERT_TRUE(kivo->frontend->isOpen());
    waitMs(600);
    kivo->frontend->close();
    waitMs(1200);
    EXPECT_EQ(stageName(), kBedroom);
    EXPECT_NE(kivo->flags->get("flashbackSeen-pregnant"), Json(true));
    // Going to another stage and back builds the bedroom anew, and with it a new chance for the
    // flashback.
    enter("city1-apartment-inside-bedroom-painting");
    enter(kBedroom);
    waitMs(1100);
    EXPECT_EQ(stageName(), "flashback");
    waitMs(3500);
}

TEST_F(Bedroom, TheShelfClueAndTheOpenedBoxShowFromTheirPuzzlesFlags) {
    // Marked as seen so that the flashback does not interfere with the props checked here.
    kivo->flags->set("flashbackSeen-pregnant", true);
    enter(kBedroom);
    EXPECT_FALSE(shown("bookClue"));
    EXPECT_FALSE(shown("goldBoxOpen"));
    EXPECT_FALSE(shown("goldBoxOpenKey"));
    kivo->flags->set(stageFlag("city1-apartment-inside-bedroom-books", "bookPositionsCorrect"), true);
    kivo->flags->set(stageFlag("city1-apartment-inside-bedroom-drawers-box-puzzle", "boxOpen"), true);
    enter(kBedroom);
    EXPECT_TRUE(shown("bookClue"));
    EXPECT_TRUE(shown("goldBoxOpen"));
    EXPECT_TRUE(shown("goldBoxOpenKey"));
    tap("goldBoxOpenKey");
    stepFrames(2);
    EXPECT_TRUE(held("investigationRoomKey"));
    // The box stays open while the key, now held, is no longer drawn in it.
    enter(kBedroom);
    EXPECT_TRUE(shown("goldBoxOpen"));
    EXPECT_FALSE(shown("goldBoxOpenKey"));
}

}  // namespace
