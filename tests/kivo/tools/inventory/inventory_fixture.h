/*
 * Gives inventory tests a loaded core whose side effects end up as plain strings in one log.
 * Setting up points the global log pointer at the fixture's own log, loads the core, swaps in the
 * probes, then loads the room and starts listening for inventory events. The probes and the room
 * script write through that pointer, while events come in through the listener. Tearing down takes
 * these apart again before the log goes away with the fixture.
 */
#pragma once

// A core with the fixture room tests/fixtures/inventory/room loaded and probes in place of the
// captions, audio, verbs and flyers, so the inventory's effects can be read back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/flyers.h"
#include "kivo/services/audio.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"
#include "kivo/tools/messages.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace inventory_testing {

// Each kind has its own list, so order can be checked within a kind but not between, say, a sound
// and a hook.
struct Log {
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    std::vector<std::string> hooks;
    std::vector<std::string> events;
    std::vector<std::string> flyerCalls;
    // What the room's onItemUse answers for an item.
    std::map<std::string, bool> takes;
};

// The way to the running test's log for objects that the core owns or creates. It is null between
// tests, hence the check before each write.
inline Log* gLog = nullptr;

class MessagesProbe : public Messages {
  public:
    void show(const Json& text) override {
        // A text is logged as it is; other JSON is logged in its serialized form, so null becomes
        // "null".
        if (gLog) gLog->messages.push_back(text.is_string() ? text.get<std::string>() : text.dump());
    }
};

class AudioProbe : public Audio {
  public:
    void play(std::string_view name) override {
        if (gLog) gLog->sounds.emplace_back(name);
    }
};

class VerbsProbe : public Verbs {
  public:
    std::string get(std::string_view verb) const override {
        static const std::map<std::string, std::string, std::less<>> texts = {
            {"pickedUp", "You picked up %s %s."},
            {"pickedUpNoPrefix", "You picked up %s."},
            {"combine", "Combine %s with %s"},
            {"useOn", "Use %s on %s"},
            {"use", "Use %s"},
            {"lookAt", "Look at %s"}};
        auto it = texts.find(verb);
        // A verb missing from the table still yields a usable pattern: "open" becomes "open %s".
        return it == texts.end() ? std::string(verb) + " %s" : it->second;
    }
};

class FlyersProbe : public Flyers {
  public:
    Json getFlyerDefinition(std::string_view name) const override {
        return Json{{"path", "game/images/" + std::string(name) + ".png"}};
    }
    void unlockGroup(std::string_view group) override {
        if (gLog) gLog->flyerCalls.push_back("unlockGroup:" + std::string(group));
    }
    std::vector<std::string> getFlyersInGroup(std::string_view) const override {
        // The same two names answer for whatever group is asked, so a test can predict the
        // removals.
        return {"pieceA", "pieceB"};
    }
    void removeFlyer(std::string_view name, double fadeMs) override {
        if (gLog)
            gLog->flyerCalls.push_back("removeFlyer:" + std::string(name) + ":" +
                                       std::to_string(int(fadeMs)));
        // The real removal still runs after the note. The noted time is cut to whole milliseconds,
        // so a fade of 500 for pieceA reads "removeFlyer:pieceA:500".
        Flyers::removeFlyer(name, fadeMs);
    }
};

class RoomProbe : public RoomScript {
  public:
    bool onItemPickup(const std::string& item) override {
        note("onItemPickup:" + item);
        return false;
    }
    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        note("onItemUse:" + item + ":" + prop.getID());
        // An item not listed in takes is refused; counting first keeps the lookup from adding an
        // entry for it.
        return gLog && gLog->takes.count(item) && gLog->takes[item];
    }
    void onItemSelect(const std::string& item) override { note("onItemSelect:" + item); }
    void onPropRelease(Prop& prop, const Json&) override { note("onPropRelease:" + prop.getID()); }

  private:
    static void note(const std::string& hook) {
        if (gLog) gLog->hooks.push_back(hook);
    }
};

class InventoryFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog = &log;
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        kivo->messages = std::make_unique<MessagesProbe>();
        kivo->audio = std::make_unique<AudioProbe>();
        kivo->verbs = std::make_unique<VerbsProbe>();
        kivo->flyers = std::make_unique<FlyersProbe>();
        // Both settings are off before the stage loads; a test that counts saves turns autosave on
        // itself.
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        Pockle.Settings.set("autosaveEnabled", false, true);
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "room"}});
        kivo->theatre->setStageFolder("tests/fixtures/inventory/");
        stage = kivo->theatre->loadStage("room");
        ASSERT_NE(stage, nullptr);
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            // An event with an id is logged as "pickup:brassKey", one without as the bare phase.
            if (e.value("type", "") == "inventory")
                log.events.push_back(e.value("phase", "") +
                                     (e.contains("id") ? ":" + e.value("id", "") : ""));
            return false;
        });
    }

    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture does.
        engine::runtime().events().removeEventListener(_listener);
        // Setting up may have stopped at its first assertion with no core.
        if (kivo) {
            kivo->theatre = std::make_unique<Theatre>();
            kivo->flags->reset();
        }
        // Cleared last, so that probes called while the theatre is replaced can still write to the
        // log.
        gLog = nullptr;
    }

    // The content point at an offset from the centre, as props are placed.
    static Json at(double dx, double dy, std::string_view phase = {}) {
        const auto& screen = engine::display::Display::current();
        Json e = {{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
        if (!phase.empty()) e["phase"] = std::string(phase);
        return e;
    }

    // Looked up on each call, so it follows a test that puts another inventory in the core.
    Inventory& inventory() { return *kivo->inventory; }
    static std::string tr(std::string_view key) { return Pockle.Language.get(key); }

    testing_support::TempDirs dirs;
    Log log;
    Stage* stage = nullptr;
    engine::ListenerId _listener = 0;
};

}  // namespace inventory_testing
