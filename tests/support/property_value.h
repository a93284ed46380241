/*
 * Gives tests a number that code working through engine::PropertyTarget can read and write by
 * name, while the test reads the same field directly.
 */
#pragma once

#include <string_view>

#include "engine/json.h"
#include "engine/runtime/property_target.h"

namespace testing_support {

// A transition target with one numeric property, "x".
class Value : public engine::PropertyTarget {
  public:
    double x = 0;
    bool hasProperty(std::string_view name) const override { return name == "x"; }
    Json get(std::string_view name) const override { return name == "x" ? Json(x) : Json(); }
    bool set(std::string_view name, const Json& value) override {
        // An unknown name or a non-number answers false and leaves x untouched.
        if (name != "x" || !value.is_number()) return false;
        x = value.get<double>();
        return true;
    }
};

}  // namespace testing_support
