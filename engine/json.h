#pragma once

#include <nlohmann/json.hpp>

#include "engine/formats/indexed_map.h"

// Ordered, because "in the definition's order" matters for configs and stage data; indexed, so
// records of many keys (save boxes) are read and changed in constant time per key.
using Json = nlohmann::basic_json<engine::IndexedMap>;
