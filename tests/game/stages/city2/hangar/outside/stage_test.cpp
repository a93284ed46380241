// The hangar apron on its real definition: the chapter guard, the runway light player, the open
// doors' reflections, the parked plane under light 5, the windsock and the binocular view.

#include "kivo/stage/stage.h"

#include <ostream>
#include <string>

#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Builds the hangar apron from flags, then steps frames and reads which lights, glows and planes
// are visible. Some of those flags belong to neighbouring stages, so they are set under the other
// stage's name before entering. A light step lasts 30 frames, and the checks look 12 frames after
// arrival and then at 30 frame intervals, well inside a step. The remaining tests use items on the
// props and follow the back action and the engine sound through rebuilds of the stage.
constexpr const char* kOutside = "city2-hangar-outside";

class HangarOutside : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Arriving in chapter 5 moves the chapter on, so the other tests start past that point.
        // The base set-up comes first because the flags are written on top of what it prepares.
        kivo->flags->set("currentChapter", 6);
    }
    // The lit lights by number, "" when all are dark.
    static std::string lit() {
        std::string out;
        int n = 0;
        for (Prop* light : stage().getProps("lights")) {
            ++n;
            if (light->isVisible()) out += std::to_string(n);
        }
        return out;
    }
    // Where the plane flies now, not where its definition puts it.
    static void useOn(std::string_view item, Prop& target) {
        kivo->inventory->refresh();
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        // The origin is converted to content coordinates at the moment of use, and no frame passes
        // before the press, so a moving target cannot slip away from the point.
        const auto at = target.getVisual()->localToContent(0, 0);
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}});
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}});
        stepFrames(2);
    }
    static std::string litGlows(std::string_view family) {
        std::string out;
        int n = 0;
        for (Prop* glow : stage().getProps(family)) {
            // Numbers count within the family, from 1. The first glow of a three-member family is
            // therefore "1" even where it stands for the second light.
            ++n;
            if (glow->isVisible()) out += std::to_string(n);
        }
        return out;
    }
    // What the lights show in the middle of each of the next half seconds.
    static std::string steps(int count) {
        std::string out;
        // The offset of 12 frames keeps every sample away from the moment the lights change. The
        // samples that follow fall at 42, 72 and so on.
        stepFrames(12);
        for (int i = 0; i < count; ++i) {
            const std::string now = lit();
            out += (now.empty() ? "-" : now) + " ";
            stepFrames(30);
        }
        return out;
    }
};

TEST_F(HangarOutside, TheFirstArrivalInChapterFiveStepsTheChapter) {
    kivo->flags->set("currentChapter", 5);
    ASSERT_TRUE(kivo->theatre->changeStage(kOutside));
    // Read before any frame is stepped, so the chapter has to change during the stage change
    // itself.
    EXPECT_EQ(kivo->chapters->getCurrent(), 6);
    stepFrames(2);
}

TEST_F(HangarOutside, FromChapterSixTheCoverIsLiftedAndTheChapterStays) {
    enter(kOutside);
    EXPECT_EQ(kivo->chapters->getCurrent(), 6);
    EXPECT_FALSE(shown("black"));
}

// One row of the light player test. A null sequence leaves the flag unset. The expected text is
// what steps returns, with a space after each step and "-" for darkness; when empty, it stands for
// all five lights blinking together.
struct LightCase {
    const char* name;
    Json sequence;
    std::string expected;
};

// googletest finds this overload through the argument's type and prints the name in its reports in
// place of the raw struct.
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.name;
}

class LightPlayer : public HangarOutside, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightPlayer, PlaysHalfASecondAStepOverAndOver) {
    if (!GetParam().sequence.is_null()) setFlag("currentLightSequence", GetParam().sequence, kOutside);
    enter(kOutside);
    const std::string seen = steps(6);
    // For the blink it is left open which half comes first, so both orders pass, but the two must
    // alternate strictly.
    if (GetParam().expected.empty()) {
        // A blink of every light, lit or dark first.
        EXPECT_TRUE(seen == "12345 - 12345 - 12345 - " || seen == "- 12345 - 12345 - 12345 ") << seen;
    } else {
        EXPECT_EQ(seen, GetParam().expected);
    }
}

// Sequences 1 and 2 repeat after three steps, so six samples show two full rounds. The numbers 9
// and 0 have no sequence of their own and must behave like an unset flag. The last argument
// supplies test names, which have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sequences, LightPlayer,
                         ::testing::Values(LightCase{"first", 1, "1 5 - 1 5 - "},
                                           LightCase{"second", 2, "4 3 - 4 3 - "},
                                           LightCase{"unset", nullptr, ""}, LightCase{"unknownNumber", 9, ""},
                                           LightCase{"zeroNumber", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarOutside, OpenDoorsSwapTheMiddleReflections) {
    setFlag("doorsOpen", true, kOutside);
    // A number without a sequence makes all five lights blink together, which shows the
    // reflections in both states.
    setFlag("currentLightSequence", 99, kOutside);
    enter(kOutside);
    // Every light lit or every light dark; the open doors' glow stands for the 2nd to 4th.
    for (int half = 0; half < 2; ++half) {
        // Two looks 30 frames apart meet one lit and one dark half, whichever comes first.
        if (lit() == "12345") {
            // Reflections 2 to 4 give way to the three glows of the open doorway, and only the
            // outer two remain from the closed set.
            EXPECT_EQ(litGlows("reflection"), "15");
            EXPECT_EQ(litGlows("reflectionDoorsOpen"), "123");
        } else {
            EXPECT_EQ(litGlows("reflection"), "");
            EXPECT_EQ(litGlows("reflectionDoorsOpen"), "");
        }
        stepFrames(30);
    }
    EXPECT_TRUE(shown("mainDoor"));
}

TEST_F(HangarOutside, ClosedDoorsHideTheDoorway) {
    // The doors flag is never written here, so unset has to count as closed.
    enter(kOutside);
    EXPECT_FALSE(shown("doorsOpen"));
    EXPECT_FALSE(shown("mainDoor"));
}

TEST_F(HangarOutside, TheMovedPlaneIsLitOnlyByLightFive) {
    // The plane is moved in another stage, and the apron reads that stage's flag.
    setFlag("planeMoved", true, "city2-hangar-hangar");
    setFlag("currentLightSequence", 1, kOutside);
    enter(kOutside);
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-engineIdle"));
    stepFrames(12);
    // Every light darkened before the step, light 5 last: the plane stands unlit.
    EXPECT_EQ(lit(), "1");
    EXPECT_FALSE(shown("planeParkedLightOn"));
    EXPECT_TRUE(shown("planeParkedLightOff"));
    // Sequence 1 goes light 1, light 5, dark. Frame 12 falls in the first step, 42 in the second
    // and 72 in the third.
    stepFrames(30);
    EXPECT_EQ(lit(), "5");
    EXPECT_TRUE(shown("planeParkedLightOn"));
    stepFrames(30);
    EXPECT_EQ(lit(), "");
    // Darkened last by light 5 itself, the plane stands unlit.
    EXPECT_TRUE(shown("planeParkedLightOff"));
    EXPECT_FALSE(shown("planeParkedLightOn"));
}

TEST_F(HangarOutside, ThePlaneWithoutTheMapSaysSoAndWithItSaysNothing) {
    setFlag("planeMoved", true, "city2-hangar-hangar");
    setFlag("currentLightSequence", 1, kOutside);
    enter(kOutside);
    // 12 + 30 frames reach the step of light 5, when the lit plane is visible and can be tapped.
    stepFrames(42);
    tap("planeParkedLightOn");
    EXPECT_TRUE(said("|Despite apparently knowing how to fly I have no idea where I should fly to.|"));
    // Without the reset, the line spoken at the first tap could still be found by the second
    // check.
    kivo->messages->reset();
    kivo->inventory->pickupItem("map", true);
    tap("planeParkedLightOn");
    EXPECT_FALSE(said("|Despite apparently knowing how to fly I have no idea where I should fly to.|"));
}

TEST_F(HangarOutside, TheFuseBoxLeadsToTheLockUntilItIsOpen) {
    enter(kOutside);
    tap("fuseBox");
    EXPECT_EQ(current(), "city2-hangar-yellowBox");
    // The lock's own stage holds this flag, and the apron chooses the fuse box's destination by
    // it. The stage is then entered again because the first tap left it.
    setFlag("boxUnlocked", true, "city2-hangar-yellowBox");
    enter(kOutside);
    tap("fuseBox");
    EXPECT_EQ(current(), "city2-hangar-yellowBox-open");
}

TEST_F(HangarOutside, TheWindsockGoesOnTheFlagpoleOnly) {
    kivo->inventory->pickupItem("windsock", true);
    enter(kOutside);
    EXPECT_FALSE(shown("windsock"));
    use("windsock", "fuseBox");
    EXPECT_TRUE(held("windsock"));
    EXPECT_FALSE(shown("windsock"));
    // Clears any selection left by the refused use, so the second try starts as the first did.
    kivo->inventory->deselectCurrentlySelectedItem();
    enter(kOutside);
    use("windsock", "flagpole");
    EXPECT_FALSE(held("windsock"));
    EXPECT_TRUE(shown("windsock"));
    // The placed sock is remembered under the close-up's name although it was hung from the apron.
    // One flag serves both stages, which is why the close-up entered next shows it too.
    EXPECT_TRUE(isOn("windsockPlaced", "city2-hangar-outside-flag"));
    enter("city2-hangar-outside-flag");
    EXPECT_TRUE(shown("windsock"));
    EXPECT_FALSE(shown("doorOpen"));
}

TEST_F(HangarOutside, TheFlagCloseUpTakesTheWindsockAnywhere) {
    kivo->inventory->pickupItem("windsock", true);
    enter("city2-hangar-outside-flag");
    EXPECT_FALSE(shown("windsock"));
    use("windsock", "flagpole");
    EXPECT_FALSE(held("windsock"));
    EXPECT_TRUE(shown("windsock"));
}

TEST_F(HangarOutside, TheBinocularViewPlaysOnceAndTheBackActionClosesIt) {
    kivo->inventory->pickupItem("binoculars", true);
    enter(kOutside);
    auto* view = dynamic_cast<Animation*>(prop("binocularAnimation"));
    // The cast gives null if the prop is of another type; stopping here keeps the lines below from
    // using it.
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    // The target is in flight, so the press is aimed at where it is now.
    useOn("binoculars", *prop("flyingPlane"));
    EXPECT_TRUE(held("binoculars"));
    EXPECT_TRUE(view->isVisible());
    // While the view is open, the back action points at this same stage, so going back closes the
    // view without leaving the apron.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kOutside));
    // Four pictures of a quarter second each, then the view closes itself.
    stepFrames(70);
    EXPECT_FALSE(view->isVisible());
    // With the view closed, the apron has no back action again.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
}

TEST_F(HangarOutside, RebuiltByTheBinocularBackTheEngineKeepsRunning) {
    setFlag("planeMoved", true, "city2-hangar-hangar");
    kivo->inventory->pickupItem("binoculars", true);
    enter(kOutside);
    useOn("binoculars", *prop("flyingPlane"));
    // Back leads from the apron to the apron, so the stage is torn down and built anew. The engine
    // sound must outlast that, although a real departure ends it.
    ASSERT_TRUE(kivo->theatre->goToPreviousStage().has_value());
    stepFrames(5);
    EXPECT_EQ(current(), kOutside);
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-engineIdle"));
    // Leaving for another stage still stops it.
    enter("city2-hangar-outside-flag");
    stepFrames(2);
    EXPECT_FALSE(kivo->audio->isPlaying("hangar-engineIdle"));
}

}  // namespace
