/*
 * Builds a registry of named sounds and playlists from the files on disk and the audio
 * configuration, plays them by name, and keeps background audio matched to where the player is.
 * The constructor loads the configuration before anything else, because registering sounds and
 * playlists reads it. From then on update() compares the configured soundtracks and looping sounds
 * with the current place once a frame, starting what applies and stopping what does not. A
 * soundtrack's position is kept as "index" inside the loaded configuration itself: the frame
 * update seeds it and the completion handler moves it on.
 */
#include "kivo/services/audio.h"

#include <algorithm>
#include <functional>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// These strings serve both as folder names in a file's path and as keys of the audio
// configuration, so a type must be spelled the same in both places.
constexpr std::string_view kTypes[] = {AudioType::SFX, AudioType::Music, AudioType::Voice,
                                       AudioType::Background};
constexpr std::string_view kGamePrefix = "game-stages-";
constexpr const char* kListing = "fileListing.pockleAudio";

// Strict on purpose of the callers: a missing key, a record that is not an object, or a value such
// as 1 or "true" all count as false.
bool isTrue(const Json& record, const char* key) {
    return record.is_object() && record.contains(key) && record[key].is_boolean() && record[key].get<bool>();
}

// Anything but an array gives an empty list, so callers can pass the default of a missing key.
// Entries that are not text are dropped and positions close up: in ["a", 5, "b"], "b" is the
// second name. A soundtrack's "index" counts in this filtered list.
std::vector<std::string> names(const Json& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

// "game-stages-hall" becomes "hall"; an id without the prefix comes back unchanged.
std::string withoutGamePrefix(std::string_view id) {
    return std::string(id.starts_with(kGamePrefix) ? id.substr(kGamePrefix.size()) : id);
}

// An entry names the stage by its full id or by the id without "game-stages-".
bool listsStage(const Json& list, std::string_view id) {
    const std::string shortID = withoutGamePrefix(id);
    for (const auto& entry : names(list))
        if (entry == id || entry == shortID) return true;
    return false;
}

std::string dashed(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '/', '-');
    return out;
}

// "%-" for each "-" of the file's own name, as the listing writes it.
std::string escapedDashes(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("%-") : std::string(1, c);
    return out;
}

pockle::SoundDefinition definition(std::string filename, std::string_view type) {
    pockle::SoundDefinition d;
    d.filename = std::move(filename);
    d.type = std::string(type);
    return d;
}

}  // namespace

Audio::Audio() {
    _config = readGameConfig("audio", true);
    const Json subtitles = readGameConfig("subtitles");
    if (subtitles.contains("lines") && subtitles["lines"].is_object()) _subtitles = subtitles["lines"];
    registerSounds();
    registerPlaylists();
    applySettings();
}

Audio::~Audio() {
    destroy();
}

// The commands capture this object, so they must be unregistered before it goes. Clearing the list
// makes a second call harmless to the terminal, which matters because the destructor calls this
// again after an explicit destroy().
void Audio::destroy() {
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
    _commands.clear();
}

// --- registry --------------------------------------------------------------------------------

std::string Audio::soundName(std::string_view pathBelowType) {
    // The cut is at the first dot, not the last: "hud/tick.loop.wav" gives "hud-tick". Without a
    // dot, find() returns npos and the whole path is kept.
    return dashed(pathBelowType.substr(0, pathBelowType.find('.')));
}

Json Audio::listSoundFiles(const std::string& resourceRoot) {
    namespace fs = std::filesystem;
    Json listing = Json::array();
    const fs::path top = fs::path(resourceRoot) / "game" / "audio";
    std::error_code ec;
    // With the error code overload a missing folder gives an empty listing instead of an
    // exception.
    if (!fs::is_directory(top, ec)) return listing;
    std::vector<std::string> found;
    // Linked folders count: a resources folder laid out of links must list what they hold.
    for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().filename() == ".DS_Store") continue;
        // generic_string() writes "/" on every platform, which the searches for "/" below depend
        // on.
        const std::string below = it->path().lexically_relative(top).generic_string();
        // Files lying directly in the audio folder have no type folder.
        if (below.find('/') == std::string::npos) continue;
        found.push_back(below);
    }
    // Directory iteration has no guaranteed order. Sorting gives the same listing for the same
    // files, which registerSounds() needs when it compares the result with the stored one.
    std::sort(found.begin(), found.end());
    for (const auto& below : found) {
        const auto last = below.rfind('/');
        const std::string file = escapedDashes(below.substr(last + 1));
        const auto typeEnd = below.find('/');
        // The folders between the type and the file, with their closing "/": in
        // "sfx/hud/goBack.wav" the slashes are at 3 and 7, so four characters from position 4 give
        // "hud/". For "sfx/goBack.wav" both positions are 3 and the result is empty.
        const std::string folders = last > typeEnd ? below.substr(typeEnd + 1, last - typeEnd) : "";
        listing.push_back(
            {{"path", "game/audio/" + below}, {"filename", file}, {"name", soundName(folders + file)}});
    }
    return listing;
}

// In the simulator the listing is made from the files themselves and stored; elsewhere the stored
// listing is all there is, and a missing or malformed one registers no files. The sounds named in
// the configuration are registered last, after those from the listing.
void Audio::registerSounds() {
    const auto root = engine::files::directory(engine::files::Base::Resource);
    Json listing = Json::array();
    if (Pockle.Device.isSimulator()) {
        listing = listSoundFiles(root.string());
        // Written only when the files changed, so that runs leave the resources as they are.
        const auto stored = engine::readJsonFileIfExists(root / kListing);
        if (!stored || *stored != listing)
            engine::files::writeAtomic(root / kListing, listing.dump(4) + "\n");
    } else if (auto stored = engine::readJsonFileIfExists(root / kListing); stored && stored->is_array()) {
        listing = *stored;
    }
    for (const auto& record : listing) {
        if (!record.is_object() || !record.contains("path") || !record["path"].is_string()) continue;
        const std::string path = record["path"].get<std::string>();
        // The first folder of the path that is named after a type gives the type.
        for (std::size_t start = 0, slash; (slash = path.find('/', start)) != std::string::npos;
             start = slash + 1) {
            const std::string_view folder = std::string_view(path).substr(start, slash - start);
            const auto type = std::find(std::begin(kTypes), std::end(kTypes), folder);
            if (type == std::end(kTypes)) continue;
            // For "game/audio/sfx/hud/goBack.wav" the folders "game" and "audio" match no type,
            // then "sfx" does, which leaves "hud/goBack.wav" and the name "hud-goBack".
            const std::string below = path.substr(slash + 1);
            Pockle.Audio.registerSound(soundName(below),
                                       definition("game/audio/" + std::string(*type) + "/" + below, *type));
            // Stopping at the first match keeps a deeper folder that is also called "music", say,
            // as part of the sound's name instead of registering the file a second time.
            break;
        }
    }
    for (std::string_view type : kTypes) {
        // Here the configuration's key is the sound's name exactly as written, without the dashing
        // that soundName() does, and the value is a file below the type's folder.
        const std::string key(type);
        if (!_config.contains(key) || !_config[key].is_object()) continue;
        for (auto it = _config[key].begin(); it != _config[key].end(); ++it)
            if (it.value().is_string())
                Pockle.Audio.registerSound(
                    it.key(), definition("game/audio/" + key + "/" + it.value().get<std::string>(), type));
    }
}

void Audio::registerPlaylists() {
    if (!_config.contains("playlists") || !_config["playlists"].is_object()) return;
    for (auto it = _config["playlists"].begin(); it != _config["playlists"].end(); ++it) {
        const Json& record = it.value();
        auto playlist = Pockle.Audio.registerPlaylist(it.key(), names(record.value("sounds", Json())));
        if (isTrue(record, "simultaneous")) playlist->enableSimultaneousMode();
        if (isTrue(record, "shuffle")) playlist->shuffle();
        if (isTrue(record, "random")) playlist->enableRandomMode();
        // Track numbers start at 1. The check for an empty playlist keeps the random range from
        // becoming 1 to 0. The start is drawn once, at registration, not at each play.
        if (isTrue(record, "randomStart") && !playlist->tracks().empty())
            playlist->setTrackIndex(static_cast<int>(
                Pockle.Random.inRange(1, static_cast<std::int64_t>(playlist->tracks().size()))));
    }
}

void Audio::applySettings() {
    const std::pair<const char*, std::string_view> volumes[] = {
        {"audioSfxVolume", AudioType::SFX},
        {"audioMusicVolume", AudioType::Music},
        {"audioVoiceVolume", AudioType::Voice},
        {"audioBackgroundVolume", AudioType::Background}};
    // A setting that is missing or not a number leaves that volume as the library has it. Volumes
    // are written only while the library is not muted, and the mute state itself is settled last.
    for (const auto& [key, type] : volumes) {
        const Json v = Pockle.Settings.get(key);
        if (v.is_number() && !Pockle.Audio.isMuted()) Pockle.Audio.setVolume(v.get<double>(), type);
    }
    const Json master = Pockle.Settings.get("audioMasterVolume");
    if (master.is_number() && !Pockle.Audio.isMuted()) Pockle.Audio.setVolume(master.get<double>());
    if (settingOn("audioMuted"))
        mute();
    else
        unmute();
}

void Audio::postInit() {
    // Registers one command that takes a name as its first argument; a call without one, or with
    // something other than text, does nothing. The returned id is kept so that destroy() can
    // unregister exactly this command.
    auto add = [this](const char* name, std::function<void(const std::string&)> run,
                      const char* description) {
        const auto id = Pockle.Terminal.registerCommand(
            name,
            [run = std::move(run)](const pockle::TerminalLibrary::Arguments& args) {
                if (!args.empty() && args[0].is_string()) run(args[0].get<std::string>());
            },
            std::string(description));
        _commands.emplace_back(name, id);
    };
    add(
        "playSound", [this](const std::string& name) { play(name); }, "Plays a named sound.");
    add(
        "playPlaylist", [this](const std::string& name) { playPlaylist(name); }, "Plays a named playlist.");
}

// --- playing ---------------------------------------------------------------------------------

bool Audio::trailerMode() const {
    return settingOn("debugTrailerModeEnabled");
}

std::optional<pockle::AudioPlayback> Audio::play(std::string_view name, pockle::AudioPlayOptions options) {
    const auto type = Pockle.Audio.getSoundType(name);
    if (!type) return std::nullopt;
    // The volume is moved, not copied: once it is the sound's own factor it is cleared from the
    // options, so the library does not get it a second time as an option of this play.
    if (options.volume) {
        Pockle.Audio.setHandleVolume(name, *options.volume);
        options.volume.reset();
    }
    const bool effect = *type == AudioType::SFX;
    // The subtitle is shown before the library is asked to play, so it does not depend on a
    // channel being found.
    if (*type == AudioType::Voice && _subtitles.contains(std::string(name)) && ::kivo && ::kivo->messages)
        ::kivo->messages->show(_subtitles[std::string(name)]);
    // Trailer mode silences everything but effects. The sound is still played, at volume 0, so its
    // channel and its completion handler work as usual.
    const bool silent = trailerMode() && !effect;
    if (silent) options.volume = 0.0;
    auto played = Pockle.Audio.play(name, std::move(options), effect);
    // The sound's own factor would otherwise replace the silence.
    if (played && silent) Pockle.Audio.setVolume(0.0, played->channel);
    return played;
}

std::optional<pockle::AudioPlayback> Audio::play(std::string_view name, const Json& options) {
    pockle::AudioPlayOptions converted;
    // Only values of the right kind are taken over: "loops": 2.5 or "volume": "1" is ignored and
    // the option keeps its default.
    if (options.is_object()) {
        if (auto it = options.find("volume"); it != options.end() && it->is_number())
            converted.volume = it->get<double>();
        if (auto it = options.find("loops"); it != options.end() && it->is_number_integer())
            converted.loops = it->get<int>();
        if (auto it = options.find("pitch"); it != options.end() && it->is_number())
            converted.pitch = it->get<double>();
    }
    return play(name, std::move(converted));
}

void Audio::play(const std::vector<std::string>& names, const pockle::AudioPlayOptions& options) {
    // Each call gets its own copy of the options, since play() changes and moves from what it
    // receives. A volume given here therefore becomes the own factor of every registered sound in
    // the list.
    for (const auto& name : names) play(name, options);
}

void Audio::stop(std::string_view name, double fadeMs) {
    if (name.empty() || !Pockle.Audio.getDefinition(name)) return;
    Pockle.Audio.stop(name, fadeMs);
}

void Audio::stopAll() {
    Pockle.Audio.stop();
}

bool Audio::isPlaying(std::string_view name) const {
    return Pockle.Audio.getDefinition(name) && Pockle.Audio.isPlaying(name);
}

void Audio::mute() {
    // The library is called only when the state changes, so applySettings() can ask for either
    // state without looking at the current one.
    if (!isMuted()) Pockle.Audio.mute();
}

void Audio::unmute() {
    if (isMuted()) Pockle.Audio.unmute();
}

bool Audio::isMuted() const {
    return Pockle.Audio.isMuted();
}

void Audio::toggleMute() {
    if (isMuted())
        unmute();
    else
        mute();
}

void Audio::playPlaylist(std::string_view name, pockle::PlaylistPlayOptions options) {
    if (auto playlist = Pockle.Audio.getPlaylist(name)) playlist->play(std::move(options));
}

void Audio::stopPlaylist(std::string_view name) {
    if (auto playlist = Pockle.Audio.getPlaylist(name)) playlist->stop();
}

bool Audio::isPlaylistPlaying(std::string_view name) const {
    auto playlist = Pockle.Audio.getPlaylist(name);
    return playlist && playlist->isPlaying();
}

// --- every frame -----------------------------------------------------------------------------

void Audio::update(double) {
    // getTime() returns this count, so it is a time in frames; the delta passed in is not used.
    ++_frames;
    updateSoundtracks();
    updateLoopingSounds();
}

// Any subsystem may be absent, which leaves its field empty. soundtrackApplies() treats the gaps
// differently: a rule on area or location then fails, while the stage rules are skipped.
Audio::Place Audio::currentPlace() const {
    Place place;
    if (!::kivo) return place;
    if (::kivo->locations) {
        const Json area = ::kivo->locations->getArea();
        if (area.is_object() && area.contains("id") && area["id"].is_string())
            place.area = area["id"].get<std::string>();
        place.location = ::kivo->locations->getLocation();
    }
    if (::kivo->theatre)
        if (Stage* stage = ::kivo->theatre->getCurrentStage()) place.stageID = stage->getID();
    place.frontendOpen = ::kivo->frontend && ::kivo->frontend->isOpen();
    return place;
}

// Without "area" or "location" a soundtrack applies everywhere, and "location" is read only when
// there is no "area". The stage lists are looked at next, and "stopInFrontEnd" comes last, so it
// overrules everything before it.
bool Audio::soundtrackApplies(const Json& soundtrack, const Place& place) {
    if (!soundtrack.is_object()) return false;
    bool applies = true;
    if (soundtrack.contains("area"))
        applies = place.area && soundtrack["area"] == *place.area;
    else if (soundtrack.contains("location"))
        applies = place.location && soundtrack["location"] == *place.location;
    if (applies && soundtrack.contains("notInStages") && place.stageID &&
        listsStage(soundtrack["notInStages"], *place.stageID))
        applies = false;
    // This replaces the result so far instead of narrowing it. A record with area "docks" and
    // "onlyInStages": ["hall"] applies in the stage "game-stages-hall" even if the current area is
    // another one.
    if (soundtrack.contains("onlyInStages") && place.stageID)
        applies = listsStage(soundtrack["onlyInStages"], *place.stageID);
    if (isTrue(soundtrack, "stopInFrontEnd") && place.frontendOpen) applies = false;
    return applies;
}

void Audio::updateSoundtracks() {
    if (!_config.contains("soundtracks") || !_config["soundtracks"].is_object()) return;
    // Taken once, so that all soundtracks of a frame are judged by the same place.
    const Place place = currentPlace();
    for (auto it = _config["soundtracks"].begin(); it != _config["soundtracks"].end(); ++it) {
        Json& record = it.value();
        if (!record.is_object()) continue;
        const auto tracks = names(record.value("tracks", Json()));
        if (tracks.empty()) continue;
        if (!soundtrackApplies(record, place)) {
            for (const auto& track : tracks)
                if (Pockle.Audio.isPlaying(track)) Pockle.Audio.stop(track);
            continue;
        }
        // Seeded only the first time the soundtrack applies. The index survives when the
        // soundtrack is stopped, so coming back to the area starts with the track that was
        // interrupted, not with the first one.
        if (!record.contains("index") || !record["index"].is_number_integer()) {
            const auto count = static_cast<std::int64_t>(tracks.size());
            record["index"] = isTrue(record, "shuffle") ? Pockle.Random.inRange(1, count) : 1;
        }
        // Called every frame while the soundtrack applies. playTrack() returns at once if the
        // track is playing, and otherwise this is what retries a track that could not start.
        playTrack(it.key());
    }
}

void Audio::playTrack(const std::string& soundtrack) {
    Json& record = _config["soundtracks"][soundtrack];
    const auto tracks = names(record.value("tracks", Json()));
    const int index = configInteger(record, "index", 1);
    // The index may come straight from the configuration, so it is checked against the list before
    // it is used.
    if (tracks.empty() || index < 1 || index > static_cast<int>(tracks.size())) return;
    const std::string& track = tracks[static_cast<std::size_t>(index - 1)];
    if (Pockle.Audio.isPlaying(track)) return;
    pockle::AudioPlayOptions options;
    if (trailerMode()) options.volume = 0.0;
    // The handler runs long after this call, so it keeps the soundtrack's name and looks the
    // record up again instead of holding a reference. Nothing of this object may be touched before
    // the check of the weak pointer.
    options.onComplete = [this, alive = std::weak_ptr<bool>(_alive),
                          soundtrack](const engine::audio::Completion& completion) {
        // Stopped by the rules above (or at the end of the run): the soundtrack does not go on.
        if (!completion.completed || alive.expired()) return;
        Json& current = _config["soundtracks"][soundtrack];
        const auto count = static_cast<int>(names(current.value("tracks", Json())).size());
        if (count == 0) return;
        const int at = configInteger(current, "index", 1);
        // The index counts from 1 and wraps: with three tracks, 1 gives 2, 2 gives 3, and 3 gives
        // 3 % 3 + 1 = 1.
        int next = at % count + 1;
        if (isTrue(current, "shuffle")) {
            next = at;
            // Draws until the track differs from the one that just ended. With a single track that
            // would never happen, so the loop is skipped and the same track repeats.
            if (count > 1)
                while (next == at) next = static_cast<int>(Pockle.Random.inRange(1, count));
        }
        // Stored before playTrack(), which reads the index from the record. The next track starts
        // without waiting for a frame; if the soundtrack has stopped applying, the next update
        // stops it.
        current["index"] = next;
        playTrack(soundtrack);
    };
    auto played = Pockle.Audio.play(track, std::move(options));
    if (played && trailerMode()) Pockle.Audio.setVolume(0.0, played->channel);
}

double Audio::backgroundVolume() const {
    return Pockle.Audio.getVolume(AudioType::Background).value_or(1.0);
}

// Answers whether a group of looping sounds belongs in the stage and at what factor. Trailer mode
// answers no, so loops are stopped there, unlike soundtracks, which go on at volume 0.
Audio::LoopingAnswer Audio::shouldLoopingSoundBePlayingInStage(
    std::string_view group, std::optional<std::string_view> stageName) const {
    if (group.empty() || !::kivo || !::kivo->theatre || trailerMode()) return {};
    Stage* current = ::kivo->theatre->getCurrentStage();
    // A current stage is needed even when a stage name is given, because the disabling flag is
    // read through it.
    if (!current) return {};
    // Only this side is dashed: "hall/room" finds an entry named "hall-room", so the configuration
    // has to use dashes.
    const std::string name = dashed(stageName ? *stageName : std::string_view(current->getName()));
    if (!_config.contains("loopingSounds") || !_config["loopingSounds"].is_object()) return {};
    const auto found = _config["loopingSounds"].find(std::string(group));
    if (found == _config["loopingSounds"].end() || !found->is_object()) return {};
    const Json& record = *found;
    bool listed = isTrue(record, "isGlobal");
    double factor = 1;
    if (record.contains("stages") && record["stages"].is_array())
        for (const auto& entry : record["stages"])
            if (entry.is_object() && configText(entry, "name") == name) {
                // The loop goes on after a match, so if a stage is listed twice the last entry's
                // volume counts.
                listed = true;
                factor = entry.contains("volume") && entry["volume"].is_number()
                             ? entry["volume"].get<double>()
                             : 1;
            }
    if (!listed) return {};
    if (record.contains("disableFlag") && record["disableFlag"].is_object()) {
        const Json& flag = record["disableFlag"];
        Json value = nullptr;
        if (flag.contains("stage") && flag["stage"].is_string())
            value = current->getFlag(configText(flag, "name"), flag["stage"].get<std::string>());
        // Without a "value" the group is off when the flag is true. With "value": false it is also
        // off when the flag has no value at all, since null is taken as false there.
        const Json off = flag.contains("value") ? flag["value"] : Json(true);
        if (value == off || (value.is_null() && off == false)) return {};
    }
    // A global group's own volume wins over a stage entry's: with 0.5 on the group and 0.8 on the
    // stage the factor is 0.5. Without a volume on the group the 0.8 stays.
    if (isTrue(record, "isGlobal") && record.contains("volume") && record["volume"].is_number())
        factor = record["volume"].get<double>();
    return {true, factor};
}

// True as soon as one group containing the sound plays in the stage. updateLoopingSounds() relies
// on this for sounds shared between groups.
bool Audio::shouldSoundBePlayingInStage(std::string_view sound,
                                        std::optional<std::string_view> stageName) const {
    if (!_config.contains("loopingSounds") || !_config["loopingSounds"].is_object()) return false;
    for (auto it = _config["loopingSounds"].begin(); it != _config["loopingSounds"].end(); ++it) {
        const auto sounds = names(it.value().value("sounds", Json()));
        if (std::find(sounds.begin(), sounds.end(), sound) != sounds.end() &&
            shouldLoopingSoundBePlayingInStage(it.key(), stageName).plays)
            return true;
    }
    return false;
}

void Audio::updateLoopingSounds() {
    if (!_config.contains("loopingSounds") || !_config["loopingSounds"].is_object()) return;
    auto& library = Pockle.Audio;
    std::set<std::string> unplaced;
    std::string reported;
    for (auto it = _config["loopingSounds"].begin(); it != _config["loopingSounds"].end(); ++it) {
        const auto answer = shouldLoopingSoundBePlayingInStage(it.key());
        for (const auto& sound : names(it.value().value("sounds", Json()))) {
            if (!answer.plays) {
                // A group that does not apply may share the sound with one that does. Without the
                // second check the first would stop the loop and the second start it again, every
                // frame.
                if (library.isPlaying(sound) && !shouldSoundBePlayingInStage(sound)) library.stop(sound);
                continue;
            }
            // A background volume of 0.8 and a factor of 0.5 give 0.4. It is worked out every
            // frame so that a changed setting reaches loops that are already playing.
            const double volume = backgroundVolume() * answer.factor;
            if (library.isPlaying(sound)) {
                // Channels are numbered from 1, and every channel holding the sound is adjusted.
                // While muted, the volumes are left alone.
                if (!isMuted())
                    for (int c = 1; c <= library.totalChannels(); ++c)
                        if (library.activeChannels()[c] == sound) library.setVolume(volume, c);
                continue;
            }
            // Skipped before playing, so that an unregistered name is not reported as lacking a
            // channel.
            if (!library.getDefinition(sound)) continue;
            // Goes to the library directly, because play() would store this volume as the sound's
            // lasting factor.
            pockle::AudioPlayOptions options;
            options.loops = -1;
            options.volume = volume;
            if (library.play(sound, std::move(options))) continue;
            // The loops that fit keep playing; this one is tried again next frame.
            unplaced.insert(sound);
            if (!_unplaced.contains(sound)) reported += (reported.empty() ? "" : ", ") + sound;
        }
    }
    if (!reported.empty()) engine::print("Audio error: no free background channel for " + reported);
    // Replacing the set forgets sounds that found a channel or are no longer wanted. A loop that
    // fails in two frames running is reported once; if it plays in between, a later failure is
    // reported anew.
    _unplaced = std::move(unplaced);
}
