#pragma once

// The temple approach's rooms, with sounds that end on the stepped clock: a sound's end (the
// vine's cut, the book's rustle) then falls on a known frame.

#include "engine/audio/audio_engine.h"
#include "tests/game/room_fixture.h"

namespace temple_approach {

class ApproachFixture : public room_testing::RoomFixture {
  protected:
    void SetUp() override {
        engine::audio::instance().openSilent(32);
        RoomFixture::SetUp();
    }
};

}  // namespace temple_approach
