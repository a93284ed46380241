#pragma once

// A started core with recording receivers for what props ask of others (sounds, messages, points
// of interest, pick-ups), and stages built from folders of tests/fixtures/props.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/json.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/temp_dirs.h"

namespace props_testing {

struct Log {
    std::vector<std::string> sounds;
    std::vector<Json> messages;
    std::map<std::string, std::set<std::string>> pointsOfInterest;
    // id and whether the item's own sound was muted, in call order.
    std::vector<std::pair<std::string, bool>> pickups;
    std::set<std::string> pickedUp;
};

class AudioProbe : public Audio {
  public:
    explicit AudioProbe(Log& log) : _log(log) {}
    void play(std::string_view name) override { _log.sounds.emplace_back(name); }

  private:
    Log& _log;
};

class MessagesProbe : public Messages {
  public:
    explicit MessagesProbe(Log& log) : _log(log) {}
    void show(const Json& message) override { _log.messages.push_back(message); }

  private:
    Log& _log;
};

class InputProbe : public Input {
  public:
    explicit InputProbe(Log& log) : _log(log) {}
    void registerPointOfInterest(std::string_view section, const engine::display::DisplayObjectPtr&,
                                 std::string_view id) override {
        _log.pointsOfInterest[std::string(section)].insert(std::string(id));
    }
    void removePointOfInterest(std::string_view section, std::string_view id) override {
        _log.pointsOfInterest[std::string(section)].erase(std::string(id));
    }

  private:
    Log& _log;
};

class InventoryProbe : public Inventory {
  public:
    explicit InventoryProbe(Log& log) : _log(log) {}
    bool hasItemBeenPickedUp(std::string_view id) const override {
        return _log.pickedUp.count(std::string(id)) > 0;
    }
    void pickupItem(std::string_view id, bool, const Json&, bool noItemSound) override {
        _log.pickups.emplace_back(std::string(id), noItemSound);
        _log.pickedUp.insert(std::string(id));
    }

  private:
    Log& _log;
};

// A window of this many pixels for one test, the display's own size back afterwards.
struct WindowSize {
    explicit WindowSize(int width, int height)
        : savedWidth(engine::display::Display::current().area().pixelWidth),
          savedHeight(engine::display::Display::current().area().pixelHeight) {
        engine::display::Display::current().configure(width, height);
    }
    ~WindowSize() { engine::display::Display::current().configure(savedWidth, savedHeight); }
    int savedWidth;
    int savedHeight;
};

struct Window {
    const char* name;
    int width;
    int height;
};

inline void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

// One, two (1280 by 720 among them) and four times the content size.
inline const Window kWindows[] = {
    {"OneTimes", 480, 360}, {"Hd720", 1280, 720}, {"TwoTimes", 960, 720}, {"FourTimes", 1920, 1440}};

class PropsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // A core's "Saving game..." timer outlives the core; none may fire into a later test.
        Pockle.Timer.cancel();
        kivo->audio = std::make_unique<AudioProbe>(log);
        kivo->messages = std::make_unique<MessagesProbe>(log);
        kivo->input = std::make_unique<InputProbe>(log);
        kivo->inventory = std::make_unique<InventoryProbe>(log);
        kivo->theatre->clearTextureCache();
    }

    void TearDown() override {
        for (auto it = props.rbegin(); it != props.rend(); ++it) (*it)->destroy();
        props.clear();
        if (stage) stage->destroy();
        stage.reset();
        Pockle.Timer.cancel();
    }

    // A built stage of tests/fixtures/props/<name>.
    Stage& buildStage(const std::string& name = "unit") {
        stage = std::make_unique<Stage>("tests/fixtures/props/" + name);
        stage->build();
        return *stage;
    }

    // A prop of the unit stage made through Props from a definition.
    template <class Kind = Prop>
    Kind* make(const Json& definition) {
        if (!stage) buildStage();
        auto prop = Props::make(definition.value("id", std::string("prop")), stage.get(), definition);
        if (!prop) return nullptr;
        props.push_back(std::move(prop));
        return dynamic_cast<Kind*>(props.back().get());
    }

    testing_support::TempDirs dirs;
    Log log;
    std::unique_ptr<Stage> stage;
    std::vector<std::unique_ptr<Prop>> props;
};

}  // namespace props_testing
