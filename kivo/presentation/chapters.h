#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The story's chapters: the current number lives in the flag "currentChapter"; moving on shows
// the chapter card, the framework stage "newChapter", which then changes to the stage named in
// "stageAfterChapter". Quotes come from game/config/chapters.cfg: `chapters` (the first for
// chapter 1), an optional `prologue` (chapter 0) and an optional `epilogue` (every number beyond).
class Chapters : public Subsystem {
  public:
    // Reads game/config/chapters.cfg; tests pass their own configuration.
    Chapters();
    explicit Chapters(Json config);

    // set with the current number + 1.
    void next(std::optional<std::string> stage = std::nullopt);
    // Stores the stage (when given); shows the card of a chapter that exists. A number no card
    // can be shown for changes nothing else and answers false with one printed line.
    bool set(int chapter, std::optional<std::string> stage = std::nullopt);

    int getCurrent() const;
    void setCurrent(int chapter = 0);
    int getCount() const;
    // The record the card shows for a number: the prologue for 0 (when there is one), the
    // epilogue beyond the count, else the chapter's own; null when there is none.
    Json getQuote(int chapter) const;
    Json getPrologueQuote() const;
    Json getEpilogueQuote() const;
    Json getChapterQuote(int chapter) const;
    virtual bool hasPrologue() const;
    bool hasEpilogue() const;
    // The flag "stageAfterChapter", else the theatre's first stage.
    std::string getNextStage() const;
    void setNextStage(std::string_view stage);
    bool isChanging() const;
    // The core's name for isChanging.
    virtual bool isChangingChapter() const { return isChanging(); }
    // The card stage's flag "showingChapterScreen", kept under the stage name "newChapter":
    // while it is up the player tools stay shut and the camera takes nothing.
    static bool isShowingCard();

  private:
    Json _config;
};
