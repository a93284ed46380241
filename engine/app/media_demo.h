#pragma once

#include <memory>

#include "engine/audio/sound.h"

namespace engine::display {
class Group;
class Text;
}  // namespace engine::display
namespace engine::video {
class VideoDisplay;
}
namespace engine::particles {
class EmitterDisplay;
}

namespace engine::app {

// What the media demo put up, for whoever wants to drive or check it.
struct MediaDemo {
    std::shared_ptr<video::VideoDisplay> video;
    std::shared_ptr<particles::EmitterDisplay> emitter;
    std::shared_ptr<display::Text> caption;
    audio::SoundHandle tone;
    int toneChannel = 0;  // 0 when the tone could not play
};

// Builds the media demo into parent: a caption, a looping video clip (with its sound track),
// a particle fountain, and a short generated tone played once. Files are the demo's own, under
// engine/app/demo/; a missing one prints its line and the rest still runs.
MediaDemo buildMediaDemo(display::Group& parent);

}  // namespace engine::app
