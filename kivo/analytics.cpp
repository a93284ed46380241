/*
 * Reads the analytics config once and keeps a framework listener for exactly as long as the object
 * lives.
 */
#include "kivo/analytics.h"

#include "engine/runtime/runtime.h"
#include "kivo/config.h"

Analytics::Analytics() : _config(readGameConfig("analytics")) {
    _listener = engine::runtime().events().addEventListener("kivo", [](const Json&) { return false; });
}

Analytics::~Analytics() {
    engine::runtime().events().removeEventListener(_listener);
}
