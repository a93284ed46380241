#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/group.h"
#include "engine/json.h"

namespace pockle {
class VideoPlayer;
}

// The display object of a video prop: a group that holds the picture and passes the player
// operations on. Here the player is always the Theora decoder ("theora"); the native kind has no
// platform video object on this system.
class VideoGroup : public engine::display::Group {
  public:
    using Listener = std::function<void(const Json& event)>;

    // definition: the filled-in visual definition; filePath: the resolved file with its mode suffix.
    VideoGroup(const Json& definition, std::string filePath);
    ~VideoGroup() override;

    void load();
    void play();
    void pause();
    void resume();
    void stop();
    const std::string& getPlugin() const { return plugin; }
    void setListener(Listener listener) { _listener = std::move(listener); }
    // Called first when playback ends, before the listener (the video prop's own reaction).
    void setEndedHandler(std::function<void()> handler) { _endedHandler = std::move(handler); }

    // The file load reads (after the "@2x" and extension rules), empty before load.
    const std::string& loadedPath() const { return _loadedPath; }
    const std::string& filePath() const { return _filePath; }
    pockle::VideoPlayer* player() const { return video.get(); }

    std::string plugin = "theora";
    std::unique_ptr<pockle::VideoPlayer> video;
    bool loaded = false;

  private:
    Json _definition;
    std::string _filePath;
    std::string _loadedPath;
    Listener _listener;
    std::function<void()> _endedHandler;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
