#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/video_group.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace {

const char* const kSound = "ending_subtitles";

// The ending: the video and its spoken subtitles, then the credits.
class EndCutscene : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-underground"));
        Prop* prop = stage->getProp("video");
        _video = prop ? std::dynamic_pointer_cast<VideoGroup>(prop->getVisual()) : nullptr;
        if (_video) {
            _video->load();
            _video->setListener([this](const Json& event) {
                if (event.value("phase", "") != "ended") return;
                _finished = true;
                if (kivo->cinematic) kivo->cinematic->stop(nullptr, true);
                kivo->theatre->changeStage("credits");
                if (kivo->audio) kivo->audio->stop(kSound);
            });
            _video->play();
        }
        rooms::play(kSound);
        stage->performWithDelay(1, [](const Json&) {
            if (kivo->frontend) kivo->frontend->close();
        });
        if (kivo->cinematic) kivo->cinematic->start(nullptr, true);
        onUpdate(1);
    }

    void onUpdate(double) override {
        if (kivo->hud) kivo->hud->hide();
        Pockle.Cursor.hide();
        Pockle.Cursor.disable();
    }

    bool onGoToPreviousStage() override {
        if (_video) _video->stop();
        return false;
    }

    bool onItemUse(const std::string&, Prop&, const Json&) override { return false; }

    void onDestroy() override {
        if (_video) {
            _video->setListener(nullptr);
            _video->stop();
        }
        if (kivo->audio) kivo->audio->stop(kSound);
    }

  private:
    std::shared_ptr<VideoGroup> _video;
    bool _finished = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(EndCutscene, "game.stages.world.island.underground.endCutscene.stage")
