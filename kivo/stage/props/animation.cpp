/*
 * Plays a prop like a flip book: the current sequence is a list of entries, and each entry picks a
 * numbered image file that becomes the visual's fill. stepKind works out from the prop's frame
 * count when a step is due and hands the next number to setFrame, which also serves setSequence
 * and postBuildKind. Frame numbers count from 1, while the lists are indexed from 0. The listener
 * is called synchronously from within setFrame.
 */
#include "kivo/stage/props/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/visuals/factories.h"

Animation::Animation(std::string_view id, Stage* stage, const Json& definition,
                     std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    // The fields have run their initialisers by now, so what the factory writes into them is kept.
    build();
}

Prop::DisplayObjectPtr Animation::_initVisual(Json& v) {
    return prop_visuals::newAnimation(v, *this);
}

// The pointer leads into sequences, so it holds only until that record changes. Null stands for a
// missing or non-list sequence, which setFrame treats as length 0.
const Json* Animation::currentList() const {
    auto it = sequences.find(_sequence);
    return it != sequences.end() && it->is_array() ? &*it : nullptr;
}

Json Animation::getSequence(std::string_view name) const {
    auto it = sequences.find(name);
    return it == sequences.end() ? Json() : *it;
}

int Animation::countFrames(std::string_view name) const {
    auto it = sequences.find(name.empty() ? std::string_view("all") : name);
    return it != sequences.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

std::optional<double> Animation::getFrameTime() const {
    if (_frameTime) return _frameTime;
    const Json& v = getVisualDefinition();
    if (v.contains("time") && v["time"].is_number()) return v["time"].get<double>();
    return std::nullopt;
}

void Animation::notify(std::string_view phase, int frame) {
    if (!_listener) return;
    _listener(Json{{"phase", phase}, {"sequence", _sequence}, {"prop", getID()}, {"frame", frame}}, *this);
}

void Animation::setSequence(std::string_view name, bool quiet) {
    if (sequences.find(name) == sequences.end()) return;
    _sequence = std::string(name);
    setFrame(1, quiet);
}

// A number out of range wraps the stored frame and paints nothing. With 4 entries, 5 stores 1 and
// 0 stores 4; the notice carries the number asked for, and quiet does not silence "ended".
void Animation::setFrame(int n, bool quiet) {
    if (!_visual) return;
    const Json* list = currentList();
    const int length = list ? static_cast<int>(list->size()) : 0;
    _frame = n;
    if (!quiet) notify("frameChange", n);
    if (n > length || n < 1) {
        _frame = n > length ? 1 : std::max(length, 1);
        // Sent after the stored frame has wrapped, so a listener that starts another sequence here
        // is not overwritten.
        notify("ended", n);
        return;
    }
    // A hidden animation keeps counting and notifying but plays no sound and loads no image.
    if (!isVisible()) return;
    const Json& entry = (*list)[static_cast<std::size_t>(n - 1)];
    int index = 0;
    if (entry.is_object()) {
        if (entry.contains("sound") && entry["sound"].is_string() && ::kivo && ::kivo->audio)
            ::kivo->audio->play(entry["sound"].get<std::string>());
        index = read(entry, "visual.sequences").integer("index");
    } else if (entry.is_number()) {
        // Converting a double outside the range of int is undefined, hence the clamp first.
        index = static_cast<int>(std::clamp(entry.get<double>(), -1e9, 1e9));
    }
    // Entry 3 with offset 10, folder "walk" and extension "png" gives walk/13.png under the stage
    // folder.
    index += frameOffset;
    std::string path = prop_visuals::stageFolder(*this);
    if (!frameFolder.empty()) path += (path.empty() ? "" : "/") + frameFolder;
    path += (path.empty() ? "" : "/") + std::to_string(index) + "." + frameExtension;
    std::replace(path.begin(), path.end(), '\\', '/');
    auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(_visual);
    if (!shape) return;
    auto image = engine::display::Image::fromFile(path);
    if (!image->isStandIn()) shape->setFill(image->fill());
    if (!Pockle.Settings.get("graphicsUseSnapshots").is_boolean() ||
        !Pockle.Settings.get("graphicsUseSnapshots").get<bool>())
        applyModeFilterTo(_visual, true);
    if (::kivo) ::kivo->applyShader(_visual, getVisualDefinition().value("shader", Json()));
}

void Animation::stepKind() {
    const auto base = getFrameTime();
    if (!base || *base <= 0) return;
    double frameTime = *base;
    if (const Json* list = currentList(); list && _frame >= 1 && _frame <= static_cast<int>(list->size())) {
        const Json& entry = (*list)[static_cast<std::size_t>(_frame - 1)];
        if (entry.is_object() && entry.contains("speed") && entry["speed"].is_number())
            frameTime *= entry["speed"].get<double>();
    }
    if (frameTime <= 0) return;
    const double counter = static_cast<double>(getFrameCount());
    const double ratio = counter / frameTime;
    // Steps fall on whole multiples of the frame time: 6 with speed 0.5 gives 3, so counts 3, 6
    // and 9 step. The tolerance absorbs rounding in the division.
    if (std::fabs(ratio - std::round(ratio)) > 1e-9) return;
    if (_paused || _stopped) return;
    setFrame(_frame + _direction);
}

void Animation::postBuildKind() {
    setFrame(_frame < 1 ? 1 : _frame, true);
}
