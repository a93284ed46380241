/*
 * Plays frames of an image sheet as named sequences. The constructor turns the data into lists of
 * sheet frames; play() adds an enterFrame listener that calls update(), which converts elapsed
 * time into advance() calls. Each advance() raises _step, derives _position from it, and has
 * show() put the matching sheet region into the fill. Without a usable sequence _sequences is
 * empty; advance() relies on update() having checked for that.
 */
#include "engine/display/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"

namespace engine::display {

Sprite::Sprite(std::shared_ptr<ImageSheet> sheet, const Json& sequenceData)
    : Rect(0, 0), _sheet(std::move(sheet)) {
    int total = _sheet ? _sheet->numFrames() : 0;
    std::vector<Json> records;
    if (sequenceData.is_array())
        records.assign(sequenceData.begin(), sequenceData.end());
    else if (sequenceData.is_object())
        records.push_back(sequenceData);
    for (const auto& r : records) {
        if (!r.is_object()) continue;
        Sequence s;
        s.name = r.contains("name") && r["name"].is_string() ? r["name"].get<std::string>() : "default";
        if (r.contains("frames") && r["frames"].is_array()) {
            // Frame numbers outside 1 to total are dropped, not clamped.
            for (const auto& f : r["frames"])
                if (f.is_number_integer() && f.get<int>() >= 1 && f.get<int>() <= total)
                    s.frames.push_back(f.get<int>());
        } else {
            int start = r.contains("start") && r["start"].is_number() ? r["start"].get<int>() : 1;
            // Without a count the sequence runs to the sheet's last frame: with total = 10 and
            // start = 3 it is 8 frames, 3 to 10.
            int count =
                r.contains("count") && r["count"].is_number() ? r["count"].get<int>() : total - start + 1;
            for (int i = 0; i < count; ++i)
                if (start + i >= 1 && start + i <= total) s.frames.push_back(start + i);
        }
        // Every stored sequence has at least one frame; the divisions here and in advance() depend
        // on it.
        if (s.frames.empty()) continue;
        // The time covers the whole sequence: 800 ms over 8 frames is 100 ms each. A missing or
        // non-positive time keeps the default frameTime.
        if (r.contains("time") && r["time"].is_number() && r["time"].get<double>() > 0)
            s.frameTime = r["time"].get<double>() / static_cast<double>(s.frames.size());
        if (r.contains("loopCount") && r["loopCount"].is_number())
            s.loopCount = std::max(0, r["loopCount"].get<int>());
        s.bounce = r.contains("loopDirection") && r["loopDirection"] == "bounce";
        _sequences.push_back(std::move(s));
    }
    if (_sequences.empty() && total > 0) {
        Sequence s;
        s.name = "default";
        for (int i = 1; i <= total; ++i) s.frames.push_back(i);
        _sequences.push_back(std::move(s));
    }
    // This must come before show(), which copies the current fill and changes only its u/v region.
    if (_sheet) setFill(Paint::image(_sheet->texture()));
    show();
}

Sprite::~Sprite() {
    stopListening();
}

int Sprite::numFrames() const {
    return _sequences.empty() ? 0 : static_cast<int>(_sequences[_current].frames.size());
}

const std::string& Sprite::sequence() const {
    static const std::string none;
    return _sequences.empty() ? none : _sequences[_current].name;
}

void Sprite::show() {
    if (_sequences.empty() || !_sheet) return;
    int sheetFrame = _sequences[_current].frames[static_cast<std::size_t>(_position)];
    const ImageSheet::Frame* f = _sheet->frame(sheetFrame);
    if (!f) return;
    Paint p = fill();
    _sheet->frameUv(sheetFrame, p.u0, p.v0, p.u1, p.v1);
    setFill(p);
    // Frames of one sheet may differ in size, and the sprite takes the size of the frame it shows.
    if (width() != f->width || height() != f->height) setSize(f->width, f->height);
}

void Sprite::dispatch(const char* phase) {
    _events.dispatchEvent(
        Json{{"name", "sprite"}, {"phase", phase}, {"sequence", sequence()}, {"frame", frame()}});
}

void Sprite::stopListening() {
    if (_frameListener) runtime().events().removeEventListener(_frameListener);
    _frameListener = 0;
}

void Sprite::play() {
    if (_playing || _sequences.empty()) return;
    _playing = true;
    // Timing starts from now, so time spent paused is not played back as a burst of steps.
    _lastMs = runtime().timeMs();
    _accumMs = 0;
    if (!_frameListener) {
        // The listener holds a weak pointer, so it does not keep the sprite alive. The sprite must
        // already be owned by a shared_ptr here, or the pointer is empty and no update arrives.
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        _frameListener = runtime().events().addEventListener("enterFrame", [weak](const Json&) {
            if (auto self = weak.lock()) static_cast<Sprite*>(self.get())->update(runtime().timeMs());
            return false;
        });
    }
    dispatch("began");
}

void Sprite::pause() {
    _playing = false;
    stopListening();
}

bool Sprite::setSequence(std::string_view name) {
    for (std::size_t i = 0; i < _sequences.size(); ++i)
        if (_sequences[i].name == name) {
            // Playback stops even if the name is that of the current sequence; play() has to be
            // called again.
            pause();
            _current = i;
            _step = 0;
            _position = 0;
            show();
            return true;
        }
    return false;
}

void Sprite::setFrame(int frame) {
    if (_sequences.empty()) return;
    // Turns a 1-based frame into a 0-based position: of 8 frames, 0 gives position 0 and 99 gives
    // position 7.
    _position = std::clamp(frame, 1, numFrames()) - 1;
    // The step count restarts from this position, so loops already played are forgotten and a
    // bounce moves forward from here.
    _step = _position;
    _accumMs = 0;
    show();
}

void Sprite::update(double nowMs) {
    if (!_playing || _sequences.empty()) return;
    _accumMs += (nowMs - _lastMs) * timeScale;
    _lastMs = nowMs;
    const Sequence& s = _sequences[_current];
    const double ft = s.frameTime;
    // After a long stall an endless sequence skips whole cycles instead of stepping through each.
    const long n = static_cast<long>(s.frames.size());
    const double cycleMs = ft * static_cast<double>(s.bounce && n > 1 ? 2 * n - 2 : n);
    // With 10 frames of 100 ms, 5250 ms becomes 1000 + 250 = 1250, so 12 steps run instead of 52
    // and end on the same frame. The full cycle left in still produces a "loop" event.
    if (s.loopCount == 0 && _accumMs > 2 * cycleMs) _accumMs = cycleMs + std::fmod(_accumMs, cycleMs);
    // _playing is tested on each pass because advance() may end the sequence, or a listener may
    // pause it.
    while (_playing && _accumMs >= ft - 1e-9) {
        _accumMs -= ft;
        advance();
    }
}

void Sprite::advance() {
    const Sequence& s = _sequences[_current];
    long n = static_cast<long>(s.frames.size());
    // A bounce does not repeat its end frames: 4 frames take 6 steps, at positions 0, 1, 2, 3, 2,
    // 1.
    long period = s.bounce && n > 1 ? 2 * n - 2 : n;
    long before = _step / period;
    ++_step;
    long loop = _step / period;
    if (s.loopCount > 0 && loop >= s.loopCount) {
        // A finished bounce rests on its first frame, a forward sequence on its last.
        _position = s.bounce && n > 1 ? 0 : static_cast<int>(n - 1);
        show();
        // Pausing comes before the event, so an "ended" listener already sees isPlaying() as
        // false.
        pause();
        dispatch("ended");
        return;
    }
    long p = _step % period;
    // On the way back the position counts down: with 4 frames, p = 4 gives 6 - 4 = 2.
    _position = static_cast<int>(p < n ? p : period - p);
    show();
    dispatch(loop != before ? "loop" : "next");
}

void Sprite::collectPropertyNames(std::vector<std::string>& out) const {
    Rect::collectPropertyNames(out);
    for (const char* n : {"frame", "numFrames", "isPlaying", "sequence", "timeScale"}) out.emplace_back(n);
}

Json Sprite::getProperty(std::string_view name) const {
    if (name == "frame") return frame();
    if (name == "numFrames") return numFrames();
    if (name == "isPlaying") return _playing;
    if (name == "sequence") return sequence();
    if (name == "timeScale") return timeScale;
    return Rect::getProperty(name);
}

bool Sprite::setProperty(std::string_view name, const Json& value) {
    if (name == "timeScale" && value.is_number()) {
        // A value of 0 becomes 0.05, so a property write cannot stop or reverse the animation.
        timeScale = std::clamp(value.get<double>(), 0.05, 20.0);
        return true;
    }
    if (name == "frame" && value.is_number()) {
        setFrame(value.get<int>());
        return true;
    }
    return Rect::setProperty(name, value);
}

}  // namespace engine::display
