/*
 * Gives the apartment tests one fixture that plays the real stage definitions and reads the
 * outcome from props, flags and the inventory. A test usually enters a stage, taps or uses an
 * item, then checks what is shown, held or stored. Flag keys are built by one function, so a value
 * set before entering is read back under the same key.
 */
#pragma once

// The apartment building's stages played through injected input on their real definitions.

#include <string>
#include <string_view>

#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/props/states.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/game/room_test.h"

namespace apartment_test {

using room_test::stepFrames;

inline std::string stageFlag(std::string_view stage, std::string_view name) {
    return "game-stages-" + std::string(stage) + "-" + std::string(name);
}

class ApartmentRoom : public room_test::RoomTest {
  protected:
    ApartmentRoom() : RoomTest("game/stages/") {}
    void TearDown() override {
        // The selection goes before the base teardown and the items after it, so kivo must still
        // be there once the base has finished.
        if (kivo->inventory) kivo->inventory->deselectCurrentlySelectedItem();
        RoomTest::TearDown();
        if (kivo->inventory) kivo->inventory->dropAllItems(true);
    }

    static std::string stageName() { return current().getName(); }
    static std::string text(std::string_view id) {
        auto* label = dynamic_cast<Label*>(prop(id));
        return label ? label->getText() : "(no label)";
    }
    static Animation* animation(std::string_view id) { return dynamic_cast<Animation*>(prop(id)); }
    // Positions count from 1. A prop that is not a States, or has no state yet, gives a text that
    // makes a comparison fail readably instead of dereferencing null.
    static std::string state(std::string_view id, std::size_t n = 1) {
        auto* s = dynamic_cast<States*>(prop(id, n));
        return s && s->getState() ? *s->getState() : "(none)";
    }
    static bool held(std::string_view item) { return kivo->inventory->isItemCurrentlyHeld(item); }
    // Picks the item up when needed, selects it in the opened bar and releases it over the prop.
    static void useOn(std::string_view item, std::string_view id, std::size_t n = 1) {
        // An item left over from an earlier refused use is not picked up twice.
        if (!held(item)) kivo->inventory->pickupItem(item, true);
        kivo->inventory->open(true);
        EXPECT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        tap(id, n);
        // Clearing the selection and closing the bar makes the next tap a plain touch again.
        kivo->inventory->deselectCurrentlySelectedItem();
        kivo->inventory->close(true);
    }
    static Json flag(std::string_view stage, std::string_view name) {
        return kivo->flags->get(stageFlag(stage, name));
    }
    static bool remarked() { return kivo->messages->currentlyHasMessage(); }
};

}  // namespace apartment_test
