// The end room's alcove webs: the spear clears them and is used up, the staff clears them and is
// kept, nothing else (and nothing used elsewhere) does; the end room follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;

const char* const kAlcove = "world-temple-endRoom-alcove";

class TempleEndRoomWebs : public RoomFixture {};

struct WebsCase {
    const char* item;
    const char* on;
    bool clears;
    bool keptAfter;
};

TEST_F(TempleEndRoomWebs, TheSpearOrTheStaffOnTheWebsClearsThem) {
    const std::vector<WebsCase> cases = {
        {"spear", "webs", true, false},
        {"staff", "webs", true, true},
        {"goggles", "webs", false, true},
        {"spear", "background", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on " + c.on);
        kivo->flags->reset();
        kivo->inventory->dropAllItems(true);
        enter(kAlcove);
        EXPECT_EQ(useItemOn(c.item, c.on), c.clears);
        EXPECT_EQ(isOn("websRemoved", kAlcove), c.clears);
        EXPECT_EQ(shown("webs"), !c.clears);
        EXPECT_EQ(held(c.item), c.keptAfter);
    }
}

TEST_F(TempleEndRoomWebs, ClearedWebsStayClearedAndUncoverThePlate) {
    enter("world-temple-endRoom");
    EXPECT_TRUE(shown("webs"));
    enter(kAlcove);
    EXPECT_TRUE(useItemOn("staff", "webs"));
    tap("plate");
    EXPECT_TRUE(held("plate"));
    enter("world-temple-endRoom");
    EXPECT_FALSE(shown("webs"));
    enter(kAlcove);
    EXPECT_FALSE(shown("webs"));
    EXPECT_FALSE(shown("plate"));
}

}  // namespace
