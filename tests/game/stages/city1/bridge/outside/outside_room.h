#pragma once

// The bridge's outside stages played through injected input on their real definitions.

#include <string>
#include <string_view>

#include "tests/game/room_test.h"

namespace outside_test {

using namespace room_test;

inline std::string phoneFlag(std::string_view name) {
    return "game-stages-city1-bridge-outside-phone-" + std::string(name);
}

class OutsideRoom : public RoomTest {
  protected:
    OutsideRoom() : RoomTest("game/stages/") {}
    void SetUp() override {
        RoomTest::SetUp();
        // The hub's flashback is not what these tests are about.
        kivo->flags->set("flashbackSeen-drivingNoCar", true);
    }
};

}  // namespace outside_test
