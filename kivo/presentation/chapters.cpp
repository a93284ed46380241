/*
 * Moves the story between chapters by writing flags and having the theatre load the card stage,
 * and looks up the record that belongs to a number. next goes through set, which checks the number
 * against the configuration, stores it, and clears away the old room and any leftover card before
 * loading the new one. The object itself holds only the configuration; progress is read from
 * kivo's flags on every call.
 */
#include "kivo/presentation/chapters.h"

#include <utility>

#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"

namespace {

constexpr const char* kCardStage = "newChapter";
// The card is loaded by the short name but recognised among the theatre's stages by this ID, so
// the two must change together.
constexpr const char* kCardId = "kivo-assets-stages-newChapter";

bool isRecord(const Json& config, const char* key) {
    return config.contains(key) && config[key].is_object();
}

}  // namespace

Chapters::Chapters() : Chapters(readGameConfig("chapters")) {}

Chapters::Chapters(Json config) : _config(std::move(config)) {
    if (!_config.is_object()) _config = Json::object();
    // Each mistyped key is reported by the readers' line, once per file and key.
    if (_config.contains("chapters") && !_config["chapters"].is_array()) {
        configList(_config, "chapters");
        // getCount trusts that a "chapters" key is a list: left in, an object with three keys
        // would count as three chapters.
        _config.erase("chapters");
    }
    for (const char* key : {"prologue", "epilogue"})
        if (_config.contains(key) && !_config[key].is_object()) {
            configRecord(_config, key);
            _config.erase(key);
        }
}

void Chapters::next(std::optional<std::string> stage) {
    set(getCurrent() + 1, std::move(stage));
}

bool Chapters::set(int chapter, std::optional<std::string> stage) {
    if (stage) setNextStage(*stage);
    // Chapter 0 has a card only with a prologue record; below 0 there is none.
    const bool exists =
        chapter == 0 ? hasPrologue() : chapter > 0 && (chapter <= getCount() || hasEpilogue());
    if (!exists) {
        engine::print("Chapters: no chapter " + std::to_string(chapter) + " to show");
        return false;
    }
    // Stored before the theatre is looked for, so false can also mean that the number has moved on
    // but no card was loaded.
    setCurrent(chapter);
    if (!kivo || !kivo->theatre) return false;
    // The old room stays the theatre's current stage until the card's own change replaces it.
    if (Stage* current = kivo->theatre->getCurrentStage()) current->destroy();
    // A card still showing is no current stage: left alone it would finish and change stage too.
    for (const auto& stage : kivo->theatre->getStages())
        if (stage->getID() == kCardId && !stage->isDestroyed()) {
            stage->destroy();
            stage->markForRemoval();
        }
    return kivo->theatre->loadStage(kCardStage) != nullptr;
}

int Chapters::getCurrent() const {
    if (!kivo) return 0;
    const Json value = kivo->flags->get("currentChapter");
    // A flag that holds no number counts as 0, so the first next leads to chapter 1.
    return value.is_number() ? value.get<int>() : 0;
}

void Chapters::setCurrent(int chapter) {
    if (kivo) kivo->flags->set("currentChapter", chapter);
}

int Chapters::getCount() const {
    return _config.contains("chapters") ? static_cast<int>(_config["chapters"].size()) : 0;
}

Json Chapters::getQuote(int chapter) const {
    if (chapter == 0 && hasPrologue()) return getPrologueQuote();
    // With three chapters, 2 gives its own record and 4 the epilogue or null. A 0 without a
    // prologue, like a negative number, falls through to getChapterQuote, which answers null.
    if (chapter > getCount()) return getEpilogueQuote();
    return getChapterQuote(chapter);
}

Json Chapters::getPrologueQuote() const {
    return hasPrologue() ? _config["prologue"] : Json();
}

Json Chapters::getEpilogueQuote() const {
    return hasEpilogue() ? _config["epilogue"] : Json();
}

Json Chapters::getChapterQuote(int chapter) const {
    // This test also covers a missing list: the count is then 0 and every number is turned away
    // before the lookup below, which needs the key to exist. Chapter 1 is at index 0.
    if (chapter < 1 || chapter > getCount()) return Json();
    const Json& record = _config["chapters"][static_cast<std::size_t>(chapter - 1)];
    return record.is_object() ? record : Json();
}

bool Chapters::hasPrologue() const {
    return isRecord(_config, "prologue");
}

bool Chapters::hasEpilogue() const {
    return isRecord(_config, "epilogue");
}

std::string Chapters::getNextStage() const {
    if (kivo) {
        const Json stage = kivo->flags->get("stageAfterChapter");
        // An empty name counts as not set and falls through to the theatre's first stage.
        if (stage.is_string() && !stage.get<std::string>().empty()) return stage.get<std::string>();
        if (kivo->theatre) return kivo->theatre->getFirstStage();
    }
    return {};
}

void Chapters::setNextStage(std::string_view stage) {
    if (kivo) kivo->flags->set("stageAfterChapter", std::string(stage));
}

bool Chapters::isChanging() const {
    return kivo && truthy(kivo->flags->get("isChangingChapter"));
}

bool Chapters::isShowingCard() {
    return kivo && kivo->flags && truthy(kivo->flags->get("game-stages-newChapter-showingChapterScreen"));
}
