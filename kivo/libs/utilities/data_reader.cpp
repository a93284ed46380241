/*
 * Reads typed values out of JSON records, giving a default where a value is missing and printing
 * one line where it has the wrong type. DataReader does this for a record whose file is known. The
 * config functions take a bare record instead: when a value is mistyped they search the files
 * stored by rememberConfigFile for the record's origin, then let a DataReader print the line. Sets
 * of names already reported keep repeated reads from printing again.
 */
#include "kivo/libs/utilities/data_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/log.h"

namespace {

const Json& emptyRecord() {
    // Static, so the pointers and references handed out for a missing record stay valid.
    static const Json empty = Json::object();
    return empty;
}

bool isText(const Json& v) {
    return v.is_string();
}
bool isNumber(const Json& v) {
    return v.is_number();
}
bool isFlag(const Json& v) {
    return v.is_boolean();
}
bool isRecord(const Json& v) {
    return v.is_object();
}
bool isList(const Json& v) {
    return v.is_array();
}

}  // namespace

// The three number types share one name, matching isNumber, which accepts them all.
const char* jsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::object:
            return "a record";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::null:
            return "null";
        default:
            return "binary data";
    }
}

// The reader keeps a pointer to the record, not a copy, so the record must outlive it. Anything
// but an object reads as an empty record, and every lookup then gives its default. Without a set
// from the caller the reader makes its own; a set that is passed in must outlive the reader as
// well.
DataReader::DataReader(const Json& record, std::string_view file, std::string_view prop,
                       std::set<std::string>* reported, std::string_view within)
    : _record(record.is_object() ? &record : &emptyRecord()),
      _file(file),
      _prop(prop),
      _prefix(within.empty() ? std::string() : std::string(within) + "."),
      _own(reported ? nullptr : std::make_shared<std::set<std::string>>()),
      _reported(reported ? reported : _own.get()) {}

const Json* DataReader::member(std::string_view key, bool (*ok)(const Json&), const char* wanted) const {
    auto it = _record->find(key);
    // A missing key and an explicit null are treated alike: the default is used and nothing is
    // printed.
    if (it == _record->end() || it->is_null()) return nullptr;
    if (ok(*it)) return &*it;
    reportMistyped(key, wanted);
    return nullptr;
}

void DataReader::reportMistyped(std::string_view key, std::string_view wanted) const {
    auto it = _record->find(key);
    if (it == _record->end()) return;
    const std::string name = _prefix + std::string(key);
    // insert gives false for a name already in the set, which ends the repeat here. The name
    // includes the prefix, so "size" and "thumbnails.size" are reported separately.
    if (!_reported->insert(name).second) return;
    std::string line = "File error: " + (_file.empty() ? std::string("data") : _file) + ": ";
    if (!_prop.empty()) line += "prop \"" + _prop + "\": ";
    // With prop door and key w inside size, the line continues: prop "door": "size.w" is a text,
    // not a number; the default is used.
    line +=
        "\"" + name + "\" is " + jsonKindName(*it) + ", not " + std::string(wanted) + "; the default is used";
    engine::print(line);
}

bool DataReader::has(std::string_view key) const {
    auto it = _record->find(key);
    return it != _record->end() && !it->is_null();
}

std::string DataReader::text(std::string_view key, std::string_view fallback) const {
    const Json* v = member(key, isText, "a text");
    return v ? v->get<std::string>() : std::string(fallback);
}

double DataReader::number(std::string_view key, double fallback) const {
    const Json* v = member(key, isNumber, "a number");
    return v ? v->get<double>() : fallback;
}

int DataReader::integer(std::string_view key, int fallback) const {
    const Json* v = member(key, isNumber, "a number");
    if (!v) return fallback;
    const double d = v->get<double>();
    // NaN passes through clamp unchanged, and converting it to int would be undefined.
    if (std::isnan(d)) return fallback;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting a double outside the int range is undefined. 2.9
    // gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
    return static_cast<int>(std::trunc(std::clamp(d, lo, hi)));
}

bool DataReader::flag(std::string_view key, bool fallback) const {
    const Json* v = member(key, isFlag, "a boolean");
    return v ? v->get<bool>() : fallback;
}

std::optional<std::string> DataReader::optionalText(std::string_view key) const {
    const Json* v = member(key, isText, "a text");
    return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<double> DataReader::optionalNumber(std::string_view key) const {
    const Json* v = member(key, isNumber, "a number");
    return v ? std::optional<double>(v->get<double>()) : std::nullopt;
}

const Json* DataReader::record(std::string_view key) const {
    return member(key, isRecord, "a record");
}

const Json* DataReader::list(std::string_view key) const {
    return member(key, isList, "a list");
}

DataReader DataReader::in(std::string_view key) const {
    const Json* r = record(key);
    // A missing or mistyped nested record gives a reader over the empty record, so callers can
    // chain in() without checking. It shares this reader's set of reported names.
    DataReader inner(r ? *r : emptyRecord(), _file, _prop, _reported);
    // Shares ownership of the set, so the inner reader may outlive this one.
    inner._own = _own;
    // Grows with the depth: in("a") followed by in("b") gives the prefix "a.b.".
    inner._prefix = _prefix + std::string(key) + ".";
    return inner;
}

namespace {

// Every configuration file read so far, as read, so that a mistyped value found later in a record
// taken from one can be traced back to its file. The files are a few kilobytes each.
std::map<std::string, Json, std::less<>>& configFiles() {
    static std::map<std::string, Json, std::less<>> files;
    return files;
}

// The keys already reported, by file: a helper may run every frame.
std::map<std::string, std::set<std::string>, std::less<>>& reportedConfigKeys() {
    static std::map<std::string, std::set<std::string>, std::less<>> reported;
    return reported;
}

struct ConfigOrigin {
    std::string file;
    std::string within;  // "thumbnails" for a nested record, "" for the file's own
};

// Looks for the record in a tree: the record itself when equal, else one holding the key with the
// same value. Lists count as "name.0".
bool findRecord(const Json& node, const Json& record, std::string_view key, bool whole, std::string& path) {
    // Searches depth first and changes path only on success. Each level passes its own extended
    // copy down and takes it back when the record was found below, so the second entry of a list
    // sizes under thumbnails comes out as "thumbnails.sizes.1".
    if (node.is_object()) {
        // record.at(key) relies on the caller having found the key in record; the node, which may
        // lack it, is checked with contains first.
        if (whole ? node == record : (node.contains(key) && node.at(key) == record.at(key))) return true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            std::string inner = path.empty() ? it.key() : path + "." + it.key();
            if (findRecord(it.value(), record, key, whole, inner)) {
                path = std::move(inner);
                return true;
            }
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            std::string inner = (path.empty() ? "" : path + ".") + std::to_string(i);
            if (findRecord(node[i], record, key, whole, inner)) {
                path = std::move(inner);
                return true;
            }
        }
    }
    return false;
}

std::optional<ConfigOrigin> originOf(const Json& record, std::string_view key) {
    // All files are searched for an equal record before the weaker match on one key is tried,
    // since many records may share a key and value. The weaker pass still finds a record that was
    // altered after it was read. Among several matches the first in file name order wins.
    for (bool whole : {true, false}) {
        for (const auto& [file, contents] : configFiles()) {
            std::string path;
            if (findRecord(contents, record, key, whole, path)) return ConfigOrigin{file, path};
        }
    }
    return std::nullopt;
}

// The member when it has the wanted type, else nullptr; a member of another type is reported by
// the reader's line, naming the file found from the record (once per file and key).
template <typename Report>
const Json* configMember(const Json& config, std::string_view key, bool (*ok)(const Json&), Report report) {
    if (!config.is_object()) return nullptr;
    auto it = config.find(key);
    if (it == config.end() || it->is_null()) return nullptr;
    // A value of the right type returns here, so the search through the files is paid for only by
    // mistyped ones.
    if (ok(*it)) return &*it;
    const auto origin = originOf(config, key);
    const std::string file = origin ? origin->file : "a configuration record";
    // report calls the reader's getter for the same type, which fails the same test and prints the
    // line. The set belongs to the file and outlives this reader, and that is what limits the line
    // to once across calls.
    report(DataReader(config, file, {}, &reportedConfigKeys()[file], origin ? origin->within : ""));
    return nullptr;
}

}  // namespace

void rememberConfigFile(std::string_view relative, const Json& value) {
    // Keeps a full copy, replacing an earlier one under the same name. Records from files not
    // stored here are reported as "a configuration record", unless they match one that was.
    configFiles()[std::string(relative)] = value;
}

bool configFlag(const Json& config, std::string_view key, bool fallback) {
    // The value the lambda reads is dropped; the call is made for the line it prints.
    const Json* v = configMember(config, key, isFlag, [&](const DataReader& r) { r.flag(key); });
    return v ? v->get<bool>() : fallback;
}

double configNumber(const Json& config, std::string_view key, double fallback) {
    const Json* v = configMember(config, key, isNumber, [&](const DataReader& r) { r.number(key); });
    return v ? v->get<double>() : fallback;
}

int configInteger(const Json& config, std::string_view key, int fallback) {
    const Json* v = configMember(config, key, isNumber, [&](const DataReader& r) { r.integer(key); });
    // Goes through a reader to get the same truncation and clamping as DataReader::integer. The
    // type has already been checked, so this reader prints nothing.
    return v ? DataReader(config, {}).integer(key, fallback) : fallback;
}

double numberOr(const Json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

std::string configText(const Json& config, std::string_view key, std::string_view fallback) {
    const Json* v = configMember(config, key, isText, [&](const DataReader& r) { r.text(key); });
    return v ? v->get<std::string>() : std::string(fallback);
}

const Json& configRecord(const Json& config, std::string_view key) {
    const Json* v = configMember(config, key, isRecord, [&](const DataReader& r) { r.record(key); });
    // Refers into config when the record is there, so the result must not be used after config is
    // gone.
    return v ? *v : emptyRecord();
}

const Json& configList(const Json& config, std::string_view key) {
    // A separate empty value is needed because emptyRecord is an object, not a list.
    static const Json empty = Json::array();
    const Json* v = configMember(config, key, isList, [&](const DataReader& r) { r.list(key); });
    return v ? *v : empty;
}

void forgetReportedConfigKeys() {
    // Mistyped keys will be printed once more after this; the stored files are kept.
    reportedConfigKeys().clear();
}
