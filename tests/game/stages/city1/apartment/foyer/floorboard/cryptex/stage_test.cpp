// The cryptex: rings turn one symbol a press and wrap; the right four open it.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Turns the four rings of the cryptex and follows the stored symbols to the opened floorboard.
// Each ring keeps its symbol in a flag of its own, so a test can set a starting position before
// entering and read every turn back. The opening is stored under the floorboard stage, which then
// shows the key.
const char* const kCryptex = "city1-apartment-foyer-floorboard-cryptex";

class Cryptex : public ApartmentRoom {
  protected:
    static void setRings(const std::string& states) {
        // Character n - 1 goes to ring n as a one-character string, not a number: "6215" stores
        // "6" for ring 1.
        for (std::size_t n = 1; n <= states.size(); ++n)
            kivo->flags->set(stageFlag(kCryptex, "slider" + std::to_string(n) + "State"),
                             std::string(1, states[n - 1]));
    }
    static Json ring(std::size_t n) { return flag(kCryptex, "slider" + std::to_string(n) + "State"); }
};

TEST_F(Cryptex, UnsetRingsStartAtARandomSymbolThatIsStored) {
    enter(kCryptex);
    for (std::size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(ring(n).is_string());
        const int symbol = std::stoi(ring(n).get<std::string>());
        EXPECT_GE(symbol, 1);
        EXPECT_LE(symbol, 6);
        EXPECT_EQ(state("slider", n), ring(n).get<std::string>());
    }
}

TEST_F(Cryptex, ARingAtTheLastSymbolTurnsToTheFirst) {
    // Ring 1 wraps from 6 to 1, and ring 2 simply steps from 2 to 3.
    setRings("6215");
    enter(kCryptex);
    tap("slider", 1);
    EXPECT_EQ(state("slider", 1), "1");
    EXPECT_EQ(ring(1), Json("1"));
    tap("slider", 2);
    EXPECT_EQ(ring(2), Json("3"));
}

TEST_F(Cryptex, TheRightSymbolsOpenItAndASecondLaterTheFloorShowsTheKey) {
    // Three taps lead from 3134 over 3135 and 3145 to 3146, and only the last position opens it.
    setRings("3134");
    enter(kCryptex);
    tap("slider", 4);
    EXPECT_NE(flag("city1-apartment-foyer-floorboard", "cryptexOpen"), Json(true));
    tap("slider", 3);
    EXPECT_NE(flag("city1-apartment-foyer-floorboard", "cryptexOpen"), Json(true));
    tap("slider", 4);
    EXPECT_EQ(flag("city1-apartment-foyer-floorboard", "cryptexOpen"), Json(true));
    // Opened, the rings no longer turn.
    tap("slider", 1);
    EXPECT_EQ(ring(1), Json("3"));
    // The stage changes between 950 and 1050 ms after the solve.
    waitMs(950);
    EXPECT_EQ(stageName(), kCryptex);
    waitMs(100);
    EXPECT_EQ(stageName(), "city1-apartment-foyer-floorboard");
    EXPECT_TRUE(shown("key"));
}

}  // namespace
