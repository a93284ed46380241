#pragma once

// The house's rooms of the second city played through injected input on their real stage
// definitions, with the sounds they play recorded.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display.h"
#include "kivo/frontend/frontend.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace house_test {

using testing_support::stepFrames;

// The real audio, with every name played noted.
class RecordingAudio : public Audio {
  public:
    void play(std::string_view name) override {
        played.emplace_back(name);
        Audio::play(name);
    }
    std::optional<pockle::AudioPlayback> play(std::string_view name, const Json& options) override {
        played.emplace_back(name);
        return Audio::play(name, options);
    }
    std::vector<std::string> played;
};

class HouseRoom : public room_testing::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        auto audio = std::make_unique<RecordingAudio>();
        _sounds = audio.get();
        _realAudio = std::move(kivo->audio);
        kivo->audio = std::move(audio);
        // The rooms' locations are registered once the area is applied.
        kivo->locations->setArea(std::string("city2"));
        stepFrames(5);
    }
    void TearDown() override {
        if (kivo->inventory) kivo->inventory->deselectCurrentlySelectedItem();
        RoomFixture::TearDown();
        kivo->audio->stopAll();
        kivo->audio = std::move(_realAudio);
        kivo->frontend->hidePopup();
        kivo->locations->reset();
    }

    // Sounds played since the last call.
    std::vector<std::string> sounds() {
        auto out = std::move(_sounds->played);
        _sounds->played.clear();
        return out;
    }
    static bool has(const std::vector<std::string>& list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    static int count(const std::vector<std::string>& list, std::string_view name) {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    using RoomFixture::prop;
    // The n-th prop of that id (from 1), in definition order.
    static Prop* prop(std::string_view id, std::size_t n) {
        const auto props = stage().getProps(id);
        return n >= 1 && n <= props.size() ? props[n - 1] : nullptr;
    }
    static void give(std::string_view item) { kivo->inventory->pickupItem(item, true); }
    // The item used at a content offset from the centre (for stages that take it anywhere).
    static void useAt(std::string_view item, double dx, double dy) {
        kivo->inventory->refresh();
        ASSERT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        pointer(dx, dy, "justPressed");
        pointer(dx, dy, "justReleased");
        stepFrames(2);
    }
    static void pointer(double dx, double dy, std::string_view phase) {
        const auto& screen = engine::display::Display::current();
        kivo->theatre->input(Json{{"x", screen.contentCenterX() + dx},
                                  {"y", screen.contentCenterY() + dy},
                                  {"phase", std::string(phase)}});
    }
    // A drag from one offset to another, a few moves on the way.
    static void drag(double fromX, double fromY, double toX, double toY) {
        pointer(fromX, fromY, "justPressed");
        stepFrames(1);
        for (int step = 1; step <= 4; ++step) {
            pointer(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4, "pressed");
            stepFrames(1);
        }
        pointer(toX, toY, "justReleased");
        stepFrames(2);
    }
    // The definition's offset of the n-th prop of that id.
    static std::pair<double, double> offsetOf(std::string_view id, std::size_t n = 1) {
        const auto props = stage().getProps(id);
        const Json& visual = props.at(n - 1)->params()["visual"];
        return {visual.value("x", 0.0), visual.value("y", 0.0)};
    }
    static double propAlpha(std::string_view id, std::size_t n = 1) {
        const auto props = stage().getProps(id);
        return props.at(n - 1)->getVisual()->alpha;
    }

  private:
    RecordingAudio* _sounds = nullptr;
    std::unique_ptr<Audio> _realAudio;
};

}  // namespace house_test
