/*
 * Turns play requests into numbered plays on a backend's channels and reports how each started
 * play ended. play() files a record under a fresh id in _plays and _current, for the main thread,
 * and in _live, for the backend's finished callback, which may come from another thread. That
 * callback reads _live under its mutex and posts deliver() to the runtime, which removes the
 * record and calls the listener. The backend is SDL2_mixer or a simulated one stepped by
 * enterFrame, and many calls open one on first need.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine::audio {

Json Completion::toEvent() const {
    return Json{{"name", "audio"},
                {"phase", completed ? "completed" : "stopped"},
                {"completed", completed},
                {"channel", channel},
                {"source", source}};
}

AudioEngine::AudioEngine() {
    runtime();  // constructed first, so it outlives us and our last completions can be posted
}

AudioEngine::~AudioEngine() {
    close();
    // close() has just posted completions for whatever was playing. Dropping the token makes them
    // do nothing when they run, as this object is gone by then.
    _alive.reset();
}

bool AudioEngine::open(int channels) {
    close();
    channels = std::max(1, channels);
    std::string error;
    auto backend = openMixerBackend(channels, error);
    if (!backend) {
        print("Audio error: no audio device (" + error + "); sound is off");
        // A backend is attached even without a device, so false tells the caller that nothing will
        // be heard, not that later calls fail.
        attach(makeSimulatedBackend(channels), channels);
        return false;
    }
    attach(std::move(backend), channels);
    return true;
}

void AudioEngine::openSilent(int channels) {
    close();
    channels = std::max(1, channels);
    attach(makeSimulatedBackend(channels), channels);
}

void AudioEngine::attach(std::unique_ptr<AudioBackend> backend, int channels) {
    _backend = std::move(backend);
    _channels = channels;
    _reserved = 0;
    // Entry 0 stays unused so that channel numbers index directly: 32 channels give 33 entries.
    // Channel volumes restart at 1, while _master survives a reopening and is handed to the new
    // backend below.
    _volumes.assign(channels + 1, 1.0f);
    _current.assign(channels + 1, 0);
    {
        std::lock_guard lock(_liveMutex);
        _live.assign(channels + 1, Live{});
    }
    _backend->setFinishedCallback([this](int channel) { onBackendFinished(channel); });
    _backend->setMasterVolume(_master);
    // This is what moves the simulated backend's clock; the mixer backend ignores the call.
    _frameListener = runtime().events().addEventListener("enterFrame", [this](const Json&) {
        if (_backend) _backend->update(runtime().timeMs());
        return false;
    });
}

void AudioEngine::close() {
    if (!_backend) return;
    // Must come while the backend still exists: halting calls back on this thread, and that posts
    // the "stopped" completions. The records in _plays are left in place for those completions to
    // find.
    stop(0);
    runtime().events().removeEventListener(_frameListener);
    _frameListener = 0;
    _backend.reset();
    // With no channels validChannel() refuses every number, so deliver() and soundOn() touch no
    // per-channel entry while the engine is closed.
    _channels = 0;
}

void AudioEngine::ensureOpen() {
    if (_backend) return;
    if (_silentByDefault)
        openSilent(kDefaultChannels);
    else
        open(kDefaultChannels);
}

bool AudioEngine::hasDevice() const {
    return _backend && std::string_view(_backend->name()) == "mixer";
}

int AudioEngine::totalChannels() {
    ensureOpen();
    return _channels;
}

int AudioEngine::reserveChannels(int count) {
    ensureOpen();
    // Reserving all channels is allowed and leaves automatic choice nothing to pick, so a play
    // with channel 0 then answers an empty result.
    _reserved = std::clamp(count, 0, _channels);
    return _reserved;
}

SoundHandle AudioEngine::load(const files::Path& path, bool stream, Report report) {
    ensureOpen();
    files::Path full = path;
    if (path.is_relative()) {
        auto joined = files::safeJoin(files::directory(files::Base::Resource), path.string());
        if (!joined) return nullptr;
        full = *joined;
    }
    std::string error;
    SoundHandle sound;
    // Checked before the backend is asked, so a missing file gives the same message with or
    // without a device.
    if (!files::exists(full) || files::isDirectory(full))
        error = "no such file";
    else
        sound = _backend->load(full, stream, error);
    if (!sound && report == Report::Print)
        print("File error: cannot load sound " + full.string() + ": " + error);
    return sound;
}

SoundHandle AudioEngine::loadSound(const files::Path& path, Report report) {
    return load(path, false, report);
}
SoundHandle AudioEngine::loadStream(const files::Path& path, Report report) {
    return load(path, true, report);
}

SoundHandle AudioEngine::loadPcm(const std::vector<std::int16_t>& samples, int rate, int channels,
                                 std::string_view label) {
    ensureOpen();
    std::string error;
    SoundHandle sound = _backend->loadPcm(samples, rate, channels, label, error);
    if (!sound) print("File error: cannot load sound " + std::string(label) + ": " + error);
    return sound;
}

void AudioEngine::dispose(const SoundHandle& sound) {
    if (!sound || !_backend) return;
    // The count test comes first because operator[] on the map would insert an empty record for an
    // unknown id.
    for (int c = 1; c <= _channels; ++c)
        if (_current[c] && _plays.count(_current[c]) && _plays[_current[c]].sound == sound) stopOne(c, 0);
    // Released only after the channels have stopped, so that none is still reading the samples.
    sound->adoptChunk(nullptr);
}

PlayResult AudioEngine::play(const SoundHandle& sound, PlayOptions options) {
    ensureOpen();
    if (!sound) return {};
    // Sounds made by the simulated backend have no chunk to begin with, so a missing one counts
    // only when a device is open.
    if (!sound->chunk() && hasDevice()) return {};  // disposed
    int channel = options.channel;
    if (channel == 0) channel = findFreeChannel(0);
    if (!validChannel(channel)) return {};
    // Has to come before _live is overwritten below: the callback for the old play takes its id
    // and its stopping flag from there.
    if (_backend->isActive(channel)) stopOne(channel, 0);

    const std::uint64_t id = _nextPlayId++;
    {
        // Recorded before the backend starts, since a very short sound could finish on the mixer's
        // thread before play() returns, and the callback needs this id.
        std::lock_guard lock(_liveMutex);
        _live[channel] = Live{id, false};
    }
    _current[channel] = id;
    _plays[id] = Play{channel, sound, std::move(options.onComplete)};
    _backend->setVolume(channel, _volumes[channel]);
    // A refused play takes back all its records, so its listener is dropped without being called.
    if (!_backend->play(channel, *sound, options.loops, options.fadeInMs)) {
        _plays.erase(id);
        _current[channel] = 0;
        std::lock_guard lock(_liveMutex);
        _live[channel] = Live{};
        return {};
    }
    return {channel, id};
}

void AudioEngine::stopOne(int channel, int fadeMs) {
    if (!_backend->isActive(channel)) return;
    {
        std::lock_guard lock(_liveMutex);
        // Set before the backend is told, because the callback reads it to tell "stopped" from
        // "completed". A sound that reaches its own end during a fade therefore also counts as
        // stopped.
        _live[channel].stopping = true;
    }
    // Not under the lock: halting calls the finished callback on this thread.
    if (fadeMs > 0)
        _backend->fadeOut(channel, fadeMs);
    else
        _backend->halt(channel);
}

void AudioEngine::stop(int channel) {
    if (!_backend) return;
    if (channel == 0) {
        for (int c = 1; c <= _channels; ++c) stopOne(c, 0);
    } else if (validChannel(channel)) {
        stopOne(channel, 0);
    }
}

void AudioEngine::fadeOut(int channel, int ms) {
    if (!_backend) return;
    if (channel == 0) {
        for (int c = 1; c <= _channels; ++c) stopOne(c, ms);
    } else if (validChannel(channel)) {
        stopOne(channel, ms);
    }
}

void AudioEngine::pause(int channel) {
    if (!_backend) return;
    for (int c = 1; c <= _channels; ++c)
        if ((channel == 0 || c == channel) && _backend->isActive(c)) _backend->pause(c);
}

void AudioEngine::resume(int channel) {
    if (!_backend) return;
    for (int c = 1; c <= _channels; ++c)
        if ((channel == 0 || c == channel) && _backend->isPaused(c)) _backend->resume(c);
}

bool AudioEngine::isChannelActive(int channel) {
    ensureOpen();
    return validChannel(channel) && _backend->isActive(channel);
}

bool AudioEngine::isChannelPaused(int channel) {
    ensureOpen();
    return validChannel(channel) && _backend->isPaused(channel);
}

bool AudioEngine::isChannelPlaying(int channel) {
    return isChannelActive(channel) && !isChannelPaused(channel);
}

int AudioEngine::findFreeChannel(int startChannel) {
    ensureOpen();
    // An explicit start ignores the reservation. With 4 channels reserved, 0 starts the search at
    // channel 5, while 2 starts it at channel 2.
    int from = startChannel > 0 ? startChannel : _reserved + 1;
    for (int c = from; c <= _channels; ++c)
        if (!_backend->isActive(c)) return c;
    return 0;
}

int AudioEngine::channelOf(const SoundHandle& sound) {
    ensureOpen();
    if (!sound) return 0;
    for (int c = 1; c <= _channels; ++c) {
        auto it = _plays.find(_current[c]);
        // The record stays until deliver() runs on a later frame, so the backend is asked whether
        // the sound is really still on the channel.
        if (it != _plays.end() && it->second.sound == sound && _backend->isActive(c)) return c;
    }
    return 0;
}

int AudioEngine::channelOfSource(std::uint64_t source) const {
    auto it = _plays.find(source);
    if (it == _plays.end() || !_backend) return 0;
    int channel = it->second.channel;
    // A stopped play keeps its record until its completion is delivered, and by then the channel
    // may belong to a newer play; comparing ids tells the two apart.
    return _current[channel] == source && _backend->isActive(channel) ? channel : 0;
}

SoundHandle AudioEngine::soundOn(int channel) const {
    if (!validChannel(channel)) return nullptr;
    // The backend is not asked here, so a sound that has just ended is still answered until its
    // completion is delivered.
    auto it = _plays.find(_current[channel]);
    return it != _plays.end() ? it->second.sound : nullptr;
}

int AudioEngine::activeChannelCount() {
    ensureOpen();
    int n = 0;
    for (int c = 1; c <= _channels; ++c) n += _backend->isActive(c) ? 1 : 0;
    return n;
}

bool AudioEngine::setVolume(float volume, int channel) {
    ensureOpen();
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (channel == 0) {
        _master = volume;
        _backend->setMasterVolume(volume);
        return true;
    }
    if (!validChannel(channel)) return false;
    // The volume belongs to the channel and not to the play: play() applies it again to the next
    // sound there.
    _volumes[channel] = volume;
    _backend->setVolume(channel, volume);
    return true;
}

float AudioEngine::getVolume(int channel) {
    ensureOpen();
    if (channel == 0) return _master;
    return validChannel(channel) ? _volumes[channel] : 0.0f;
}

bool AudioEngine::setPitch(std::uint64_t source, float pitch) {
    auto it = _plays.find(source);
    // Only a running play takes a new pitch, though getPitch() can read the value until the
    // completion is delivered.
    if (it == _plays.end() || !channelOfSource(source)) return false;
    it->second.pitch = pitch;
    return true;
}

float AudioEngine::getPitch(std::uint64_t source) const {
    auto it = _plays.find(source);
    return it != _plays.end() ? it->second.pitch : 1.0f;
}

void AudioEngine::onBackendFinished(int channel) {
    Live live;
    {
        std::lock_guard lock(_liveMutex);
        if (channel < 1 || channel >= static_cast<int>(_live.size())) return;
        // Copied now rather than looked up when the posted call runs, because the channel may have
        // a new play by then.
        live = _live[channel];
    }
    if (live.playId == 0) return;
    // The posted call holds the token weakly, so it can tell that the engine is gone without
    // keeping anything alive.
    std::weak_ptr<int> alive = _alive;
    runtime().post([this, alive, channel, id = live.playId, completed = !live.stopping] {
        if (!alive.expired()) deliver(channel, id, completed);
    });
}

void AudioEngine::deliver(int channel, std::uint64_t playId, bool completed) {
    auto it = _plays.find(playId);
    if (it == _plays.end()) return;
    // Moved out and erased before the listener runs, so the listener can start, stop or dispose
    // sounds without disturbing the record in use.
    Play play = std::move(it->second);
    _plays.erase(it);
    // Cleared only if no newer play took the channel. If play 8 replaced play 7 on channel 3,
    // _current[3] is already 8 when 7 is delivered, and it stays.
    if (validChannel(channel) && _current[channel] == playId) _current[channel] = 0;
    if (play.listener) play.listener(Completion{channel, completed, play.sound, playId});
}

AudioEngine& instance() {
    static AudioEngine engine;
    return engine;
}

}  // namespace engine::audio
