/*
 * Plays registered sounds by name on mixer channels that are divided into one pool for each of
 * four types. A play finds the definition, loads the file if needed, takes an idle channel of the
 * pool, sets its volume, starts the mixer and marks the channel with the name and source. The name
 * queries and stops work from these marks, which a completion, a stop or a failed start clears.
 * init deals out the channels and sizes the per-channel records, so it has to come before any
 * play. Channels count from 1; for volumes, 0 is the master.
 */
#include "kivo/libs/audio/audio_library.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/group.h"
#include "kivo/libs/audio/playlist.h"

namespace pockle {

namespace {

engine::audio::AudioEngine& mixer() {
    return engine::audio::instance();
}

bool onConsoleDevice() {
    const auto& p = engine::platform();
    return p.platform == "nx64" && p.environment == "device";
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The console ships Opus, everything else MP3; the other one named in a definition is tried
// first as the platform's own.
std::optional<std::string> platformVariant(const std::string& filename) {
    const bool console = onConsoleDevice();
    const std::string_view from = console ? ".mp3" : ".opus";
    const std::string_view to = console ? ".opus" : ".mp3";
    // On the console "a.mp3" gives "a.opus", elsewhere "a.opus" gives "a.mp3". A name without the
    // other platform's extension has no variant, and load then tries just the name as written.
    if (filename.find(from) == std::string::npos) return std::nullopt;
    return replaceAll(filename, from, to);
}

// Makes the mixer's float volumes comparable with doubles: 0.7 comes back from a float as about
// 0.69999999 and is rounded to 0.7 again.
double twoDecimals(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

// The runtime and the engine are made first so that they outlive us: our playlists leave the
// runtime's listeners, and the engine holds our completion wrappers, when the process ends.
AudioLibrary::AudioLibrary() {
    engine::runtime();
    mixer();
}

AudioLibrary& AudioLibrary::instance() {
    static AudioLibrary library;
    return library;
}

std::optional<AudioLibrary::PoolIndex> AudioLibrary::poolOfType(std::string_view type) {
    if (type == Type.Music) return kMusic;
    if (type == Type.Voice) return kVoice;
    if (type == Type.Background) return kBackground;
    if (type == Type.SFX) return kSfx;
    return std::nullopt;
}

AudioLibrary::PoolIndex AudioLibrary::poolOf(const SoundDefinition& definition) const {
    // An unknown type counts as an effect, both for the channel pool and for the way load reads
    // the file.
    return poolOfType(definition.type).value_or(kSfx);
}

void AudioLibrary::init(const Json& options) {
    // After a new init a missing sound is reported once more.
    _missingReported.clear();
    // Taking the earlier listener out first keeps a repeated init from leaving two of them
    // registered.
    if (_systemListener) engine::runtime().events().removeEventListener(_systemListener);

    const int total = mixer().totalChannels();
    const Json counts =
        options.is_object() && options.contains("channelCounts") && options["channelCounts"].is_object()
            ? options["channelCounts"]
            : Json::object();
    auto countOf = [&](std::string_view type, int fallback) {
        auto it = counts.find(std::string(type));
        // A negative count becomes 0; a missing or non-numeric one takes the fallback.
        return it != counts.end() && it->is_number() ? std::max(0, it->get<int>()) : fallback;
    };
    std::array<int, kPoolCount> wanted{};
    wanted[kMusic] = countOf(Type.Music, 5);
    wanted[kVoice] = countOf(Type.Voice, 5);
    wanted[kBackground] = countOf(Type.Background, 5);
    // Effects get what the other types leave: with 32 channels and the default counts, 32 - 5 - 5
    // - 5 = 17. The outer limit of 0 covers a mixer with fewer channels than the other types ask
    // for.
    wanted[kSfx] =
        countOf(Type.SFX, std::max(0, total - wanted[kMusic] - wanted[kVoice] - wanted[kBackground]));

    // Channels are dealt in pool order without gaps: with 32 channels music has 1 to 5, voice 6 to
    // 10, background 11 to 15 and effects 16 to 32. When the counts exceed the total, the later
    // pools come up short: with 10 channels, background and effects get none.
    int next = 1;
    for (int p = 0; p < kPoolCount; ++p) {
        _pools[p].clear();
        for (int k = 0; k < wanted[p] && next <= total; ++k) _pools[p].push_back(next++);
    }
    // Reserved channels are never picked automatically, so only our pools' choices use them.
    mixer().reserveChannels(next - 1);

    // One entry more than there are channels, so a channel number is its own index and entry 0
    // stays unused.
    _activeChannels.assign(total + 1, std::nullopt);
    _channelSources.assign(total + 1, 0);
    _channelPlays.assign(total + 1, 0);
    // Without a remembered volume the next setVolume on a channel cannot be skipped as unchanged.
    // Type volumes and sound factors are kept through an init.
    _channelVolumes.clear();
    _savedMaster.reset();
    _paused = false;

    _systemListener = engine::runtime().events().addEventListener("system", [this](const Json& event) {
        system(event);
        return false;
    });
}

void AudioLibrary::destroy() {
    if (_systemListener) engine::runtime().events().removeEventListener(_systemListener);
    // 0 stands for no listener, which makes a second destroy harmless and lets init register
    // again.
    _systemListener = 0;
}

// --- registry -------------------------------------------------------------------------------

void AudioLibrary::registerSound(std::string_view name, SoundDefinition definition, bool loadNow) {
    definition.name = std::string(name);
    // Replacing a definition does not touch a handle already loaded under the name. load keeps
    // returning that handle, so a new file name takes effect after unload.
    _sounds.insert_or_assign(std::string(name), std::move(definition));
    if (loadNow) load(name);
}

const SoundDefinition* AudioLibrary::getDefinition(std::string_view name) const {
    auto it = _sounds.find(name);
    return it != _sounds.end() ? &it->second : nullptr;
}

const SoundDefinition* AudioLibrary::getDefinition(const Handle& handle) const {
    auto name = getHandleName(handle);
    return name ? getDefinition(*name) : nullptr;
}

std::optional<std::string> AudioLibrary::getSoundType(std::string_view name) const {
    const SoundDefinition* d = getDefinition(name);
    return d ? std::optional<std::string>(d->type) : std::nullopt;
}

std::optional<std::string> AudioLibrary::getSoundType(const Handle& handle) const {
    const SoundDefinition* d = getDefinition(handle);
    return d ? std::optional<std::string>(d->type) : std::nullopt;
}

bool AudioLibrary::isFileRegistered(std::string_view filename) const {
    return std::any_of(_sounds.begin(), _sounds.end(),
                       [&](const auto& e) { return e.second.filename == filename; });
}

// Searches the loaded handles, so a handle has no name after its sound is unloaded. If two names
// share a handle, the first in map order is returned.
std::optional<std::string> AudioLibrary::getHandleName(const Handle& handle) const {
    if (!handle) return std::nullopt;
    for (const auto& [name, loaded] : _handles)
        if (loaded == handle) return name;
    return std::nullopt;
}

// --- loading --------------------------------------------------------------------------------

AudioLibrary::Handle AudioLibrary::load(std::string_view name) {
    // One handle is kept per name, and later plays share it.
    if (auto it = _handles.find(name); it != _handles.end()) return it->second;
    auto it = _sounds.find(name);
    if (it == _sounds.end()) return nullptr;
    SoundDefinition& definition = it->second;

    const bool effect = poolOf(definition) == kSfx;
    // This changes the stored definition, so isFileRegistered afterwards finds the effect by its
    // name with forward slashes.
    if (effect) std::replace(definition.filename.begin(), definition.filename.end(), '\\', '/');
    const engine::files::Base base = definition.baseDir.value_or(engine::files::Base::Resource);

    auto attempt = [&](const std::string& filename) -> Handle {
        auto path = engine::files::pathFor(filename, base);
        if (!path) return nullptr;
        // Silent: a missing variant is expected, and the caller only sees that nothing plays.
        return effect ? mixer().loadSound(*path, engine::audio::Report::Silent)
                      : mixer().loadStream(*path, engine::audio::Report::Silent);
    };
    Handle handle;
    // The variant comes first and the name as written is the fallback: away from the console,
    // "a.opus" tries "a.mp3" and then "a.opus".
    if (auto variant = platformVariant(definition.filename)) handle = attempt(*variant);
    if (!handle) handle = attempt(definition.filename);
    if (handle)
        _handles.emplace(std::string(name), handle);
    else if (_missingReported.emplace(name).second)
        engine::print("File error: the sound \"" + std::string(name) + "\" has no readable file " +
                      definition.filename + "; it plays nothing");
    return handle;
}

AudioLibrary::Handle AudioLibrary::get(std::string_view name) const {
    auto it = _handles.find(name);
    return it != _handles.end() ? it->second : nullptr;
}

void AudioLibrary::unload(std::string_view name) {
    auto it = _handles.find(name);
    if (it == _handles.end()) return;
    // The channels playing the sound are stopped before its handle is disposed of. The entry goes
    // last because the dispose still reads the handle from it.
    stop(name);
    mixer().dispose(it->second);
    _handles.erase(it);
}

void AudioLibrary::releaseAll() {
    // Stopping comes first here too, so no marked channel is left on a handle that is about to be
    // disposed of.
    stop();
    for (auto& [name, handle] : _handles) mixer().dispose(handle);
    _handles.clear();
}

bool AudioLibrary::system(const Json& event) {
    if (event.is_object() && event.value("type", "") == "applicationExit") releaseAll();
    return false;
}

// --- playing --------------------------------------------------------------------------------

double AudioLibrary::typeVolumeOr1(PoolIndex pool) const {
    // Indexed by pool, so the names have to stay in the order of the pool constants.
    static constexpr std::array<std::string_view, kPoolCount> names{"music", "voice", "background", "sfx"};
    auto it = _typeVolumes.find(names[pool]);
    return it != _typeVolumes.end() ? it->second : 1.0;
}

std::optional<double> AudioLibrary::factorFor(const std::string& name, const Handle& handle) const {
    // A factor stored for the name wins over one stored for the handle. The second kind comes from
    // setHandleVolume calls made while the handle had no name here.
    if (auto it = _factors.find(name); it != _factors.end()) return it->second;
    if (auto it = _handleFactors.find(handle); it != _handleFactors.end()) return it->second;
    return std::nullopt;
}

std::optional<AudioPlayback> AudioLibrary::play(std::string_view name, AudioPlayOptions options,
                                                bool allowOverlap) {
    const SoundDefinition* definition = getDefinition(name);
    if (!definition) return std::nullopt;
    return playDefinition(*definition, std::move(options), allowOverlap);
}

std::optional<AudioPlayback> AudioLibrary::play(const Handle& handle, AudioPlayOptions options,
                                                bool allowOverlap) {
    const SoundDefinition* definition = getDefinition(handle);
    if (!definition) return std::nullopt;
    return playDefinition(*definition, std::move(options), allowOverlap);
}

std::optional<AudioPlayback> AudioLibrary::playDefinition(const SoundDefinition& definition,
                                                          AudioPlayOptions options, bool allowOverlap) {
    const std::string name = definition.name;  // the definition may be replaced by a listener
    // This goes by the channel marks, so a paused sound still counts as playing and refuses a
    // second play, while one that is fading out after a stop does not.
    if (!allowOverlap && isPlaying(name)) return std::nullopt;
    Handle handle = load(name);
    if (!handle) return std::nullopt;
    const PoolIndex pool = poolOf(*getDefinition(name));
    // The type is taken from the pool and not from the definition: getFreeChannel finds no pool
    // for an unknown type, while here such a sound has already been put among the effects.
    const auto channel = getFreeChannel(
        std::array<std::string_view, kPoolCount>{Type.Music, Type.Voice, Type.Background, Type.SFX}[pool]);
    // When the whole pool is busy the new sound is dropped; no running sound is cut off for it.
    if (!channel) return std::nullopt;

    const double typeVolume = typeVolumeOr1(pool);
    // A stored factor replaces the volume the caller asked for: with a type volume of 0.5 and a
    // factor of 0.8 the sound plays at 0.4, whatever the options say.
    if (auto factor = factorFor(name, handle)) options.volume = typeVolume * *factor;
    // Set before the start, so the first samples already play at it.
    // The master volume silences a mute; the channel keeps its own for the unmute.
    setVolume(options.volume.value_or(typeVolume), *channel);

    const bool pitched = options.pitch.has_value();
    engine::audio::PlayOptions engineOptions;
    engineOptions.channel = *channel;
    engineOptions.loops = options.loops;
    // Wraps the caller's listener so that the library's own bookkeeping is done at completion,
    // even when the caller gave no listener.
    engineOptions.onComplete = [this, pitched, listener = std::move(options.onComplete)](
                                   const engine::audio::Completion& completion) {
        // The pitch was set on the source and not on the channel, so it is put back to 1 there,
        // even if the channel has since been given to another play.
        if (pitched) mixer().setPitch(completion.source, 1);
        // A stop, or a newer play on the channel, has already settled its mark.
        if (validChannel(completion.channel) && _channelSources[completion.channel] == completion.source)
            freeChannel(completion.channel);
        // Called last, when the mark is gone, so a listener can start the same sound again without
        // being refused as an overlap.
        if (listener) listener(completion);
    };
    const auto played = mixer().play(handle, std::move(engineOptions));
    if (!played) {
        // Only the channel tried: other plays of the same name are still running.
        freeChannel(*channel);
        return std::nullopt;
    }
    // Uses the channel and source the mixer reports. The source is what the completion wrapper
    // compares to tell this play from a later one on the same channel.
    markChannel(played.channel, name, played.source);
    // The source is known only after the start, so the pitch follows the play while the volume
    // could go before it.
    if (pitched) mixer().setPitch(played.source, static_cast<float>(*options.pitch));
    return AudioPlayback{played.channel, handle, played.source};
}

void AudioLibrary::markChannel(int channel, const std::string& name, std::uint64_t source) {
    if (!validChannel(channel)) return;
    _activeChannels[channel] = name;
    _channelSources[channel] = source;
    // The count grows with each play marked on the channel and tells a pending fade timer that the
    // channel has been taken over.
    ++_channelPlays[channel];
}

// Clears the mark but leaves the play count alone, because a fade timer may still be waiting to
// compare it.
void AudioLibrary::freeChannel(int channel) {
    if (!validChannel(channel)) return;
    _activeChannels[channel].reset();
    _channelSources[channel] = 0;
}

bool AudioLibrary::isPlaying(std::string_view name) const {
    return getChannel(name).has_value();
}

std::optional<int> AudioLibrary::getChannel(std::string_view name) const {
    // The lowest channel wins when a sound overlaps itself.
    for (int c = 1; c <= totalChannels(); ++c)
        if (_activeChannels[c] && *_activeChannels[c] == name) return c;
    return std::nullopt;
}

std::optional<int> AudioLibrary::getFreeChannel(std::string_view type) const {
    auto pool = poolOfType(type);
    if (!pool) return std::nullopt;
    for (int c : _pools[*pool])
        if (!mixer().isChannelActive(c)) return c;
    return std::nullopt;
}

const std::vector<int>& AudioLibrary::pool(std::string_view type) const {
    // The result is a reference, so an unknown type needs an empty list that outlives the call.
    static const std::vector<int> none;
    auto p = poolOfType(type);
    return p ? _pools[*p] : none;
}

// --- stopping -------------------------------------------------------------------------------

void AudioLibrary::stopChannel(int channel, double fadeMs) {
    if (!validChannel(channel)) return;
    if (fadeMs > 0) {
        // The volume is read before the fade begins, from the stored value if there is one,
        // because the fade itself lowers the mixer's.
        const double volume = getVolume(channel).value_or(mixer().getVolume(channel));
        const std::uint64_t plays = _channelPlays[channel];
        mixer().fadeOut(channel, static_cast<int>(fadeMs));
        // Puts the old volume back when the fade is over, so the channel is not left silent. For a
        // channel at 0.6 whose play count was 3, the timer restores 0.6 if the count is still 3
        // and does nothing if a new play has made it 4.
        engine::runtime().timers().performWithDelay(fadeMs, [this, channel, volume, plays](const Json&) {
            // A play started on the channel since has set its own volume.
            if (_channelPlays[channel] == plays) applyChannelVolume(channel, volume);
        });
    } else {
        mixer().stop(channel);
    }
    // The mark goes at once even when a fade is running, so the same name can be played again
    // during the fade.
    freeChannel(channel);
}

void AudioLibrary::stop() {
    mixer().stop(0);
    for (int c = 1; c <= totalChannels(); ++c) freeChannel(c);
}

void AudioLibrary::stopAll(double fadeMs) {
    // Without a fade a single mixer call stops everything; with one, each channel needs its own
    // timer and volume to restore.
    if (fadeMs <= 0) return stop();
    for (int c = 1; c <= totalChannels(); ++c) stopChannel(c, fadeMs);
}

void AudioLibrary::stop(std::string_view name, double fadeMs) {
    // Overlapping plays of the name are all stopped, unlike in getChannel, which ends at the
    // first.
    for (int c = 1; c <= totalChannels(); ++c)
        if (_activeChannels[c] && *_activeChannels[c] == name) stopChannel(c, fadeMs);
}

void AudioLibrary::stop(int channel, double fadeMs) {
    stopChannel(channel, fadeMs);
}

// --- pausing --------------------------------------------------------------------------------

void AudioLibrary::pause() {
    for (auto& [name, playlist] : _playlists) {
        // A playlist that was paused before is not noted, so resume leaves it paused. A second
        // pause adds no name twice for the same reason.
        if (playlist->isPaused()) continue;
        playlist->pause();
        _playlistsPausedByUs.push_back(name);
    }
    _paused = true;
    mixer().pause(0);
}

void AudioLibrary::resume() {
    // The names are moved out before any playlist resumes, so the loop does not depend on the
    // member while playlists run.
    auto marked = std::move(_playlistsPausedByUs);
    _playlistsPausedByUs.clear();
    for (const auto& name : marked)
        if (auto playlist = getPlaylist(name)) playlist->resume();
    _paused = false;
    mixer().resume(0);
}

void AudioLibrary::toggle() {
    // Follows the flag of the overall pause. Pausing a type, a sound or a channel does not change
    // it.
    if (_paused)
        resume();
    else
        pause();
}

void AudioLibrary::pauseChannels(std::string_view typeOrName, bool pausing) {
    auto act = [pausing](int c) {
        if (pausing)
            mixer().pause(c);
        else
            mixer().resume(c);
    };
    // A type name is tried before a sound name. A type covers its whole pool, while a sound name
    // reaches just the lowest channel marked with it.
    if (auto pool = poolOfType(typeOrName)) {
        for (int c : _pools[*pool]) act(c);
    } else if (auto channel = getChannel(typeOrName)) {
        act(*channel);
    }
}

void AudioLibrary::pause(std::string_view typeOrName) {
    pauseChannels(typeOrName, true);
}
void AudioLibrary::resume(std::string_view typeOrName) {
    pauseChannels(typeOrName, false);
}

void AudioLibrary::pause(int channel) {
    if (validChannel(channel)) mixer().pause(channel);
}
void AudioLibrary::resume(int channel) {
    if (validChannel(channel)) mixer().resume(channel);
}

void AudioLibrary::pause(const Handle& handle) {
    // A handle that is not loaded here has no name, and the call does nothing.
    if (auto name = getHandleName(handle)) pauseChannels(*name, true);
}
void AudioLibrary::resume(const Handle& handle) {
    if (auto name = getHandleName(handle)) pauseChannels(*name, false);
}

// --- volumes --------------------------------------------------------------------------------

void AudioLibrary::applyChannelVolume(int channel, double volume) {
    // Kept with the stored value, so the "unchanged, skip" check below never trusts a stale one.
    _channelVolumes[channel] = volume;
    mixer().setVolume(static_cast<float>(volume), channel);
}

void AudioLibrary::setVolume(double volume) {
    mixer().setVolume(static_cast<float>(volume), 0);
}

void AudioLibrary::setVolume(double volume, std::string_view type) {
    auto pool = poolOfType(type);
    if (!pool) return;
    auto it = _typeVolumes.find(type);
    // An unchanged volume is skipped, but 0 goes through each time so that silence is applied to
    // the channels again.
    if (it != _typeVolumes.end() && it->second == volume && volume != 0) return;
    _typeVolumes.insert_or_assign(std::string(type), volume);
    for (int c : _pools[*pool])
        if (_activeChannels[c] && twoDecimals(mixer().getVolume(c)) != volume) applyChannelVolume(c, volume);
}

void AudioLibrary::setVolume(double volume, int channel) {
    if (!validChannel(channel)) return;
    auto it = _channelVolumes.find(channel);
    // As with the type volumes, an unchanged value is skipped unless it is 0.
    if (it != _channelVolumes.end() && it->second == volume && volume != 0) return;
    applyChannelVolume(channel, volume);
}

double AudioLibrary::getVolume() const {
    return mixer().getVolume(0);
}

// Empty until a volume is set for the type; playing treats that case as 1.
std::optional<double> AudioLibrary::getVolume(std::string_view type) const {
    auto it = _typeVolumes.find(type);
    return it != _typeVolumes.end() ? std::optional<double>(it->second) : std::nullopt;
}

// The value last set through this library, not what the mixer has at the moment, so it does not
// follow a running fade.
std::optional<double> AudioLibrary::getVolume(int channel) const {
    auto it = _channelVolumes.find(channel);
    return it != _channelVolumes.end() ? std::optional<double>(it->second) : std::nullopt;
}

void AudioLibrary::mute() {
    // A second mute would save the silence itself and unmute could never bring sound back.
    if (isMuted()) return;
    _savedMaster = mixer().getVolume(0);
    mixer().setVolume(0, 0);
}

void AudioLibrary::unmute() {
    if (!_savedMaster) return;
    mixer().setVolume(static_cast<float>(*_savedMaster), 0);
    // Dropping the saved value makes a second unmute do nothing, so it cannot overwrite a master
    // volume set later.
    _savedMaster.reset();
}

void AudioLibrary::toggleMute() {
    if (isMuted())
        unmute();
    else
        mute();
}

// The factor is kept for later plays and also applied to the channels now playing the name: a type
// volume of 0.5 and a factor of 0.5 give 0.25. A name without a definition is accepted and its
// factor waits for the registration.
void AudioLibrary::setHandleVolume(std::string_view name, double factor) {
    _factors.insert_or_assign(std::string(name), factor);
    const SoundDefinition* definition = getDefinition(name);
    const double typeVolume = definition ? typeVolumeOr1(poolOf(*definition)) : 1.0;
    for (int c = 1; c <= totalChannels(); ++c)
        if (_activeChannels[c] && *_activeChannels[c] == name) setVolume(typeVolume * factor, c);
}

void AudioLibrary::setHandleVolume(const Handle& handle, double factor) {
    // A loaded handle's factor is stored under its name, so it survives an unload and a new load.
    // Otherwise the handle itself is the key, and a null handle is ignored.
    if (auto name = getHandleName(handle)) return setHandleVolume(*name, factor);
    if (handle) _handleFactors.insert_or_assign(handle, factor);
}

std::optional<double> AudioLibrary::getHandleVolume(std::string_view name) const {
    auto it = _factors.find(name);
    return it != _factors.end() ? std::optional<double>(it->second) : std::nullopt;
}

std::optional<double> AudioLibrary::getHandleVolume(const Handle& handle) const {
    if (auto name = getHandleName(handle)) return getHandleVolume(*name);
    auto it = _handleFactors.find(handle);
    return it != _handleFactors.end() ? std::optional<double>(it->second) : std::nullopt;
}

// --- groups and playlists -------------------------------------------------------------------

std::string AudioLibrary::registerGroup(std::string_view name, std::vector<std::string> sounds) {
    // The library owns the group. Registering the name again destroys the earlier one, so a
    // pointer from getGroup must not be kept across that.
    _groups.insert_or_assign(std::string(name),
                             std::make_unique<AudioGroup>(*this, std::string(name), std::move(sounds)));
    return std::string(name);
}

AudioGroup* AudioLibrary::getGroup(std::string_view name) const {
    auto it = _groups.find(name);
    return it != _groups.end() ? it->second.get() : nullptr;
}

void AudioLibrary::loadGroup(std::string_view name) {
    if (auto* group = getGroup(name)) group->load();
}

void AudioLibrary::unloadGroup(std::string_view name) {
    if (auto* group = getGroup(name)) group->unload();
}

std::shared_ptr<Playlist> AudioLibrary::registerPlaylist(std::string_view name,
                                                         std::vector<std::string> sounds) {
    auto playlist = std::make_shared<Playlist>(*this, std::string(name), std::move(sounds));
    // Callers may still hold the old playlist, so taking it out of the map would not end it; it
    // has to be destroyed explicitly.
    if (auto old = getPlaylist(name)) old->destroy();
    _playlists.insert_or_assign(std::string(name), playlist);
    return playlist;
}

std::shared_ptr<Playlist> AudioLibrary::getPlaylist(std::string_view name) const {
    auto it = _playlists.find(name);
    return it != _playlists.end() ? it->second : nullptr;
}

// The contents are replaced but the object stays in place, so references obtained from instance()
// remain valid.
void AudioLibrary::resetForTesting() {
    *this = AudioLibrary();
}

}  // namespace pockle
