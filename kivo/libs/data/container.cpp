/*
 * Keeps named boxes of JSON values in memory and in one file per container; each box has a data
 * record and a header with its checksum. init takes the options, loads the file and makes sure of
 * the default box. Until a load succeeds, get gives null and set does nothing. set tells the
 * listeners, then stores the value and marks the checksum stale; updateChecksums works out the
 * stale ones before a save, an export or getAll. A save encodes all boxes, at once or a piece per
 * frame, and then writes the file in one go.
 */
#include "kivo/libs/data/container.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/formats/base64.h"
#include "engine/formats/digest.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/utilities/corrupt_file.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"

namespace pockle {
namespace {

// Processor time, not wall-clock time: only the difference of two readings means anything, and
// time spent waiting may not show in it.
double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Takes seconds and gives milliseconds with three decimals: 0.0125 seconds apart reads "12.500".
std::string elapsedText(double start, double finish) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", (finish - start) * 1000.0);
    return buf;
}

// A missing option, null and false are off; other values are on, even the text "no".
bool truthy(const Json& options, const char* key) {
    auto it = options.find(key);
    return it != options.end() && !it->is_null() && *it != Json(false);
}

bool isBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Pieces encoded separately may each carry their own padding; such files must still load.
std::optional<std::string> base64DecodePieces(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') clean += c;
    // Each encoded piece is a whole number of groups of four, so any other length means damaged
    // text.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        // Decoding group by group lets padding stand in the middle: "QQ==Qg==" gives "A" and then
        // "B", so "AB".
        auto group = engine::base64Decode(std::string_view(clean).substr(i, 4));
        if (!group) return std::nullopt;
        out += *group;
    }
    return out;
}

// Encoders that cannot tell an empty record from an empty list write "[]" for both.
bool isEmptyList(const Json& value) {
    return value.is_array() && value.empty();
}

// A box record as the rest of the container expects it: data and header both records.
bool normaliseBox(Json& record) {
    // Works on the record in place. On false it may already have filled in data before finding a
    // bad header.
    if (!record.is_object()) return false;
    for (const char* member : {"data", "header"}) {
        auto it = record.find(member);
        if (it == record.end() || isEmptyList(*it)) {
            record[member] = Json::object();
        } else if (!it->is_object()) {
            return false;
        }
    }
    return true;
}

// An empty name stands for the default box. _boxes and _staleChecksums are both keyed through
// this, so they agree on the name.
std::string boxName(std::string_view box) {
    return box.empty() ? Container::kDefaultBox : std::string(box);
}

}  // namespace

Container::Container(std::string_view name) : _name(name) {
    // The callback holds this, so the destructor has to take the listener away again.
    _systemListener = engine::runtime().events().addEventListener("system", [this](const Json& event) {
        onSystemEvent(event);
        return false;
    });
}

Container::~Container() {
    if (_systemListener) engine::runtime().events().removeEventListener(_systemListener);
    // A save still spread over frames ends here unwritten; the file keeps what it had before.
    if (_chunkTimer) engine::runtime().timers().cancel(_chunkTimer);
}

std::optional<engine::files::Path> Container::dataFile() const {
    // Gives nothing when the name makes no valid path; save, load and delete_ then log it and give
    // false.
    return engine::files::pathFor(_name + kExtension, engine::files::Base::Documents);
}

void Container::log(std::string_view message, std::string_view operation) const {
    if (!_logging) return;
    logAlways(message, operation);
}

// The line goes to the console whatever the logging setting; the log file gets it only while
// logging is on. Example: "PockleData: save() - Data saved."
void Container::logAlways(std::string_view message, std::string_view operation) const {
    std::string line = "PockleData: ";
    if (!operation.empty()) {
        line += operation;
        line += "() ";
    }
    line += "- ";
    line += message;
    engine::print(line);
    if (!_logging) return;
    const auto path = engine::files::directory(engine::files::Base::Documents) / kLogFile;
    std::time_t now = std::time(nullptr);
    // Starts empty, so a time that cannot be converted still leaves a log line, only without its
    // date.
    char date[64] = "";
    if (std::tm* tm = std::localtime(&now)) std::strftime(date, sizeof date, "%b %d %X", tm);
    // Opened in append mode for each line and closed again on return. If it cannot be opened, the
    // line is left out of the file without a message.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << date << ' ' << line << '\n';
}

void Container::init(const Json& options, Listener listener) {
    // Checksums still due are of the key they were set under.
    updateChecksums();
    _params = options.is_object() ? options : Json::object();
    if (auto it = _params.find("key");
        it != _params.end() && it->is_string() && !it->get<std::string>().empty()) {
        // The real key moves to _key and is starred out in _params, because the options are
        // written to the log below.
        _key = it->get<std::string>();
        *it = "************";
        _disableEncryption = truthy(_params, "disableEncryption");
    }
    if (auto it = _params.find("chunkSize");
        it != _params.end() && it->is_number() && it->get<double>() >= 1) {
        // Whole groups of three bytes, so the joined pieces are the Base64 of the whole.
        auto n = static_cast<std::size_t>(it->get<double>());
        // Rounds up to a multiple of three: 1000 becomes 334 * 3 = 1002.
        _chunkSize = (n + 2) / 3 * 3;
    }
    _plaintext = truthy(_params, "plaintext");
    if (truthy(_params, "clearLog")) clearLog();
    // Logging and the save options below are only switched on here. A later init that leaves them
    // out does not switch them off; the disable methods do that.
    if (truthy(_params, "logging")) _logging = true;

    // A listener is not JSON, so the logged copy gets a short text in its place.
    Json shown = _params;
    if (listener) shown["listener"] = "<function>";
    log("begin initiation - " + encodeJsonText(shown), "init");

    if (truthy(_params, "autosave")) _autosave = true;
    if (truthy(_params, "saveOnSuspend")) _saveOnSuspend = true;
    if (truthy(_params, "saveOnExit")) _saveOnExit = true;
    // Set before load, so that the listener hears the load events too.
    _listener = std::move(listener);

    if (!_key.empty() && !_disableEncryption) {
        // No cipher is built in: the container stays unkeyed (plain Base64, plain MD5).
        _key.clear();
        log("openssl plugin required for encryption.", "init");
    }

    // Does nothing when the container is already loaded, so a second init keeps the boxes in
    // memory. After a failed load the default box is still created, but get and set stay closed.
    load();
    if (!exists(kDefaultBox)) create(kDefaultBox);
    _initiated = true;
    log("initiated.", "init");
}

// The pointer leads into _boxes; do not keep it across a call that may replace or clear the boxes,
// event dispatch included.
Json* Container::findBox(std::string_view name) {
    auto it = _boxes.find(boxName(name));
    return it == _boxes.end() ? nullptr : &*it;
}

const Json* Container::findBox(std::string_view name) const {
    auto it = _boxes.find(boxName(name));
    return it == _boxes.end() ? nullptr : &*it;
}

// Replaces a box of the same name with an empty one. The checksum of the empty data is set at
// once, so the new box authenticates.
void Container::create(std::string_view name) {
    const std::string n = boxName(name);
    Json header = {{"version", kVersion}, {"name", n}, {"created", epochSeconds()}};
    header["checksum"] = checksumOf(Json::object());
    _boxes[n] = Json{{"data", Json::object()}, {"header", std::move(header)}};
    log(n + " created.", "_create");
}

// Adds the box when it is unknown. Since get comes through here, merely reading from a new name
// creates that box, and the next save writes it.
Json& Container::box(std::string_view name) {
    if (!findBox(name)) create(name);
    return *findBox(name);
}

// The checksum is of the encoded text, so a change in how encodeJsonText writes a value would make
// stored checksums differ. A key outlives init only together with disableEncryption; the hash is
// then an HMAC with that key.
std::string Container::checksumOf(const Json& data) const {
    const std::string text = encodeJsonText(data);
    return _key.empty() ? engine::md5Hex(text) : engine::hmacMd5Hex(_key, text);
}

// Returns a copy. A missing key and a container that is not loaded both give null, so callers
// cannot tell them apart.
Json Container::get(std::string_view key, std::string_view boxArg) {
    if (!_loaded) return nullptr;
    Json& data = box(boxArg)["data"];
    auto it = data.find(std::string(key));
    return it == data.end() ? Json() : *it;
}

Json* Container::getAll(std::string_view boxArg) {
    if (!_loaded) return nullptr;
    // The caller may change the data through the pointer; the checksum is of the data as set.
    updateChecksums();
    // Changes through this pointer mark nothing stale: authenticate gives false for them until a
    // set on the same box renews the checksum.
    return &box(boxArg)["data"];
}

void Container::updateChecksums() {
    // A name whose box has gone in the meantime is skipped.
    for (const auto& name : _staleChecksums)
        if (Json* record = findBox(name)) (*record)["header"]["checksum"] = checksumOf(record->at("data"));
    _staleChecksums.clear();
}

// The event goes out before the value is stored, so a listener that calls get still reads the old
// one. Setting "coins" from 3 to 5 sends old 3 and new 5; for a new key the event has no "old".
void Container::set(std::string_view key, const Json& value, std::string_view boxArg) {
    if (!_loaded) return;
    Json& record = box(boxArg);
    Json& data = record["data"];
    const std::string k(key);
    Json event = {{"name", "set"}, {"key", k}};
    if (auto it = data.find(k); it != data.end()) event["old"] = *it;
    event["new"] = value;
    if (!boxArg.empty()) event["box"] = std::string(boxArg);
    dispatchEvent(event);
    // The listener may have destroyed or replaced the box.
    if (!_loaded) return;
    Json& current = box(boxArg);
    Json& currentData = current["data"];
    // Null removes the key instead of storing it, in line with get, which gives null for a missing
    // key.
    if (value.is_null()) {
        currentData.erase(k);
    } else {
        currentData[k] = value;
    }
    current["header"]["modified"] = epochSeconds();
    // The core sets a flag every frame: the checksum is worked out when something reads it.
    _staleChecksums.insert(boxName(boxArg));
    if (_autosave) save();
}

// A key is new when it has no value in the box; one that holds false, 0 or empty text is already
// set and stays.
void Container::setIfNew(std::string_view key, const Json& value, std::string_view boxArg) {
    if (!_loaded || isSet(key, boxArg)) return;
    set(key, value, boxArg);
    if (_autosave) save();
}

bool Container::is(std::string_view key, const Json& value, std::string_view boxArg) {
    // Comparing with null is true for a missing key.
    return get(key, boxArg) == value;
}

bool Container::isHigher(std::string_view key, const Json& value, std::string_view boxArg) {
    Json stored = get(key, boxArg);
    if (stored.is_number() && value.is_number()) return stored.get<double>() > value.get<double>();
    // Text compares character by character, not by numeric value: "10" is not higher than "9",
    // because "1" comes before "9".
    if (stored.is_string() && value.is_string()) return stored.get<std::string>() > value.get<std::string>();
    return false;
}

// Not the opposite of isHigher: equal values, a missing key and a number against text give false
// in both.
bool Container::isLower(std::string_view key, const Json& value, std::string_view boxArg) {
    Json stored = get(key, boxArg);
    if (stored.is_number() && value.is_number()) return stored.get<double>() < value.get<double>();
    if (stored.is_string() && value.is_string()) return stored.get<std::string>() < value.get<std::string>();
    return false;
}

bool Container::isSet(std::string_view key, std::string_view boxArg) {
    return !get(key, boxArg).is_null();
}
bool Container::isNumber(std::string_view key, std::string_view boxArg) {
    return get(key, boxArg).is_number();
}
bool Container::isString(std::string_view key, std::string_view boxArg) {
    return get(key, boxArg).is_string();
}
bool Container::isTable(std::string_view key, std::string_view boxArg) {
    Json v = get(key, boxArg);
    return v.is_object() || v.is_array();
}

void Container::increment(std::string_view key, double amount, std::string_view boxArg) {
    Json stored = get(key, boxArg);
    // A missing key is not taken as 0; it stays missing and no event goes out.
    if (!stored.is_number()) return;
    // A stored integer stays an integer when the amount is whole: 5 plus 2.0 gives 7, while 5 plus
    // 0.5 gives 5.5 as a double.
    if (stored.is_number_integer() && amount == static_cast<double>(static_cast<std::int64_t>(amount))) {
        set(key, stored.get<std::int64_t>() + static_cast<std::int64_t>(amount), boxArg);
    } else {
        set(key, stored.get<double>() + amount, boxArg);
    }
}

void Container::decrement(std::string_view key, double amount, std::string_view boxArg) {
    // Ends in set like increment does, so listeners hear a "set" event and autosave applies.
    increment(key, -amount, boxArg);
}

// Reverses export_: Base64, then JSON, then the shape of a box. The text is Base64 even when the
// container's own file is plain text.
std::optional<Json> Container::decodeBoxRecord(std::string_view text) {
    auto bytes = engine::base64Decode(text);
    if (!bytes) return std::nullopt;
    auto record = decodeJsonText(*bytes);
    if (!record || !normaliseBox(*record)) return std::nullopt;
    return record;
}

bool Container::import_(std::string_view text, std::string_view boxArg) {
    const double start = processorSeconds();
    dispatchEvent({{"name", "import"}, {"phase", "started"}, {"start", start}});
    auto record = decodeBoxRecord(text);
    // Nothing has been changed yet, so the old box survives bad text. Listeners have then heard
    // "started" with no "ended" to follow.
    if (!record) return false;
    // The record brings its own checksum. A stale mark left from the old box would have it
    // overwritten, and authenticate would give true without comparing.
    _staleChecksums.erase(boxName(boxArg));
    // Copied, not moved, because the "ended" event below still hands out the record.
    _boxes[boxName(boxArg)] = *record;
    if (_autosave) save();
    const double finish = processorSeconds();
    dispatchEvent({{"name", "import"},
                   {"phase", "ended"},
                   {"start", start},
                   {"finish", finish},
                   {"elapsed", elapsedText(start, finish)},
                   {"data", std::move(*record)}});
    return true;
}

std::optional<std::string> Container::export_(std::string_view boxArg) {
    // The exported text includes the header, so the checksum in it has to be current first.
    updateChecksums();
    const Json* record = findBox(boxArg);
    if (!record) return std::nullopt;
    const double start = processorSeconds();
    dispatchEvent({{"name", "export"}, {"phase", "started"}, {"start", start}});
    std::string text = engine::base64Encode(encodeJsonText(*record));
    const double finish = processorSeconds();
    dispatchEvent({{"name", "export"},
                   {"phase", "ended"},
                   {"start", start},
                   {"finish", finish},
                   {"elapsed", elapsedText(start, finish)}});
    return text;
}

void Container::duplicate(std::string_view newBox, std::string_view sourceBox) {
    if (newBox.empty()) {
        log("Error: name of the new box must be set.", "duplicate");
        return;
    }
    // Going through text gives an independent copy. Listeners hear the export events and then the
    // import events, and a box already called newBox is replaced.
    auto text = export_(sourceBox);
    if (!text) {
        log("Error: no data found for duplication.", "duplicate");
        return;
    }
    import_(*text, newBox);
}

std::string Container::encodeFile(const Json& boxes, bool plaintext) {
    std::string json = encodeJsonText(boxes);
    return plaintext ? json : engine::base64Encode(json);
}

// Nothing means the bytes cannot be read as boxes; an empty object is a valid file without boxes.
// With dropped given, malformed boxes are taken out and named there; without it, one of them fails
// the whole file.
std::optional<Json> Container::decodeFile(std::string_view bytes, bool plaintext,
                                          std::vector<std::string>* dropped) {
    // A newly created container file is empty.
    if (isBlank(bytes)) return Json::object();
    std::string text;
    // The flag decides, not the content: a Base64 file read with plaintext on fails at the JSON
    // step.
    if (plaintext) {
        text = std::string(bytes);
    } else if (auto whole = engine::base64Decode(bytes)) {
        text = std::move(*whole);
    } else if (auto pieces = base64DecodePieces(bytes)) {
        // Tried only after the text failed to decode as one whole.
        text = std::move(*pieces);
    } else {
        return std::nullopt;
    }
    auto boxes = decodeJsonText(text);
    if (boxes && isEmptyList(*boxes)) return Json::object();
    if (!boxes || !boxes->is_object()) return std::nullopt;
    std::vector<std::string> malformed;
    for (auto& [name, record] : boxes->items()) {
        if (normaliseBox(record)) continue;
        if (!dropped) return std::nullopt;
        // Collected first and erased after the loop, since erasing during the loop would upset the
        // iteration.
        malformed.push_back(name);
    }
    for (const auto& name : malformed) boxes->erase(name);
    if (dropped) *dropped = std::move(malformed);
    return boxes;
}

// With a chunk size set, true means only that the save has begun; the "ended" event tells when the
// file is written.
bool Container::save() {
    return startSave(false);
}

bool Container::startSave(bool whole) {
    // One save at a time: a call during a running one gives false and is not queued, so later
    // changes wait for the next save.
    if (_saving) return false;
    if (!_loaded) {
        log("Data could not be saved", "save");
        return false;
    }
    auto path = dataFile();
    if (!path) {
        log("Data could not be saved - invalid file name " + _name, "save");
        return false;
    }
    // Set before the event, so a listener that saves, or sets a value with autosave on, does not
    // start a second save inside this one.
    _saving = true;
    const double start = processorSeconds();
    dispatchEvent({{"name", "save"}, {"phase", "started"}, {"start", start}});
    // Comes after the event, so changes made by its listeners get their checksums too.
    updateChecksums();
    // The text is fixed here. A set made while the pieces are being encoded is not part of this
    // save.
    std::string json = encodeJsonText(_boxes);
    if (whole || !_chunkSize || _plaintext)
        return finishSave(_plaintext ? json : engine::base64Encode(json), start);

    // Encode one piece per frame; the file is written whole, once, after the last piece.
    _chunkSource = std::move(json);
    _chunkPos = 0;
    _chunkOut.clear();
    _chunkStart = start;
    // Repeats until stepChunkedSave cancels it after the last piece.
    _chunkTimer = engine::runtime().timers().performWithDelay(
        1, [this](const Json&) { stepChunkedSave(); }, 0);
    return true;
}

void Container::stepChunkedSave() {
    // With a chunk size of 1002 and 2500 bytes the pieces are 1002, 1002 and 496. Only the last is
    // no multiple of three, so padding can appear only at the very end.
    const std::size_t n = std::min(*_chunkSize, _chunkSource.size() - _chunkPos);
    _chunkOut += engine::base64Encode(std::string_view(_chunkSource).substr(_chunkPos, n));
    _chunkPos += n;
    if (_chunkPos < _chunkSource.size()) return;
    // The timer and the buffers are put away before finishSave, because a listener of its "ended"
    // event may start the next save.
    engine::runtime().timers().cancel(_chunkTimer);
    _chunkTimer = 0;
    std::string text = std::move(_chunkOut);
    _chunkSource.clear();
    _chunkOut.clear();
    finishSave(text, _chunkStart);
}

bool Container::finishSave(const std::string& text, double start) {
    auto path = dataFile();
    const bool ok = path && engine::files::writeAtomic(*path, text);
    // Cleared on failure as well, or no later save could start; and before the event, so a
    // listener may save again.
    _saving = false;
    if (!ok) {
        // The old file is untouched; the player's last good save survives.
        log("Data could not be saved - cannot write " + (path ? path->string() : _name), "save");
        return false;
    }
    const double finish = processorSeconds();
    dispatchEvent({{"name", "save"},
                   {"phase", "ended"},
                   {"start", start},
                   {"finish", finish},
                   {"elapsed", elapsedText(start, finish)}});
    log("Data saved.", "save");
    return true;
}

// Nothing means no attempt was made, because a load is running or has been done; false means it
// failed. Only destroy makes a loaded container read its file again.
std::optional<bool> Container::load() {
    if (_loading || _loaded) return std::nullopt;
    auto path = dataFile();
    if (!path) {
        log("Data could not be loaded - invalid file name " + _name, "load");
        return false;
    }
    // A missing file is created empty, which decodeFile reads as no boxes.
    if (!engine::files::exists(*path) && !engine::files::writeAtomic(*path, "")) {
        log("Data could not be loaded - cannot create " + path->string(), "load");
        return false;
    }
    auto bytes = engine::files::readText(*path);
    if (!bytes) {
        log("Data could not be loaded - cannot read " + path->string(), "load");
        return false;
    }
    // Set before the event, so a listener that calls load gets nothing back instead of starting a
    // second one.
    _loading = true;
    const double start = processorSeconds();
    dispatchEvent({{"name", "load"}, {"phase", "started"}, {"start", start}});
    std::vector<std::string> dropped;
    auto boxes = decodeFile(*bytes, _plaintext, &dropped);
    // The well-formed boxes load; the file as it was stays in place until the next save.
    if (boxes && !dropped.empty() && !keepCopyOfPartlyRead(*path, *bytes, dropped, "box", "boxes")) {
        // The flag has to be cleared on this way out, or every later load would be refused. _boxes
        // has not been touched.
        _loading = false;
        return false;
    }
    if (!boxes) {
        if (!setAsideUndecodable(*path)) {
            _loading = false;
            return false;
        }
        // With the unreadable file dealt with, the container starts empty and counts as loaded.
        boxes = Json::object();
    }
    _boxes = std::move(*boxes);
    // A name left from the earlier boxes would make authenticate give true for a loaded box
    // without comparing its checksum.
    _staleChecksums.clear();
    _loaded = true;
    log("Data loaded.", "load");
    // Done before the "ended" event, when _loaded is already set, so its listeners can read and
    // set values.
    _loading = false;
    const double finish = processorSeconds();
    dispatchEvent({{"name", "load"},
                   {"phase", "ended"},
                   {"start", start},
                   {"finish", finish},
                   {"elapsed", elapsedText(start, finish)}});
    return true;
}

void Container::wipe(std::string_view boxArg) {
    // The header keeps the checksum of the data before the wipe.
    updateChecksums();
    Json* record = findBox(boxArg);
    if (!record) {
        // Printed even with logging off. Unlike get and set, wipe does not create an unknown box.
        logAlways("Error: no box " + boxName(boxArg) + " to wipe; nothing changed.", "wipe");
        return;
    }
    (*record)["data"] = Json::object();
    if (_autosave) save();
    log(boxName(boxArg) + " wiped.", "wipe");
}

bool Container::delete_() {
    // Memory is cleared first, so the boxes are gone even when the file is missing or cannot be
    // removed. The container stays loaded, and the next get or set creates its box anew.
    _boxes = Json::object();
    _staleChecksums.clear();
    auto path = dataFile();
    if (!path) {
        log("Data could not be deleted - invalid file name " + _name, "delete");
        return false;
    }
    if (!engine::files::exists(*path)) {
        log("Data could not be deleted - no such file " + path->string(), "delete");
        return false;
    }
    if (!engine::files::remove(*path)) {
        log("Data could not be deleted - cannot remove " + path->string(), "delete");
        return false;
    }
    log("Data deleted.", "delete");
    return true;
}

bool Container::exists(std::string_view boxArg) const {
    return findBox(boxArg) != nullptr;
}

std::vector<std::string> Container::list() const {
    std::vector<std::string> names;
    for (const auto& [name, record] : _boxes.items()) names.push_back(name);
    return names;
}

std::optional<std::string> Container::hash(std::string_view boxArg) const {
    const Json* record = findBox(boxArg);
    if (!record) return std::nullopt;
    // Worked out from the data as it is now; the checksum in the header is not looked at.
    return checksumOf(record->at("data"));
}

// Nothing for an unknown box, otherwise whether the header's checksum fits the data.
std::optional<bool> Container::authenticate(std::string_view boxArg) const {
    auto h = hash(boxArg);
    if (!h) return std::nullopt;
    // Not worked out yet: it will be the checksum of the data as it is now.
    if (_staleChecksums.contains(boxName(boxArg))) return true;
    const Json& header = findBox(boxArg)->at("header");
    auto it = header.find("checksum");
    // A header without a checksum, or with one that is not text, gives false.
    return it != header.end() && it->is_string() && it->get<std::string>() == *h;
}

void Container::print(std::string_view boxArg) const {
    const Json* record = findBox(boxArg);
    if (!record) return;
    if (!_staleChecksums.contains(boxName(boxArg))) {
        engine::print(encodeJsonText(*record));
        return;
    }
    // This method is const, so the due checksum goes into a copy and the box stays marked stale.
    Json shown = *record;
    shown["header"]["checksum"] = checksumOf(shown.at("data"));
    engine::print(encodeJsonText(shown));
}

void Container::clearLog() {
    const auto path = engine::files::directory(engine::files::Base::Documents) / kLogFile;
    if (engine::files::exists(path)) engine::files::remove(path);
}

void Container::enableAutosave() {
    // Does not save by itself; the next change does.
    _autosave = true;
    log("Autosaving enabled.", "enableAutosave");
}
void Container::disableAutosave() {
    _autosave = false;
    log("Autosaving disabled.", "disableAutosave");
}
void Container::enableSaveOnSuspend() {
    _saveOnSuspend = true;
    log("Saving on suspend enabled.", "enableSaveOnSuspend");
}
void Container::disableSaveOnSuspend() {
    _saveOnSuspend = false;
    log("Saving on suspend disabled.", "disableSaveOnSuspend");
}
void Container::enableSaveOnExit() {
    _saveOnExit = true;
    log("Saving on exit enabled.", "enableSaveOnExit");
}
void Container::disableSaveOnExit() {
    _saveOnExit = false;
    log("Saving on exit disabled.", "disableSaveOnExit");
}
void Container::enableLog() {
    // Switched on before the message, so the message itself is logged; disableLog switches off
    // first, so its message is not.
    _logging = true;
    log("Logging enabled.", "enableLog");
}
void Container::disableLog() {
    _logging = false;
    log("Logging disabled.", "disableLog");
}

Container::ListenerId Container::addEventListener(std::string_view name, Listener listener) {
    // 0 means nothing was registered.
    if (name.empty() || !listener) return 0;
    const ListenerId id = _nextListenerId++;
    _listeners.push_back({id, std::string(name), std::move(listener)});
    return id;
}

void Container::removeEventListener(std::string_view name, ListenerId id) {
    // Both must match: the right id under another event name removes nothing.
    std::erase_if(_listeners, [&](const Registration& r) { return r.id == id && r.name == name; });
}

// Listeners registered for the name are called first, in the order they were added; the one given
// to init then hears the event whatever its name. An event without a text name reaches nobody.
void Container::dispatchEvent(const Json& event) {
    auto it = event.find("name");
    if (it == event.end() || !it->is_string()) return;
    const std::string name = it->get<std::string>();
    // Listeners may add or remove listeners while being called.
    std::vector<Listener> targets;
    for (const auto& r : _listeners)
        if (r.name == name) targets.push_back(r.listener);
    // Runs over the copy, so a listener removed by an earlier one still gets this event.
    for (const auto& l : targets) l(event);
    if (_listener) {
        // Held in a copy, because the listener may call init or destroy, which replace _listener
        // while it is running.
        Listener l = _listener;
        l(event);
    }
}

std::string Container::b64Encode(std::string_view text) {
    return engine::base64Encode(text);
}
std::optional<std::string> Container::b64Decode(std::string_view text) {
    return engine::base64Decode(text);
}

// Saves nothing: unsaved changes and a save still spread over frames are lost. Clearing _loaded
// lets a later init read the file again.
void Container::destroy() {
    _boxes = Json::object();
    _staleChecksums.clear();
    if (_systemListener) engine::runtime().events().removeEventListener(_systemListener);
    _systemListener = 0;
    if (_chunkTimer) engine::runtime().timers().cancel(_chunkTimer);
    _chunkTimer = 0;
    _saving = false;
    _listeners.clear();
    _listener = nullptr;
    _loaded = false;
    _initiated = false;
}

void Container::onSystemEvent(const Json& event) {
    auto type = event.find("type");
    if (type == event.end() || !type->is_string()) return;
    // Each event counts only when its own option is on.
    if (!((*type == "applicationExit" && _saveOnExit) || (*type == "applicationSuspend" && _saveOnSuspend)))
        return;
    // No frame may come after a suspend or an exit: a save spread over frames would never land, so
    // one still running is dropped and the boxes as they are now are written at once.
    if (_chunkTimer) {
        engine::runtime().timers().cancel(_chunkTimer);
        _chunkTimer = 0;
        _chunkSource.clear();
        _chunkOut.clear();
        // startSave refuses while this is set, so the save below depends on it being cleared.
        _saving = false;
    }
    startSave(true);
}

}  // namespace pockle
