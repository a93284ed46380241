#pragma once

#include <nlohmann/json.hpp>

// Ordered, because "in the definition's order" matters for configs and stage data.
using Json = nlohmann::ordered_json;
