// The action phrase under each platform profile.

#include <gtest/gtest.h>

#include "engine/platform/profile.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/kivo/tools/inventory/inventory_fixture.h"

namespace {

using inventory_testing::InventoryFixture;

// Checks the words the inventory shows for the action a press would do. The parameterized cases
// load the core under a platform profile, optionally select the key, hover over the lockbox and
// compare the phrase, either in the same frame or after a wait. Two further tests use the plain
// fixture: one holds a drag of one item over another, the other measures where the phrase sits
// while the HUD's back button is shown and then hidden. Each asks for the label directly before
// reading it.
struct PhraseCase {
    const char* platform;
    bool selectKey;
    // The phrase once the pointer rests on the lockbox, and whether it shows in the same frame.
    const char* expected;
    bool atOnce;
};

void PrintTo(const PhraseCase& c, std::ostream* os) {
    *os << c.platform << (c.selectKey ? " with an item" : " bare");
}

class InventoryPhrase : public InventoryFixture, public ::testing::WithParamInterface<PhraseCase> {
  protected:
    void SetUp() override {
        // The profile is set before the core loads, so that loading already sees the platform.
        engine::setPlatform(*engine::profileForName(GetParam().platform));
        InventoryFixture::SetUp();
        inventory().pickupItem("brassKey", true);
        Pockle.Cursor.enable();
        Pockle.Cursor.show();
        Pockle.Cursor.wakeUp();
    }

    // Fills the marks with names in the current language, so the table need not know it. Only the
    // first occurrence of each mark is replaced, and a pattern without a mark, such as "{key}"
    // without {box}, is left alone there.
    std::string expected(const char* pattern) const {
        std::string out = pattern;
        auto put = [&](const char* mark, const std::string& value) {
            if (auto at = out.find(mark); at != std::string::npos)
                out.replace(at, std::string(mark).size(), value);
        };
        put("{key}", tr("|Brass key|"));
        put("{box}", tr("|Lockbox|"));
        return out;
    }
};

TEST_P(InventoryPhrase, NamesWhatAPressWouldDo) {
    const auto& c = GetParam();
    if (c.selectKey) {
        inventory().open(true);
        ASSERT_TRUE(inventory().selectItem("brassKey", true));
        inventory().close(true);
        // Closing forgets the selection under the game's settings; select once more.
        if (!inventory().getCurrentlySelectedItemID()) {
            Pockle.Settings.set("inventoryDeselectItemOnClose", false, true);
            inventory().open(true);
            inventory().selectItem("brassKey", true);
            inventory().close(true);
        }
    }
    // The pointer hovers over the lockbox.
    inventory().input(at(120, -60));
    inventory()._createIconNameLabel();
    if (c.atOnce) {
        EXPECT_EQ(inventory().actionPhrase(), expected(c.expected));
        return;
    }
    // A delayed phrase must be known as waiting while the shown one is still empty; checking both
    // tells a delay from a phrase that was never worked out.
    EXPECT_EQ(inventory().actionPhrase(), "");
    EXPECT_EQ(inventory().waitingActionPhrase(), expected(c.expected));
    // After the delay (500 ms) the label is made.
    const Json box = at(120, -60);
    // At 60 frames a second 40 steps last about 667 ms, which is past the delay.
    for (int i = 0; i < 40; ++i) {
        // The cursor is put back on the box for each step, so the pointer counts as resting there
        // throughout.
        Pockle.Cursor.setPosition(box["x"].get<double>(), box["y"].get<double>());
        engine::runtime().step();
        inventory().input(at(120, -60));
    }
    EXPECT_EQ(inventory().actionPhrase(), expected(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Platforms, InventoryPhrase,
                         ::testing::Values(
                             // Desktop: at once, with or without an item.
                             PhraseCase{"linux", true, "Use {key} on {box}", true},
                             PhraseCase{"linux", false, "Look at {box}", true},
                             // A phone names the selected item only.
                             PhraseCase{"android", true, "{key}", true},
                             // The console without an item follows the pointer after a delay.
                             PhraseCase{"switch", false, "Look at {box}", false},
                             PhraseCase{"switch", true, "Use {key} on {box}", true}),
                         [](const auto& info) {
                             // Platform and selection together keep the names unique, as in
                             // "switchBare" and "switchWithItem"; GoogleTest rejects duplicates.
                             return std::string(info.param.platform) +
                                    (info.param.selectKey ? "WithItem" : "Bare");
                         });

TEST_F(InventoryFixture, TheCombinePhraseKeepsTheItemNamesUntranslated) {
    inventory().pickupItem("rope", true);
    inventory().pickupItem("hook", true);
    inventory().open(true);
    Pockle.Cursor.enable();
    Pockle.Cursor.show();
    Pockle.Cursor.wakeUp();
    // Takes the middle of the icon's current bounds at each call, so a step aims at where the icon
    // is by then.
    auto centre = [&](std::string_view id) {
        for (const auto& i : inventory().icons())
            if (i->id == id) {
                auto b = i->group->contentBounds();
                return Json{{"x", (b.xMin + b.xMax) / 2}, {"y", (b.yMin + b.yMax) / 2}};
            }
        return Json();
    };
    auto step = [&](std::string_view id, const char* phase, double dx = 0) {
        Json e = centre(id);
        e["x"] = e["x"].get<double>() + dx;
        e["phase"] = phase;
        inventory().input(e);
    };
    step("rope", "justPressed");
    // A small move off the press point comes first, then the jump to the hook. No release is sent,
    // so the phrase is read in mid-drag and nothing is combined yet.
    step("rope", "pressed", 10);
    step("hook", "pressed");
    inventory()._createIconNameLabel();
    EXPECT_EQ(inventory().actionPhrase(), "Combine Rope with Hook");
}

}  // namespace

TEST_F(InventoryFixture, TheActionPhraseRisesClearOfTheHudBackButtonWhileItShows) {
    inventory().pickupItem("brassKey", true);
    Pockle.Cursor.enable();
    Pockle.Cursor.show();
    Pockle.Cursor.wakeUp();
    kivo->hud->show();
    auto back = kivo->hud->getButton("back");
    ASSERT_NE(back, nullptr);
    // Edges that merely touch count as overlapping, so the phrase has to keep a real gap to the
    // button.
    auto overlaps = [](const engine::display::Bounds& a, const engine::display::Bounds& b) {
        return a.xMax >= b.xMin && a.xMin <= b.xMax && a.yMax >= b.yMin && a.yMin <= b.yMax;
    };
    // Shown comes first, so the second round also proves that a raised phrase comes down again.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "back button shown" : "back button hidden");
        back->isVisible = shown;
        inventory().input(at(120, -60));
        inventory()._createIconNameLabel();
        ASSERT_NE(inventory().actionPhraseBack(), nullptr);
        // A zero-time update lets the inventory place the phrase before its bounds are read.
        inventory().update(0);
        const auto phrase = inventory().actionPhraseBack()->contentBounds();
        const auto& screen = engine::display::Display::current();
        // When the button is hidden the lower edge may miss the bottom of the screen by a fifth of
        // the phrase's height, 4 units for a height of 20.
        if (shown)
            EXPECT_FALSE(overlaps(phrase, back->contentBounds()));
        else  // back at the bottom edge
            EXPECT_NEAR(phrase.yMax, screen.contentHeight(), phrase.height() * 0.2);
    }
}
