// The tower's rooms on their real definitions: where the back action and each link lead, and
// the area they keep.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// A stage and the stage its back action should lead to. The string is empty, not null, when there
// is none, because the test reads its first character.
struct Back {
    const char* stage;
    const char* back;  // "" for none
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as Back.
// It makes a failure print the stage's name.
void PrintTo(const Back& b, std::ostream* os) {
    *os << b.stage;
}

// The stage's name after the tower's (or the hangar's, for the apron), in camel case.
std::string tail(std::string_view stage) {
    // The longer prefix must come first, since every tower stage also starts with the shorter one.
    // "city2-hangar-controlTower-computer-clue" leaves "-computer-clue" and becomes
    // "ComputerClue"; "city2-hangar-outside" leaves "outside" and becomes "Outside".
    for (std::string_view prefix : {"city2-hangar-controlTower", "city2-hangar-"})
        if (stage.substr(0, prefix.size()) == prefix) {
            stage.remove_prefix(prefix.size());
            break;
        }
    std::string name;
    // Starts true so that a name with no leading hyphen, such as "outside", still gets its
    // capital.
    bool upper = true;
    for (const char c : stage) {
        // GoogleTest takes only letters, digits and underscores in a test name, so hyphens are
        // dropped and the next letter is raised instead.
        if (c == '-') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char first.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    // The tower's own stage is all prefix and leaves nothing, and a test name may not be empty.
    return name.empty() ? "Tower" : name;
}

class TowerBacks : public RoomFixture, public ::testing::WithParamInterface<Back> {};

TEST_P(TowerBacks, LeadBackAndKeepTheCity) {
    kivo->flags->set("currentChapter", 6);
    enter(GetParam().stage);
    stepFrames(5);
    const auto& back = kivo->theatre->getPreviousStageName();
    // True when the string has a first character. The area is checked only for stages with a back
    // action; the others must report no previous stage at all.
    if (*GetParam().back) {
        EXPECT_EQ(back, std::optional<std::string>(GetParam().back));
        EXPECT_EQ(kivo->flags->get("locations-currentArea"), Json("city2"));
    } else {
        EXPECT_EQ(back, std::nullopt);
    }
    // Every tower room runs the fly-by: the plane is heard, quieter, inside too.
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-flyby"));
}

// Each row becomes a test named by its stage, and the names must differ within the suite. Two
// stages that differ only in hyphens and the capitals after them would clash.
INSTANTIATE_TEST_SUITE_P(
    Stages, TowerBacks,
    ::testing::Values(
        Back{"city2-hangar-controlTower", "city2-hangar-outside"},
        Back{"city2-hangar-controlTower-computer-startingScreen", "city2-hangar-controlTower"},
        Back{"city2-hangar-controlTower-computer-questions", "city2-hangar-controlTower"},
        Back{"city2-hangar-controlTower-computer-clue", "city2-hangar-controlTower"},
        Back{"city2-hangar-controlTower-computer-incorrect", "city2-hangar-controlTower-computer-questions"},
        Back{"city2-hangar-controlTower-drawer", "city2-hangar-controlTower"},
        Back{"city2-hangar-controlTower-drawer-screen", "city2-hangar-controlTower-drawer"},
        Back{"city2-hangar-controlTower-radar", "city2-hangar-controlTower"},
        Back{"city2-hangar-controlTower-teaStation-tea", "city2-hangar-controlTower-teaStation"},
        // The look-only views without a script lead back by a link instead.
        Back{"city2-hangar-controlTower-computer", ""}, Back{"city2-hangar-controlTower-pinboard", ""},
        Back{"city2-hangar-controlTower-table", ""}, Back{"city2-hangar-controlTower-teaStation", ""}),
    [](const ::testing::TestParamInfo<Back>& info) { return tail(info.param.stage); });

// Tapping prop on the stage from should make to the current stage.
struct Link {
    const char* from;
    const char* prop;
    const char* to;
};

void PrintTo(const Link& l, std::ostream* os) {
    *os << l.from << " " << l.prop;
}

class TowerLinks : public RoomFixture, public ::testing::WithParamInterface<Link> {};

// No frames are stepped here after the tap, so the change of stage must be done by the time tap
// returns.
TEST_P(TowerLinks, LeadToTheirView) {
    enter(GetParam().from);
    tap(GetParam().prop);
    EXPECT_EQ(current(), GetParam().to);
}

// The four look-only views that have no back action above each have a "controlTower" row here,
// which covers their way out. Names join both ends, as in "Tower_drawer", because neither the
// stage nor the prop is unique by itself.
INSTANTIATE_TEST_SUITE_P(
    Props, TowerLinks,
    ::testing::Values(
        Link{"city2-hangar-outside", "controlTower", "city2-hangar-controlTower"},
        Link{"city2-hangar-controlTower", "drawer", "city2-hangar-controlTower-drawer"},
        Link{"city2-hangar-controlTower", "radar", "city2-hangar-controlTower-radar"},
        Link{"city2-hangar-controlTower", "pinboard", "city2-hangar-controlTower-pinboard"},
        Link{"city2-hangar-controlTower", "table", "city2-hangar-controlTower-table"},
        Link{"city2-hangar-controlTower", "teaStation", "city2-hangar-controlTower-teaStation"},
        Link{"city2-hangar-controlTower-teaStation", "tea", "city2-hangar-controlTower-teaStation-tea"},
        Link{"city2-hangar-controlTower-drawer", "screen", "city2-hangar-controlTower-drawer-screen"},
        Link{"city2-hangar-controlTower-computer", "controlTower", "city2-hangar-controlTower"},
        Link{"city2-hangar-controlTower-pinboard", "controlTower", "city2-hangar-controlTower"},
        Link{"city2-hangar-controlTower-table", "controlTower", "city2-hangar-controlTower"},
        Link{"city2-hangar-controlTower-teaStation", "controlTower", "city2-hangar-controlTower"}),
    [](const ::testing::TestParamInfo<Link>& info) { return tail(info.param.from) + "_" + info.param.prop; });

}  // namespace
