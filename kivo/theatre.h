#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/stage.h"
#include "kivo/subsystem.h"

// Stand-in for the theatre until the stage engine lands: one current stage by name, the
// first-stage rule over the flag "theatre-currentStage", and the calls the core makes.
class Theatre : public Subsystem {
  public:
    Theatre();
    ~Theatre() override;
    // Removes the terminal command the constructor registered.
    void destroy() override;

    void onLoad(std::string_view slot) override;
    void reset() override;

    virtual Stage* getCurrentStage() const { return _current.get(); }
    void destroyCurrentStage();
    std::string getFirstStage() const;
    std::optional<std::string> firstStageBeforeFirstChapter() const;
    // The stage the slot was left in, else the first stage of a new game.
    Stage* loadFirstStage();
    Stage* loadStage(std::string_view path);
    void changeStage(std::string_view path);
    virtual std::optional<std::string> goToPreviousStage();
    virtual bool hasPrimaryWindow() const { return false; }
    virtual void closePrimaryWindow() {}
    virtual void clearPrimaryProp() {}
    virtual bool cursorShouldBeDisabledInCurrentStage() const;
    virtual bool isChanging() const { return false; }

    const std::set<std::string>& visitedStages() const { return _visited; }

  private:
    Json _config;
    std::unique_ptr<Stage> _current;
    std::optional<std::string> _previousStage;
    std::set<std::string> _visited;
    std::uint64_t _loadStageCommand = 0;
};
