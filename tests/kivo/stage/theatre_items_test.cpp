// The theatre's item use against the real inventory, camera and HUD.

#include <gtest/gtest.h>

#include "kivo/photos/camera.h"
#include "kivo/services/input.h"
#include "kivo/tools/hud.h"
#include "tests/kivo/tools/inventory/inventory_fixture.h"

namespace {

using inventory_testing::InventoryFixture;

// The base fixture supplies the stage, its lockbox prop at offset (120, -60), the inventory and
// the hook log. These tests add what the theatre does with a selected or used item there.
class TheatreItems : public InventoryFixture {
  protected:
    // The first test's last row leaves the setting off, so it is put back here before the base
    // fixture takes its part down.
    void TearDown() override {
        Pockle.Settings.reset("inventoryDeselectItemOnInvalidUse", true);
        InventoryFixture::TearDown();
    }
    // Hover, press and release on the lockbox.
    bool clickLockbox() {
        // The answers to the hover and the press are dropped. The selected item is offered on the
        // release, so that answer alone tells whether a script took it.
        kivo->theatre->input(at(120, -60));
        kivo->theatre->input(at(120, -60, "justPressed"));
        return kivo->theatre->input(at(120, -60, "justReleased"));
    }
};

// One click with a selected item that no script takes. The brassKey row with the setting on
// expects the selection to go; the coin keeps it even then, and with the setting off brassKey
// keeps it too.
struct UnusedUseCase {
    const char* item;
    bool deselectSetting;
    bool staysSelected;
};

TEST_F(TheatreItems, AReleaseNoScriptTookDeselectsUnlessTheItemCannotBeUsedOnProps) {
    const UnusedUseCase cases[] = {
        {"brassKey", true, false}, {"coin", true, true}, {"brassKey", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.deselectSetting ? " setting on" : " setting off"));
        Pockle.Settings.set("inventoryDeselectItemOnInvalidUse", c.deselectSetting, true);
        inventory().pickupItem(c.item, true);
        inventory().open(true);
        ASSERT_TRUE(inventory().selectItem(c.item, true));
        // Picking up and selecting may log hooks of their own; clearing here makes index 0 the
        // item offer and index 1 the release.
        log.hooks.clear();
        EXPECT_FALSE(clickLockbox());
        // A selection the bar's refresh keeps is announced again after these.
        ASSERT_GE(log.hooks.size(), 2u);
        EXPECT_EQ(log.hooks[0], "onItemUse:" + std::string(c.item) + ":lockbox");
        EXPECT_EQ(log.hooks[1], "onPropRelease:lockbox");
        EXPECT_EQ(inventory().getCurrentlySelectedItemID(),
                  c.staysSelected ? std::optional<std::string>(c.item) : std::nullopt);
        // Two of the rows expect the item to stay selected, so it is dropped by hand before the
        // next row starts.
        inventory().deselectCurrentlySelectedItem();
    }
}

TEST_F(TheatreItems, UsingTheCameraTakesAPhotoAndOffersTheUseToNoRoom) {
    const std::size_t before = kivo->camera->count();
    log.hooks.clear();
    // The answer is false although a photo is taken, so a caller cannot tell a photo from an
    // unhandled use by it.
    EXPECT_FALSE(kivo->theatre->useItemAtPosition("camera", at(120, -60)));
    EXPECT_EQ(kivo->camera->count(), before + 1);
    EXPECT_TRUE(log.hooks.empty());
    // Any other item still reaches the room.
    EXPECT_FALSE(kivo->theatre->useItemAtPosition("brassKey", at(120, -60)));
    EXPECT_EQ(kivo->camera->count(), before + 1);
    EXPECT_EQ(log.hooks, std::vector<std::string>{"onItemUse:brassKey:lockbox"});
}

TEST_F(TheatreItems, APropUnderTheHudsBackZoneIsNotHighlighted) {
    const auto& zone = kivo->hud->previousStageZone();
    ASSERT_NE(zone, nullptr);
    // The zone belongs to the live HUD, so its place is kept to be put back. The second scan then
    // shows that the zone alone had hidden the lockbox.
    const double x = zone->x, y = zone->y;
    const Json lockbox = at(120, -60);
    // The zone moved over the lockbox, in content coordinates (the HUD's group sits at the origin).
    zone->x = lockbox["x"].get<double>();
    zone->y = lockbox["y"].get<double>();
    // The hover's highlight scan, alone.
    EXPECT_EQ(kivo->theatre->getPrimaryProp(lockbox), nullptr);
    zone->x = x;
    zone->y = y;
    Prop* hovered = kivo->theatre->getPrimaryProp(lockbox);
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(hovered->getID(), "lockbox");
}

TEST_F(TheatreItems, AStageBuiltOrShownMakesItsSectionCurrentWithTheHudButtonsInIt) {
    ASSERT_FALSE(kivo->hud->getButtons().empty());
    const std::string section = "stage-" + stage->getID();
    auto hasEveryButton = [&] {
        const auto points = kivo->input->getPointsOfInterest(section);
        for (const auto& [name, button] : kivo->hud->getButtons())
            if (std::find(points.begin(), points.end(), button) == points.end()) return false;
        return true;
    };
    EXPECT_EQ(kivo->input->getCurrentPOISection(), section);
    EXPECT_TRUE(hasEveryButton());
    // Both halves are undone first, the current section and its list of points, so show() has to
    // restore each of them.
    kivo->input->setCurrentPOISection("inventory");
    kivo->input->clearPointsOfInterest(section);
    stage->show();
    EXPECT_EQ(kivo->input->getCurrentPOISection(), section);
    EXPECT_TRUE(hasEveryButton());
}

}  // namespace
