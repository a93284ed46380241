// The name spinners: each points at another guest and steps through "names", never at itself.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Exercises four spinners, each of which stores the name of the guest it points at. The stage
// draws missing targets on its first build and otherwise turns each spinner to suit the stored
// one, so point must be called before entering. A turn moves to the next entry of the names list,
// skipping the spinner's own and wrapping at the end. The pairs are checked at the end of a turn,
// and the right set unlocks the box and leads to its open view.
const char* const kBox = "city2-motel-room-namePuzzle";

class NamePuzzle : public MotelTest {
  protected:
    static Json target(const std::string& person) { return flag(kBox, person + "PointingTo"); }
    static void point(const std::string& person, const std::string& at) {
        setFlag(kBox, person + "PointingTo", at);
    }
    // The wait lets the turn finish before the caller reads the target. If the tap fails, the wait
    // is skipped and the result is false.
    static bool turn(const std::string& person) {
        return tapOn("prop spinner[person=" + person + "]") && play("wait 40\n");
    }
    static double rotation(const std::string& person) {
        for (Prop* p : here().getProps("spinner"))
            if (p->getProperty("person") == person) return p->getRotation();
        // No expected angle is negative, so a spinner that was not found fails the comparison.
        return -1;
    }
};

TEST_F(NamePuzzle, TheFirstBuildDrawsEveryTargetAmongTheOthersAndKeepsIt) {
    enter(kBox);
    Json first = Json::object();
    for (const char* person : {"ann", "ben", "cat", "dan"}) {
        ASSERT_TRUE(target(person).is_string()) << person;
        // A target equal to the spinner's own name would break the rule that the skip in each turn
        // also keeps.
        EXPECT_NE(target(person), person);
        first[person] = target(person);
    }
    enter("city2-motel-room");
    enter(kBox);
    for (const char* person : {"ann", "ben", "cat", "dan"}) EXPECT_EQ(target(person), first[person]);
}

TEST_F(NamePuzzle, ASpinnerIsTurnedToFaceItsTarget) {
    point("ann", "ben");
    point("ben", "cat");
    point("cat", "dan");
    // Ben and dan both point at cat, yet need 180 and 90, so the angle depends on the spinner as
    // well as on its target.
    point("dan", "cat");
    enter(kBox);
    EXPECT_EQ(rotation("ann"), 90);
    EXPECT_EQ(rotation("ben"), 180);
    EXPECT_EQ(rotation("cat"), 270);
    EXPECT_EQ(rotation("dan"), 90);
}

struct Step {
    std::string name;
    std::string spinner;
    std::string from;
    std::string to;
};

std::ostream& operator<<(std::ostream& out, const Step& c) {
    return out << c.name;
}

class SpinnerStep : public NamePuzzle, public ::testing::WithParamInterface<Step> {};

// The list runs ann, ben, cat, dan. From ben, the cat spinner would reach itself next and goes on
// to dan. From cat, the dan spinner skips itself, runs past the end and lands on ann.
TEST_P(SpinnerStep, ATurnGoesToTheNextNameSkippingItsOwn) {
    const Step& c = GetParam();
    point(c.spinner, c.from);
    enter(kBox);
    ASSERT_TRUE(turn(c.spinner));
    EXPECT_EQ(target(c.spinner), c.to);
}

INSTANTIATE_TEST_SUITE_P(Names, SpinnerStep,
                         ::testing::Values(Step{"Plain", "ann", "ben", "cat"},
                                           Step{"Wraps", "ann", "dan", "ben"},
                                           Step{"SkipsItsOwn", "cat", "ben", "dan"},
                                           Step{"SkipsItsOwnAcrossTheWrap", "dan", "cat", "ann"},
                                           Step{"WrapsPastTheEnd", "cat", "dan", "ann"}),
                         [](const ::testing::TestParamInfo<Step>& info) { return info.param.name; });

TEST_F(NamePuzzle, TheRightPairsOpenTheBoxAtTheEndOfATurn) {
    point("ann", "ben");
    point("ben", "cat");
    point("cat", "dan");
    point("dan", "cat");
    enter(kBox);
    // Only dan is wrong. Its turn from cat skips dan and wraps to ann, which completes the pairs.
    ASSERT_TRUE(tapOn("prop spinner[person=dan]"));
    waitMs(600);
    EXPECT_EQ(flag(kBox, "boxUnlocked"), true);
    ASSERT_TRUE(play("wait stage city2-motel-room-namePuzzle-open max 60\n"));
}

TEST_F(NamePuzzle, PairsAlreadyRightAtTheBuildDoNotOpenTheBox) {
    point("ann", "ben");
    point("ben", "cat");
    point("cat", "dan");
    point("dan", "ann");
    enter(kBox);
    // Nothing is turned, so no check runs, and even a full second on a right set leaves the box
    // shut.
    waitMs(1000);
    EXPECT_TRUE(flag(kBox, "boxUnlocked").is_null());
}

TEST_F(NamePuzzle, ASpinnerWithNoOneElseToPointAtIsLeftAlone) {
    // With ann as the only name, the ann spinner has no other guest and stores no target, while
    // ben can still draw ann. The definition has to be changed before the stage is built from it.
    changeDefinition("city2/motel/room/namePuzzle", [](Json& d) { d["data"]["names"] = {"ann"}; });
    enter(kBox);
    EXPECT_TRUE(target("ann").is_null());
    EXPECT_EQ(target("ben"), "ann");
    // The spinner can still be tapped, but the turn must find no next name and end without storing
    // one.
    ASSERT_TRUE(turn("ann"));
    EXPECT_TRUE(target("ann").is_null());
}

}  // namespace
