// The hangar floor's close-ups on their real definitions: where the back action leads, the area,
// the plane heard overhead; the yellow container's opening and its lid sounds.

#include <optional>
#include <ostream>
#include <string>

#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Enters the hangar floor and its close-ups one by one and checks what they share: the place the
// back action leads to, the current area and the plane heard overhead. Two further tests follow
// the yellow container, whose shut view passes by itself to the open one just after the crates
// unlock it. Its lid sounds depend on the stage the player comes from, so there the order of
// entering matters.
constexpr const char* kBox = "city2-hangar-hangar-yellowBox";
constexpr const char* kOpen = "city2-hangar-hangar-yellowBox-open";

// stage is the one entered and back the name its back action should report.
struct View {
    const char* stage;
    const char* back;
};

void PrintTo(const View& v, std::ostream* os) {
    *os << v.stage;
}

class HangarFloorViews : public RoomFixture, public ::testing::WithParamInterface<View> {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        kivo->flags->set("currentChapter", 6);
    }
};

TEST_P(HangarFloorViews, LeadBackAndHearThePlane) {
    enter(GetParam().stage);
    stepFrames(5);
    // The stage is entered directly, without its back target being visited first, so the target
    // must come from the stage and not from the path taken. The closer look at the thermometer
    // leads to the thermometer, not to the floor.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(GetParam().back));
    EXPECT_EQ(kivo->flags->get("locations-currentArea"), Json("city2"));
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-flyby"));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, HangarFloorViews,
    ::testing::Values(View{"city2-hangar-hangar", "city2-hangar-outside"},
                      View{"city2-hangar-hangar-plane", "city2-hangar-hangar"},
                      View{kBox, "city2-hangar-hangar"}, View{kOpen, "city2-hangar-hangar"},
                      View{"city2-hangar-hangar-bopit", "city2-hangar-hangar"},
                      View{"city2-hangar-hangar-thermometer", "city2-hangar-hangar"},
                      View{"city2-hangar-hangar-thermometer-inspect", "city2-hangar-hangar-thermometer"},
                      View{"city2-hangar-hangar-thermometer-empty", "city2-hangar-hangar"}),
    [](const auto& info) {
        // GoogleTest does not accept hyphens in test names, so they are dropped:
        // city2-hangar-hangar-plane becomes city2hangarhangarplane. The shortened names must still
        // differ from one another.
        std::string name;
        for (const char* c = info.param.stage; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

class HangarFloorContainer : public RoomFixture {};

TEST_F(HangarFloorContainer, OpenedByTheCratesItShowsShutForASecondThenOpenWithItsLid) {
    setFlag("boxUnlocked", true, kBox);
    setFlag("boxJustUnlocked", true, kBox);
    enter(kBox);
    // boxJustUnlocked is used up on entering, while boxUnlocked stays set. That keeps the
    // automatic opening to a single visit.
    EXPECT_EQ(flag("boxJustUnlocked", kBox), Json(false));
    // The waits stand on both sides of one second: at 950 ms the shut view is still up, at 1050 ms
    // the move is due.
    waitMs(950);
    EXPECT_EQ(current(), kBox);
    waitMs(100);
    stepFrames(2);
    EXPECT_EQ(current(), kOpen);
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-crateOpen"));
    EXPECT_TRUE(shown("wool"));
    // Played once: the shut view stays shut on a later visit.
    enter(kBox);
    waitMs(1100);
    EXPECT_EQ(current(), kBox);
}

TEST_F(HangarFloorContainer, TheLidSoundsComingFromTheFloorAndGoingBack) {
    enter("city2-hangar-outside");
    // Sounds are stopped after the starting stage is entered and before the container is, so a lid
    // sound found afterwards comes from opening it. From the apron there is none; from the floor
    // there is.
    kivo->audio->stopAll();
    enter(kOpen);
    EXPECT_FALSE(kivo->audio->isPlaying("hangar-crateOpen"));
    enter("city2-hangar-hangar");
    kivo->audio->stopAll();
    enter(kOpen);
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-crateOpen"));
    tap("wool");
    EXPECT_TRUE(held("wool"));
    ASSERT_TRUE(kivo->theatre->goToPreviousStage().has_value());
    stepFrames(2);
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-crateClose"));
    EXPECT_EQ(current(), "city2-hangar-hangar");
    enter(kOpen);
    EXPECT_FALSE(shown("wool"));
}

}  // namespace
