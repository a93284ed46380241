#pragma once

#include <memory>

#include "kivo/libs/video/video_player.h"

namespace pockle {

// Pockle.Video: makes video players.
class VideoLibrary {
  public:
    static VideoLibrary& instance();

    // `new`: a fresh player, not playing.
    std::shared_ptr<VideoPlayer> create() const { return std::make_shared<VideoPlayer>(); }
};

}  // namespace pockle
