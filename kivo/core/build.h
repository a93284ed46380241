#pragma once

#include <string>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The running build: version, build number and release stage, from game/config/build.cfg.
class Build : public Subsystem {
  public:
    Build();

    std::string versionNumber() const;
    // The configured build, else the local time of the call as "%Y.%m.%d.%H%M".
    std::string buildNumber() const;
    std::string buildStage() const;
    bool isAlpha() const { return buildStage() == "alpha"; }
    bool isBeta() const { return buildStage() == "beta"; }
    bool isRelease() const { return buildStage() == "release"; }
    // The highest image variant in use: 1, 2, 3 or 4; 4 is lowered to 2 on Android and the web.
    int maxImageSuffix() const;
    std::string maxImageSuffixText() const;

    const Json& config() const { return _config; }

  private:
    Json _config;
};
