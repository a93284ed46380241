/*
 * Reads JSON records from the game's resources and turns loosely typed settings into plain values.
 * Both readers resolve the path under the resource directory and reject a value that is not an
 * object; readGameConfig answers failure with an empty record, readResourceRecord with nothing.
 * The settings helpers ask Pockle.Settings at each call, so they follow later changes.
 */
#include "kivo/core/config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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
    // Reached only with a proper record, so a missing or malformed file is never remembered.
    rememberConfigFile(relative, *value);
    return *value;
}

bool truthy(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    // Text, null, arrays and objects all count as off, so a setting stored as the text "true" is
    // off.
    return false;
}

bool settingOn(std::string_view key) {
    return truthy(Pockle.Settings.get(key));
}

double settingNumber(std::string_view key, double fallback) {
    Json v = Pockle.Settings.get(key);
    // A boolean or numeric text also gives the fallback: "5" is not read as 5.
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
    // An unknown answer from the device counts as no trouble.
    return Pockle.Device.willGPUHaveIssuesWithCaptures().value_or(false);
}
