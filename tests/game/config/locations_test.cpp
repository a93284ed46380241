// The first city's places on the map: the apartment opens once both scraps of the letter are held.

#include "kivo/navigation/locations.h"

#include <gtest/gtest.h>

#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

TEST(CityLocations, TheApartmentUnlocksOnceBothScrapsOfTheLetterAreHeld) {
    testing_support::TempDirs dirs;
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    loadCore();
    ASSERT_NE(kivo, nullptr);
    kivo->frontend->close();
    kivo->locations->setArea("city1");
    // The area is taken up 50 ms later.
    testing_support::stepFrames(5);
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("apartment"));
    kivo->inventory->pickupItem("scrapOfLetter1", true);
    kivo->locations->update(1);
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("apartment"));
    kivo->inventory->pickupItem("scrapOfLetter2", true);
    kivo->locations->update(1);
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("apartment"));
    kivo->frontend->hidePopup();
    kivo->locations->lockLocation("apartment");
    testing_support::stepFrames(2);
    kivo->flags->reset();
}

}  // namespace
