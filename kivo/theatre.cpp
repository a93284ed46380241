/*
 * Holds the one current stage and records the player's way through the stages in the game's flags.
 * The first-stage rule, the terminal command and going back all end in loadStage, which remembers
 * the stage being left, builds the new one, writes the flags and then announces it. onLoad reads
 * the visited list back, so kivo and its flags must exist before either runs.
 */
#include "kivo/theatre.h"

#include "engine/runtime/runtime.h"
#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/flags.h"
#include "kivo/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"

Theatre::Theatre() : _config(readGameConfig("theatre")) {
    _loadStageCommand = Pockle.Terminal.registerCommand(
        "loadStage",
        [this](const pockle::TerminalLibrary::Arguments& args) {
            if (!args.empty() && args[0].is_string()) changeStage(args[0].get<std::string>());
        },
        "Load a stage.");
}

Theatre::~Theatre() {
    destroy();
}

void Theatre::destroy() {
    // The command holds this object's pointer, so it must go before the object does. Clearing the
    // id lets the destructor call destroy again without a second removal.
    if (_loadStageCommand) Pockle.Terminal.unregisterCommand("loadStage", _loadStageCommand);
    _loadStageCommand = 0;
}

void Theatre::onLoad(std::string_view) {
    // Emptied first so that stages visited in the slot played before do not carry over.
    _visited.clear();
    Json visited = kivo->flags->get("theatre-visitedStages");
    if (visited.is_array())
        for (const auto& v : visited)
            if (v.is_string()) _visited.insert(v.get<std::string>());
}

void Theatre::reset() {
    _visited.clear();
    _previousStage.reset();
    destroyCurrentStage();
}

void Theatre::destroyCurrentStage() {
    _current.reset();
}

std::string Theatre::getFirstStage() const {
    return configText(_config, "firstStage", "city1/prologue");
}

std::optional<std::string> Theatre::firstStageBeforeFirstChapter() const {
    std::string s = configText(_config, "firstStageBeforeFirstChapter");
    if (s.empty()) return std::nullopt;
    return s;
}

Stage* Theatre::loadFirstStage() {
    Json current = kivo->flags->get("theatre-currentStage");
    // A slot left at the credits starts again: the reset and the null value lead into the new-game
    // branch below.
    if (current == Json("credits")) {
        kivo->reset();
        current = nullptr;
    }
    if (!current.is_string() || current.get<std::string>().empty()) {
        if (auto before = firstStageBeforeFirstChapter()) {
            kivo->startGame();
            kivo->flags->set("playGamePressed", true);
            Pockle.Timer.performWithDelay(1, [](const Json&) {
                // The timer fires later, when the game object may already be gone.
                if (!kivo) return;
                if (kivo->frontend->isOpen()) kivo->frontend->toggle();
                kivo->flags->set("frontendClosed", true);
            });
            return loadStage(*before);
        }
        return loadStage(getFirstStage());
    }
    return loadStage(current.get<std::string>());
}

Stage* Theatre::loadStage(std::string_view path) {
    // Must come before the assignment below, which destroys the stage being left.
    if (_current) _previousStage = _current->getName();
    _current = std::make_unique<Stage>(path);
    kivo->flags->set("theatre-currentStage", std::string(path));
    // insert tells whether the id is new, so the flag list is rewritten on a first visit only.
    if (_visited.insert(_current->getId()).second) {
        Json list = Json::array();
        for (const auto& v : _visited) list.push_back(v);
        kivo->flags->set("theatre-visitedStages", list, {}, true);
    }
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "stage"}, {"phase", "loaded"}, {"stage", _current->getId()}});
    return _current.get();
}

void Theatre::changeStage(std::string_view path) {
    loadStage(path);
}

std::optional<std::string> Theatre::goToPreviousStage() {
    if (!_previousStage) return std::nullopt;
    // Copied because loadStage overwrites _previousStage while the path it was given is still in
    // use.
    std::string target = *_previousStage;
    changeStage(target);
    return target;
}

bool Theatre::cursorShouldBeDisabledInCurrentStage() const {
    if (!_current || kivo->frontend->isOpen()) return false;
    auto it = _config.find("cursorDisabledStages");
    if (it == _config.end() || !it->is_array()) return false;
    const std::string& id = _current->getId();
    // The prefix is 12 characters long, so the configuration may write game-stages-abc or just
    // abc.
    std::string bare = id.starts_with("game-stages-") ? id.substr(12) : id;
    for (const auto& s : *it)
        if (s.is_string() && (s.get<std::string>() == id || s.get<std::string>() == bare)) return true;
    return false;
}
