#pragma once

#include <string>
#include <string_view>

#include "kivo/subsystem.h"

// Stand-in for the verbs until they are built.
class Verbs : public Subsystem {
  public:
    virtual std::string get(std::string_view verb) const { return std::string(verb) + " %s"; }
    virtual std::string getCursor(std::string_view verb) const {
        (void)verb;
        return "default";
    }
};
