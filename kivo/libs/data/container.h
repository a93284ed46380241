#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace pockle {

// One named save file of named boxes. Each box is {"data": {...}, "header": {version, name,
// created, modified, checksum}}; the file ("<name>.pockleData" in the documents directory) is
// the Base64 text of the JSON of all boxes, or the JSON itself with the plaintext option.
//
// A box argument left empty means the default box "default". Until the container is loaded
// (load, init, or the second Pockle.Data.loadContainer of its name) reads give null and writes
// are ignored. Events are records with "name" (see dispatchEvent).
class Container {
  public:
    using Listener = std::function<void(const Json& event)>;
    using ListenerId = std::uint64_t;

    static constexpr double kVersion = 0.1;
    static constexpr const char* kDefaultBox = "default";
    static constexpr const char* kExtension = ".pockleData";
    static constexpr const char* kLogFile = "pockle.log";

    // Listens for the system events (suspend, exit); reads nothing yet.
    explicit Container(std::string_view name);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // options: key, disableEncryption, chunkSize, plaintext, clearLog, logging, autosave,
    // saveOnSuspend, saveOnExit. listener receives every event. Loads, creates the default box.
    void init(const Json& options = Json::object(), Listener listener = nullptr);

    Json get(std::string_view key, std::string_view box = {});
    // The box's data itself (not a copy); nullptr while not loaded.
    Json* getAll(std::string_view box = {});
    void set(std::string_view key, const Json& value, std::string_view box = {});
    void setIfNew(std::string_view key, const Json& value, std::string_view box = {});
    bool is(std::string_view key, const Json& value, std::string_view box = {});
    bool isHigher(std::string_view key, const Json& value, std::string_view box = {});
    bool isLower(std::string_view key, const Json& value, std::string_view box = {});
    bool isSet(std::string_view key, std::string_view box = {});
    bool isNumber(std::string_view key, std::string_view box = {});
    bool isString(std::string_view key, std::string_view box = {});
    bool isTable(std::string_view key, std::string_view box = {});
    void increment(std::string_view key, double amount = 1, std::string_view box = {});
    void decrement(std::string_view key, double amount = 1, std::string_view box = {});

    // Replaces the box record by the decoded export text; false (box untouched) when the text
    // does not decode to a box record.
    bool import_(std::string_view text, std::string_view box = {});
    // Base64 of the JSON of the box record; nullopt (no events) for a missing box.
    std::optional<std::string> export_(std::string_view box = {});
    void duplicate(std::string_view newBox, std::string_view sourceBox = {});

    // Writes the whole container atomically. False when not loaded, already saving, or the write
    // failed (then the old file is untouched and no "ended" event is sent). With chunkSize the
    // encoding is spread over frames and true means the save has started.
    bool save();
    // True once loaded; nullopt when already loaded or loading; false when the file could not be
    // read. An undecodable file is kept aside (".corrupt-<seconds>") and the container starts
    // empty; a file with some malformed boxes loads the others and is copied aside the same way.
    std::optional<bool> load();
    // Empties the box's data, keeping its header. A missing box is left alone (and said so).
    void wipe(std::string_view box = {});
    // Empties the boxes and removes the file.
    bool delete_();

    bool exists(std::string_view box = {}) const;
    std::vector<std::string> list() const;
    std::optional<std::string> hash(std::string_view box = {}) const;
    std::optional<bool> authenticate(std::string_view box = {}) const;
    void print(std::string_view box = {}) const;
    void clearLog();
    double getVersion() const { return kVersion; }

    void enableAutosave();
    void disableAutosave();
    bool isAutosaveEnabled() const { return _autosave; }
    void enableSaveOnSuspend();
    void disableSaveOnSuspend();
    bool isSavingOnSuspendEnabled() const { return _saveOnSuspend; }
    void enableSaveOnExit();
    void disableSaveOnExit();
    bool isSavingOnExitEnabled() const { return _saveOnExit; }
    void enableLog();
    void disableLog();
    bool isLogEnabled() const { return _logging; }
    bool isInitiated() const { return _initiated; }
    bool isSaving() const { return _saving; }
    bool isLoading() const { return _loading; }
    bool isLoaded() const { return _loaded; }

    // Listeners for one event name, called in registration order before the init listener.
    ListenerId addEventListener(std::string_view name, Listener listener);
    void removeEventListener(std::string_view name, ListenerId id);
    // Ignored without a "name".
    void dispatchEvent(const Json& event);

    static std::string b64Encode(std::string_view text);
    static std::optional<std::string> b64Decode(std::string_view text);

    // Drops the boxes, the system-event listener and every listener. The container is unloaded
    // afterwards, so nothing can overwrite its file with the emptied boxes.
    void destroy();

    const std::string& name() const { return _name; }
    const Json& options() const { return _params; }
    // The key given to init (the kept options hold it masked); empty when none.
    const std::string& key() const { return _key; }
    std::optional<engine::files::Path> dataFile() const;

    // The file's text as boxes: nullopt when it is not (Base64 of) a JSON object of box records.
    // Empty text is an empty container. With dropped, boxes that are no box record are left out
    // and named there instead of failing the whole file.
    static std::optional<Json> decodeFile(std::string_view bytes, bool plaintext,
                                          std::vector<std::string>* dropped = nullptr);
    static std::string encodeFile(const Json& boxes, bool plaintext);
    // An export text as a box record; nullopt when it is not one.
    static std::optional<Json> decodeBoxRecord(std::string_view text);

  private:
    Json& box(std::string_view name);
    Json* findBox(std::string_view name);
    const Json* findBox(std::string_view name) const;
    void create(std::string_view name);
    std::string checksumOf(const Json& data) const;
    // Writes the checksums of the boxes set since they were last worked out into their headers.
    void updateChecksums();
    void log(std::string_view message, std::string_view operation = {}) const;
    void logAlways(std::string_view message, std::string_view operation) const;
    // whole: encode and write within the call even with chunkSize (no frames may follow).
    bool startSave(bool whole);
    void stepChunkedSave();
    bool finishSave(const std::string& text, double start);
    void onSystemEvent(const Json& event);

    std::string _name;
    Json _params = Json::object();
    std::string _key;
    bool _disableEncryption = false;
    std::optional<std::size_t> _chunkSize;
    bool _plaintext = false;
    Listener _listener;
    Json _boxes = Json::object();
    // Boxes whose header checksum is behind their data (set since it was last worked out).
    std::set<std::string, std::less<>> _staleChecksums;
    bool _autosave = false;
    bool _saveOnSuspend = false;
    bool _saveOnExit = false;
    bool _logging = false;
    bool _initiated = false;
    bool _loaded = false;
    bool _loading = false;
    bool _saving = false;

    struct Registration {
        ListenerId id;
        std::string name;
        Listener listener;
    };
    std::vector<Registration> _listeners;
    ListenerId _nextListenerId = 1;
    std::uint64_t _systemListener = 0;

    // Chunked save in progress.
    std::string _chunkSource;
    std::size_t _chunkPos = 0;
    std::string _chunkOut;
    double _chunkStart = 0;
    std::uint64_t _chunkTimer = 0;
};

}  // namespace pockle
