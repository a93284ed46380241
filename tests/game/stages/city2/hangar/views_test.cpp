// Every stage of the hangar grounds on its real definition: where its back action leads, the
// area it sets, and the plane heard overhead.

#include <ostream>
#include <string>

#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/label.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Enters every listed hangar stage and checks its back action, the area flag and the plane's
// sound. Each row pairs a stage with the stage its back action must name, and an empty name means
// there is none. The rows become separate tests, named after their stage. A second group of tests
// covers what depends on how a stage was reached or on a setting: the opening sound and the size
// of the digits.
struct View {
    const char* stage;
    const char* back;
};

void PrintTo(const View& v, std::ostream* os) {
    *os << v.stage;
}

class HangarViews : public RoomFixture, public ::testing::WithParamInterface<View> {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Keeps the chapter fixed for all rows; in chapter 5, arriving at the apron would step it.
        kivo->flags->set("currentChapter", 6);
    }
};

TEST_P(HangarViews, LeadBackAndHearThePlane) {
    enter(GetParam().stage);
    stepFrames(5);
    const auto& back = kivo->theatre->getPreviousStageName();
    // Looks at the first character of the name, which is the terminating zero for "", the mark for
    // no back action.
    if (*GetParam().back)
        EXPECT_EQ(back, std::optional<std::string>(GetParam().back));
    else
        EXPECT_EQ(back, std::nullopt);
    EXPECT_EQ(kivo->flags->get("locations-currentArea"), Json("city2"));
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-flyby"));
}

// Builds a test name from the stage name, since googletest does not accept hyphens there. The
// common prefix goes, and each part starts with a capital: city2-hangar-outside-flag becomes
// OutsideFlag.
std::string nameOf(const ::testing::TestParamInfo<View>& info) {
    std::string name;
    bool upper = true;
    // Skips the 13 characters of the prefix without checking them, so every row's stage name must
    // begin with it; a shorter name would be read past its end.
    for (const char* c = info.param.stage + std::string("city2-hangar-").size(); *c; ++c) {
        if (*c == '-') {
            upper = true;
            continue;
        }
        // std::toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// The rows form chains that end at the apron: from the circle puzzle to the lower room, the alley,
// the apron, and no further.
INSTANTIATE_TEST_SUITE_P(Stages, HangarViews,
                         ::testing::Values(View{"city2-hangar-outside", ""},
                                           View{"city2-hangar-outside-flag", "city2-hangar-outside"},
                                           View{"city2-hangar-yellowBox", "city2-hangar-outside"},
                                           View{"city2-hangar-yellowBox-open", "city2-hangar-outside"},
                                           View{"city2-hangar-alley", "city2-hangar-outside"},
                                           View{"city2-hangar-alley-targets", "city2-hangar-alley"},
                                           View{"city2-hangar-clock", "city2-hangar-outside"},
                                           View{"city2-hangar-ladder", "city2-hangar-outside"},
                                           View{"city2-hangar-ladder-thermometer", "city2-hangar-ladder"},
                                           View{"city2-hangar-lowerRoom", "city2-hangar-alley"},
                                           View{"city2-hangar-lowerRoom-binaryBox", "city2-hangar-lowerRoom"},
                                           View{"city2-hangar-lowerRoom-circlePuzzle",
                                                "city2-hangar-lowerRoom"}),
                         nameOf);

// No chapter is set here, as neither test enters the apron.
class HangarArrivals : public RoomFixture {};

TEST_F(HangarArrivals, AnOpenBoxOrHatchSoundsOnlyComingFromTheLowerRoom) {
    for (const char* ns : {"city2-hangar-lowerRoom-binaryBox", "city2-hangar-lowerRoom-circlePuzzle"}) {
        // The two stages remember being open under different flag names. One side is made a
        // std::string because comparing two character pointers would compare addresses, not text.
        setFlag(ns == std::string("city2-hangar-lowerRoom-binaryBox") ? "boxUnlocked" : "hatchUnlocked", true,
                ns);
        enter("city2-hangar-lowerRoom");
        // Silence before each arrival ties a sound heard afterwards to that arrival alone.
        kivo->audio->stopAll();
        enter(ns);
        EXPECT_TRUE(kivo->audio->isPlaying("house-cogHatchOpen")) << ns;
        EXPECT_TRUE(shown(ns == std::string("city2-hangar-lowerRoom-binaryBox") ? "open" : "hatch")) << ns;
        kivo->audio->stopAll();
        // The same stage is entered from itself, so it stands open as before but was not reached
        // from the lower room.
        enter(ns);
        EXPECT_FALSE(kivo->audio->isPlaying("house-cogHatchOpen")) << ns;
    }
}

TEST_F(HangarArrivals, TheReadableFontMakesTheDigitsSmallerAndHigher) {
    enter("city2-hangar-lowerRoom-binaryBox");
    auto* plain = dynamic_cast<Label*>(prop("screen"));
    // Size and position are copied as numbers because the stage is built again below, and the old
    // label should not be read after that.
    const double size = plain->getSize();
    const double y = plain->getVisual()->y;
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    enter("city2-hangar-lowerRoom-binaryBox");
    auto* readable = dynamic_cast<Label*>(prop("screen"));
    // A size of 100 would become 85. The y value drops by 5, which moves the digits up because y
    // grows downwards.
    EXPECT_NEAR(readable->getSize(), size * 0.85, 1e-9);
    EXPECT_DOUBLE_EQ(readable->getVisual()->y, y - 5);
    // Puts the setting back so that later tests do not inherit the readable font.
    Pockle.Settings.reset("accessibilityOpenDyslexicFontEnabled", true);
}

}  // namespace
