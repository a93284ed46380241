#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace pockle {

// One item store: for every item ever picked up, {"time": first pick-up in epoch seconds,
// "count": number held now}. The file ("<name>.pockleInventory" in the documents directory) is
// the Base64 text of the JSON of the records, or plain JSON once encoding is off.
class Inventory {
  public:
    static constexpr const char* kExtension = ".pockleInventory";

    explicit Inventory(std::string_view name);

    // Keeps the options (none are read), then load.
    void init(const Json& options = Json::object());

    // Counts stop at the int limit. An amount below 1 is refused with one printed line (here and
    // in dropItem).
    void pickupItem(std::string_view id, int amount = 1);
    // Only an item held (count above 0) is dropped; the count never goes below 0. removeRecord
    // then forgets the item entirely.
    void dropItem(std::string_view id, int amount = 1, bool removeRecord = false);
    bool hasItemBeenPickedUp(std::string_view id) const;
    bool isItemCurrentlyHeld(std::string_view id) const;
    int countItem(std::string_view id) const;
    int countItems() const;
    // The held items: an array of ids when idsOnly, else an object of id to record.
    Json getItems(bool idsOnly = false) const;
    void reset();

    std::string export_() const;
    // A records object, or text (Base64 of JSON, or plain JSON, which switches encoding off and
    // saves at once). False, records unchanged, for anything else.
    bool import_(const Json& value);
    // Writes export_ atomically; false (old file untouched) when that fails.
    bool save();
    // Reads the file when there is one. An undecodable file is kept aside
    // (".corrupt-<seconds>") and the store starts empty; a file with some malformed records
    // loads the others, a copy of it kept aside the same way. A missing file changes nothing.
    void load();
    bool isLoaded() const { return _loaded; }
    void disableEncoding();
    void enableEncoding();
    bool isEncodingDisabled() const { return _encodingDisabled; }
    void destroy() {}

    const std::string& name() const { return _name; }
    const Json& records() const { return _records; }
    std::optional<engine::files::Path> file() const;

    struct Decoded {
        Json records;
        bool plainJson = false;  // came as plain JSON while encoding was on
    };
    // The import rules for text, without side effects; nullopt when the text holds no records.
    // With dropped given, malformed records are left out and their ids listed there instead of
    // refusing the whole text.
    static std::optional<Decoded> decodeText(std::string_view text, bool encodingDisabled,
                                             std::vector<std::string>* dropped = nullptr);

  private:
    std::string _name;
    Json _params = Json::object();
    Json _records = Json::object();
    bool _loaded = false;
    // The file is there but could not be read (or, undecodable, kept aside): saving would
    // replace the player's items with what memory holds, so saves are refused.
    bool _unreadable = false;
    bool _encodingDisabled = false;
};

}  // namespace pockle
