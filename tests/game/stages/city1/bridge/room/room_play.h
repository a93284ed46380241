#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/audio/audio_engine.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/play_script.h"
#include "kivo/frontend/frontend.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/kivo/core/play_rooms.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

// The first room's stages on their real definitions, played in this process by play-script lines
// (named targets, injected input), a frame a step.
namespace room_play {

class RoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        // Sounds play for their length on the stepped clock, so voices end on time.
        engine::audio::instance().openSilent();
        play_rooms::open("game/stages/", "city1-bridge-room");
    }
    void TearDown() override {
        engine::input().injectMouse(0, 0, {});
        kivo->frontend->hidePopup();
        kivo->messages->reset();
        kivo->messages->hide();
        kivo->inventory->reset();
        for (const char* voice : {"will-locations-will_explainsAllTheBlood", "generic-tvStatic"})
            kivo->audio->stop(voice);
        play_rooms::close();
    }

    // Stage flags as the rooms key them.
    static void setFlag(std::string_view stage, std::string_view name, const Json& value) {
        kivo->flags->set("game-stages-" + std::string(stage) + "-" + std::string(name), value);
    }
    static Json flag(std::string_view stage, std::string_view name) {
        return kivo->flags->get("game-stages-" + std::string(stage) + "-" + std::string(name));
    }
    static void enter(std::string_view stage) {
        ASSERT_TRUE(kivo->theatre->changeStage(stage)) << stage;
        testing_support::stepFrames(2);
    }
    static Stage& here() { return *kivo->theatre->getCurrentStage(); }
    static std::string stageName() {
        Stage* s = kivo->theatre->getCurrentStage();
        return s ? s->getName() : "<none>";
    }
    // The n-th prop of that id (from 1), in definition order.
    static Prop& prop(std::string_view id, std::size_t n = 1) {
        const auto props = here().getProps(id);
        EXPECT_GE(props.size(), n) << id;
        return *props.at(n - 1);
    }
    // The caption on screen, without its bars; empty when none.
    static std::string caption() {
        const auto& text = kivo->messages->caption();
        return kivo->messages->currentlyHasMessage() && text ? text->text() : std::string();
    }

    // Plays the lines to their end; false (the failing line printed) when one failed.
    static bool play(std::string_view lines, int frames = 1200) {
        PlayScript script(lines);
        for (int n = 0; n < frames && !script.finished() && !script.failed(); ++n) {
            script.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
        return script.finished() && !script.failed();
    }

    testing_support::TempDirs dirs;
    testing_support::GlContext gl;
};

// Resources that are the tests' own with one file replaced: every folder on the way to it is a
// folder of links to the real entries, so the rest of the game stays as it is.
inline engine::files::Path overlayResources(const engine::files::Path& root, const std::string& file,
                                            const std::string& content) {
    namespace fs = std::filesystem;
    const fs::path from = testing_support::testResources();
    const fs::path to = root / "resources";
    fs::path real = from, made = to;
    fs::create_directories(made);
    for (const auto& part : fs::path(file)) {
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != part)
                fs::create_symlink(fs::canonical(entry.path()), made / entry.path().filename());
        real /= part;
        made /= part;
        if (fs::is_directory(real)) fs::create_directory(made);
    }
    std::ofstream(made) << content;
    return to;
}

// The same with one stage definition changed: the folder below game/stages/ and the change.
inline engine::files::Path overlayDefinition(const engine::files::Path& root, const std::string& folder,
                                             const std::function<void(Json&)>& change) {
    const std::string file = "game/stages/" + folder + "/stage.cfg";
    std::ifstream in(testing_support::testResources() / file);
    std::stringstream text;
    text << in.rdbuf();
    Json definition = Json::parse(text.str());
    change(definition);
    return overlayResources(root, file, definition.dump());
}

}  // namespace room_play
