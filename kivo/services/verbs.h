#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The verbs of game/config/verbs.cfg (required): verb key to {text, cursor}. The text is a
// translation key with one "%s" for each name the caller fills in; the cursor names the cursor
// state shown over a prop of that verb.
class Verbs : public Subsystem {
  public:
    Verbs();
    // The configuration as verbs.cfg would hold it (tests).
    explicit Verbs(const Json& config);
    // A verb's phrase with its "%s" marks filled in order.
    static std::string fill(std::string pattern, const std::vector<std::string>& values);

    // The verb's text pattern; for a key without one, the key translated and " %s".
    virtual std::string get(std::string_view verb) const;
    // The verb's cursor state; "default" for a key without one.
    virtual std::string getCursor(std::string_view verb) const;

    // The verb of a prop that names none.
    std::string default_ = "lookAt";

  private:
    Json _config;
};
