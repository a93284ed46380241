#pragma once

// Shared room scripts on the fixture stages of tests/fixtures/stages/outside/, which list them.

#include "tests/game/room_test.h"

namespace shared_test {

using namespace room_test;

class SharedStage : public RoomTest {
  protected:
    SharedStage() : RoomTest("tests/fixtures/stages/outside/") {}
};

}  // namespace shared_test
