#include "kivo/core/config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"

Json readGameConfig(std::string_view name, bool required) {
    std::string relative = "game/config/" + std::string(name) + ".cfg";
    auto path = engine::files::pathFor(relative, engine::files::Base::Resource);
    if (!path) return Json::object();
    auto value = required ? engine::readJsonFile(*path) : engine::readJsonFileIfExists(*path);
    if (!value) return Json::object();
    if (!value->is_object()) {
        engine::print("File error: " + relative + " is not a JSON record");
        return Json::object();
    }
    return *value;
}

namespace {

const Json& emptyRecord() {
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
    if (it == _record->end() || it->is_null()) return nullptr;
    if (ok(*it)) return &*it;
    const std::string name = _prefix + std::string(key);
    if (!_reported->insert(name).second) return nullptr;
    std::string line = "File error: " + (_file.empty() ? std::string("data") : _file) + ": ";
    if (!_prop.empty()) line += "prop \"" + _prop + "\": ";
    line += "\"" + name + "\" is " + jsonKindName(*it) + ", not " + wanted + "; the default is used";
    engine::print(line);
    return nullptr;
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
    if (std::isnan(d)) return fallback;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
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
    DataReader inner(r ? *r : emptyRecord(), _file, _prop, _reported);
    inner._own = _own;
    inner._prefix = _prefix + std::string(key) + ".";
    return inner;
}

bool configFlag(const Json& config, std::string_view key, bool fallback) {
    auto it = config.find(std::string(key));
    if (it == config.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

double configNumber(const Json& config, std::string_view key, double fallback) {
    auto it = config.find(std::string(key));
    if (it == config.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

double numberOr(const Json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

std::string configText(const Json& config, std::string_view key, std::string_view fallback) {
    auto it = config.find(std::string(key));
    if (it == config.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

bool truthy(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return false;
}

bool settingOn(std::string_view key) {
    return truthy(Pockle.Settings.get(key));
}

double settingNumber(std::string_view key, double fallback) {
    Json v = Pockle.Settings.get(key);
    return v.is_number() ? v.get<double>() : fallback;
}

bool resourceExists(std::string_view relative) {
    if (relative.empty()) return false;
    auto full = engine::files::safeJoin(engine::files::directory(engine::files::Base::Resource), relative);
    return full && engine::files::exists(*full) && !engine::files::isDirectory(*full);
}

std::optional<Json> readResourceRecord(std::string_view relative) {
    auto path = engine::files::pathFor(relative, engine::files::Base::Resource);
    if (!path) return std::nullopt;
    auto parsed = engine::readJsonFileIfExists(*path);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        engine::print("File error: " + path->string() + " is not a JSON record");
        return std::nullopt;
    }
    return parsed;
}

bool gpuTroubleWithCaptures() {
    return Pockle.Device.willGPUHaveIssuesWithCaptures().value_or(false);
}
