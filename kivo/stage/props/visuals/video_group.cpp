#include "kivo/stage/props/visuals/video_group.h"

#include "kivo/core/config.h"
#include "kivo/libs/video/video_player.h"

namespace {

std::string withExtension(const std::string& path, std::string_view extension) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    const std::string stem =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
    return stem + "." + std::string(extension);
}

std::string withSuffix(const std::string& path, std::string_view suffix) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + std::string(suffix);
    return path.substr(0, dot) + std::string(suffix) + path.substr(dot);
}

}  // namespace

VideoGroup::VideoGroup(const Json& definition, std::string filePath)
    : video(std::make_unique<pockle::VideoPlayer>()),
      _definition(definition),
      _filePath(std::move(filePath)) {}

VideoGroup::~VideoGroup() = default;

void VideoGroup::load() {
    if (!video) return;
    // This system plays the decoder's files, which come in their "@2x" variant when one exists.
    std::string path = _filePath;
    const std::string variant = withSuffix(path, "@2x");
    if (resourceExists(variant)) path = variant;
    const std::string sound = path;
    path = withExtension(path, "ogv");
    _loadedPath = path;
    std::optional<double> duration;
    if (_definition.contains("duration") && _definition["duration"].is_number())
        duration = _definition["duration"].get<double>();
    std::weak_ptr<int> alive = _alive;
    // A second load replaces the picture of the first instead of stacking another on it.
    while (numChildren() > 0) child(0)->removeSelf();
    // The group already stands at the definition's x and y; the picture sits on its origin so
    // the offset is not counted twice.
    const DataReader read(_definition, _filePath);
    video->scaffold(0, 0, read.number("width"), read.number("height"), path, duration, [this, alive](bool) {
        if (alive.expired()) return;
        if (_endedHandler) _endedHandler();
        if (_listener) _listener(Json{{"phase", "ended"}});
    });
    video->render(*this);
    std::string plainSound = sound;
    if (auto at = plainSound.find("@2x"); at != std::string::npos) plainSound.erase(at, 3);
    // Later tracks replace earlier ones: wav wins over opus over mp3.
    for (const char* extension : {"mp3", "opus", "wav"}) {
        const std::string track = withExtension(plainSound, extension);
        if (resourceExists(track)) video->audioMixin(track, 0);
    }
    loaded = true;
    if (read.flag("autoPlay")) play();
}

void VideoGroup::play() {
    if (video) video->play();
}

void VideoGroup::pause() {
    if (video) video->pause();
}

void VideoGroup::resume() {
    if (video) video->resume();
}

void VideoGroup::stop() {
    if (video) video->stop();
}
