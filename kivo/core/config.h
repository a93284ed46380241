#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/libs/utilities/data_reader.h"

// Reads game/config/<name>.cfg from the resources. A missing optional file is an empty record
// without a line; a missing required one, or one that is not a JSON record, prints one line and
// gives an empty record.
Json readGameConfig(std::string_view name, bool required = false);

// A setting or flag counts as on when it is true or a non-zero number.
bool truthy(const Json& value);
// The setting's value, or the fallback when it has none.
bool settingOn(std::string_view key);
double settingNumber(std::string_view key, double fallback);

// Whether a file (not a folder) lies in the resources, by its path relative to them.
bool resourceExists(std::string_view relative);
// The resource file as a JSON record; nothing when absent, one line when it is not a record.
std::optional<Json> readResourceRecord(std::string_view relative);
// The graphics device is one whose screen captures are known to go wrong.
bool gpuTroubleWithCaptures();
