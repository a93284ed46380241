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
                if (event.value("phase", "") != "ended" || _leaving) return;
                _finished = true;
                if (kivo->cinematic) kivo->cinematic->stop(nullptr, true);
                toCredits();
                if (kivo->audio) kivo->audio->stop(kSound);
            });
            _video->play();
        } else {
            // Nothing to watch: the credits come all the same, once the build is over.
            _finished = true;
        }
        rooms::play(kSound);
        stage->performWithDelay(1, [](const Json&) {
            if (kivo->frontend) kivo->frontend->close();
        });
        if (kivo->cinematic) kivo->cinematic->start(nullptr, true);
        onUpdate(1);
    }

    void onUpdate(double) override {
        // A video that ends (or fails) while the change into this room still runs has its change
        // to the credits ignored: it is asked again until the theatre takes it.
        if (_finished && !_creditsAsked && !_leaving) toCredits();
        if (kivo->hud) kivo->hud->hide();
        Pockle.Cursor.hide();
        Pockle.Cursor.disable();
    }

    bool onGoToPreviousStage() override {
        // The stop reports the video's end: going back is not the end of the film.
        _leaving = true;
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
    void toCredits() { _creditsAsked = kivo->theatre->changeStage("credits").has_value(); }

    std::shared_ptr<VideoGroup> _video;
    bool _finished = false;
    bool _creditsAsked = false;
    bool _leaving = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(EndCutscene, "game.stages.world.island.underground.endCutscene.stage")
