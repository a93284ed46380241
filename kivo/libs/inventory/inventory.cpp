#include "kivo/libs/inventory/inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/formats/base64.h"
#include "engine/log.h"
#include "kivo/libs/utilities/corrupt_file.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"

namespace pockle {
namespace {

bool isBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

bool validRecord(const Json& record) {
    if (!record.is_object()) return false;
    auto count = record.find("count");
    if (count == record.end() || !count->is_number()) return false;
    auto time = record.find("time");
    return time == record.end() || time->is_number();
}

// Every record must carry a numeric count, or the store's arithmetic has nothing to work on.
// Encoders that cannot tell an empty record from an empty list write an empty store as "[]".
// With dropped given, malformed records are taken out (their ids listed) instead of refusing
// the whole table.
bool validRecords(Json& value, std::vector<std::string>* dropped = nullptr) {
    if (value.is_array() && value.empty()) value = Json::object();
    if (!value.is_object()) return false;
    std::vector<std::string> malformed;
    for (const auto& [id, record] : value.items()) {
        if (validRecord(record)) continue;
        if (!dropped) return false;
        malformed.push_back(id);
    }
    for (const auto& id : malformed) value.erase(id);
    if (dropped) *dropped = std::move(malformed);
    return true;
}

constexpr std::int64_t kMaxCount = std::numeric_limits<int>::max();

int countOf(const Json& record) {
    double c = record.at("count").get<double>();
    c = std::clamp(c, 0.0, static_cast<double>(kMaxCount));
    return static_cast<int>(c);
}

// Counts saturate at the int limit instead of wrapping (a save file can hold the limit).
int saturated(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxCount));
}

// A negative amount would turn a pick-up into a drop and back; zero changes nothing.
bool refused(std::string_view operation, std::string_view id, int amount) {
    if (amount >= 1) return false;
    engine::print("Inventory error: " + std::string(operation) + " of \"" + std::string(id) +
                  "\" with amount " + std::to_string(amount) + " ignored; amounts start at 1");
    return true;
}

}  // namespace

Inventory::Inventory(std::string_view name) : _name(name) {}

std::optional<engine::files::Path> Inventory::file() const {
    return engine::files::pathFor(_name + kExtension, engine::files::Base::Documents);
}

void Inventory::init(const Json& options) {
    _params = options.is_object() ? options : Json::object();
    load();
}

void Inventory::pickupItem(std::string_view id, int amount) {
    if (refused("pickupItem", id, amount)) return;
    const std::string key(id);
    auto it = _records.find(key);
    if (it == _records.end()) {
        _records[key] = Json{{"time", epochSeconds()}, {"count", 0}};
        it = _records.find(key);
    }
    (*it)["count"] = saturated(std::int64_t{countOf(*it)} + amount);
}

void Inventory::dropItem(std::string_view id, int amount, bool removeRecord) {
    if (refused("dropItem", id, amount)) return;
    const std::string key(id);
    auto it = _records.find(key);
    if (it == _records.end() || countOf(*it) <= 0) return;
    (*it)["count"] = saturated(std::int64_t{countOf(*it)} - amount);
    if (removeRecord) _records.erase(key);
}

bool Inventory::hasItemBeenPickedUp(std::string_view id) const {
    return _records.contains(std::string(id));
}

bool Inventory::isItemCurrentlyHeld(std::string_view id) const {
    return countItem(id) > 0;
}

int Inventory::countItem(std::string_view id) const {
    auto it = _records.find(std::string(id));
    return it == _records.end() ? 0 : countOf(*it);
}

int Inventory::countItems() const {
    std::int64_t total = 0;
    for (const auto& [id, record] : _records.items()) total = std::min(total + countOf(record), kMaxCount);
    return saturated(total);
}

Json Inventory::getItems(bool idsOnly) const {
    Json out = idsOnly ? Json::array() : Json::object();
    for (const auto& [id, record] : _records.items()) {
        if (countOf(record) <= 0) continue;
        if (idsOnly) {
            out.push_back(id);
        } else {
            out[id] = record;
        }
    }
    return out;
}

void Inventory::reset() {
    _records = Json::object();
}

std::string Inventory::export_() const {
    std::string json = encodeJsonText(_records);
    return _encodingDisabled ? json : engine::base64Encode(json);
}

std::optional<Inventory::Decoded> Inventory::decodeText(std::string_view text, bool encodingDisabled,
                                                        std::vector<std::string>* dropped) {
    if (encodingDisabled) {
        auto value = decodeJsonText(text);
        if (value && validRecords(*value, dropped)) return Decoded{std::move(*value), false};
        return std::nullopt;
    }
    if (auto bytes = engine::base64Decode(text)) {
        if (auto value = decodeJsonText(*bytes)) {
            // Base64 of something that is no record table: refused, not read as plain JSON.
            if (validRecords(*value, dropped)) return Decoded{std::move(*value), false};
            return std::nullopt;
        }
    }
    auto value = decodeJsonText(text);
    if (value && validRecords(*value, dropped)) return Decoded{std::move(*value), true};
    return std::nullopt;
}

bool Inventory::import_(const Json& value) {
    if (value.is_string()) {
        auto decoded = decodeText(value.get<std::string>(), _encodingDisabled);
        if (!decoded) return false;
        _records = std::move(decoded->records);
        if (decoded->plainJson) {
            _encodingDisabled = true;
            save();
        }
        return true;
    }
    Json records = value;
    if (!validRecords(records)) return false;
    _records = std::move(records);
    return true;
}

bool Inventory::save() {
    auto path = file();
    if (!path) return false;
    if (_unreadable) {
        engine::print("File error: not saving " + path->string() +
                      ": it could not be read, so it is kept as it is");
        return false;
    }
    return engine::files::writeAtomic(*path, export_());
}

void Inventory::load() {
    _unreadable = false;
    auto path = file();
    if (!path || !engine::files::exists(*path)) return;
    auto text = engine::files::readText(*path);
    if (!text) {
        _unreadable = true;
        return;
    }
    _loaded = true;
    if (isBlank(*text)) {
        _records = Json::object();
        return;
    }
    // Decide before touching the records, so an undecodable file costs nothing in memory either.
    std::vector<std::string> dropped;
    auto decoded = decodeText(*text, _encodingDisabled, &dropped);
    // A Base64 file still loads into a store whose encoding is off.
    if (!decoded && _encodingDisabled) decoded = decodeText(*text, false, &dropped);
    // The good records load; the file as it was stays in place until the next save.
    if (decoded && !dropped.empty() && !keepCopyOfPartlyRead(*path, *text, dropped, "record", "records")) {
        _loaded = false;
        _unreadable = true;
        return;
    }
    if (decoded) {
        _records = std::move(decoded->records);
        if (decoded->plainJson && !_encodingDisabled) {
            // Plain JSON met once is kept plain, rewritten at once.
            _encodingDisabled = true;
            save();
        }
        return;
    }
    if (!setAsideUndecodable(*path)) {
        _loaded = false;
        _unreadable = true;
        return;
    }
    _records = Json::object();
}

void Inventory::disableEncoding() {
    _encodingDisabled = true;
    save();
}

void Inventory::enableEncoding() {
    _encodingDisabled = false;
    save();
}

}  // namespace pockle
