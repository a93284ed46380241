#include "kivo/stage/stage.h"

#include <string>

#include "engine/log.h"
#include "kivo/core/core.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The test sound room: its soundtrack and two looping sounds play while it is current; the switch
// silences the loops through their group's disable flag, the speaker says a subtitled line, and
// "What plays" prints every busy channel with its sound.
class TestSound : public RoomScript {
  public:
    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "switch") {
            stage->setFlag("quiet", !stage->isFlag("quiet", true));
        } else if (prop.getID() == "speaker") {
            kivo->audio->play("test-hello");
        } else if (prop.getID() == "status") {
            std::string line = "Sound room plays:";
            const auto& channels = Pockle.Audio.activeChannels();
            for (std::size_t c = 1; c < channels.size(); ++c)
                if (channels[c]) line += " " + *channels[c] + "@" + std::to_string(c);
            engine::print(line);
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestSound, "game.stages.test.sound.stage")
