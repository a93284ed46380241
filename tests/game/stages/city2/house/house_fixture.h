#pragma once

// The house's rooms played through injected input on their real definitions.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "kivo/services/audio.h"
#include "kivo/tools/messages.h"
#include "tests/game/stages/city1/bridge/tunnel/tunnel_fixture.h"

namespace house_testing {

using testing_support::stepFrames;
using tunnel_testing::caseName;
using tunnel_testing::stageFlag;

// The tunnel's room fixture, with sounds that last their length and the item bar, captions and
// sounds cleared after each test.
class HouseRoom : public tunnel_testing::TunnelRoom {
  protected:
    void SetUp() override {
        // Sounds last their length on the stepped clock, so a test can hear what plays.
        engine::audio::instance().openSilent();
        TunnelRoom::SetUp();
    }
    void TearDown() override {
        TunnelRoom::TearDown();
        kivo->audio->stopAll();
        kivo->messages->hide();
        kivo->inventory->reset();
    }

  public:
    using TunnelRoom::tap;
    // The member of a family whose fields all hold the values.
    Prop* member(std::string_view id, const Json& fields) const {
        for (Prop* p : current().getProps(id)) {
            bool all = true;
            for (const auto& [key, value] : fields.items())
                if (p->getProperty(key) != value) all = false;
            if (all) return p;
        }
        return nullptr;
    }
    void tap(Prop* p) {
        ASSERT_NE(p, nullptr);
        tapAt(centreOf(*p));
    }
    // A drag from one point to another in a few moves.
    void drag(const Json& from, const Json& to) {
        press(from);
        stepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            Json at = {
                {"x", from["x"].get<double>() + (to["x"].get<double>() - from["x"].get<double>()) * i / 4},
                {"y", from["y"].get<double>() + (to["y"].get<double>() - from["y"].get<double>()) * i / 4}};
            kivo->theatre->input(with(at, "pressed"));
            stepFrames(1);
        }
        release(to);
        stepFrames(2);
    }
    bool playing(std::string_view sound) const { return kivo->audio->isPlaying(sound); }
    bool playingAny(std::string_view base, int count) const {
        for (int i = 1; i <= count; ++i)
            if (playing(std::string(base) + std::to_string(i))) return true;
        return false;
    }
    static double alpha(const Prop* p) { return p && p->getVisual() ? p->getVisual()->alpha : -1; }
    // A point relative to the centre of the content area.
    static Json at(double dx, double dy) {
        const auto& screen = engine::display::Display::current();
        return Json{{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
    }
};

}  // namespace house_testing
