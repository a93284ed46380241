/*
 * Small helpers for room scripts: flag tests, button light, pointer focus, frame beats, number
 * sequences, chapter gateways, stage links and flashbacks. isSet is the common test for flags and
 * settings, here and in the puzzle helpers. Sequences belong to the caller, while a switched-off
 * link is kept in the prop's own parameters. Gateways and flashbacks end in a chapter card or a
 * stage change.
 */
#include "game/scripts/room_idioms.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/locations.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"

namespace rooms {

bool isSet(const Json& value) {
    // Only null and false are off, so 0 and an empty text count as on.
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

void openingLines(std::optional<std::string> parent) {
    preamble("city1", std::move(parent));
}

void setAlpha(Prop& prop, double alpha) {
    if (prop.getVisual()) prop.getVisual()->alpha = alpha;
}

double getAlpha(const Prop& prop) {
    // A prop without a visual reads as 0, the same as a fully transparent one.
    return prop.getVisual() ? prop.getVisual()->alpha : 0;
}

void pressLitButton(Prop& button, std::string_view sound) {
    setAlpha(button, 1);
    if (!sound.empty() && kivo->audio) kivo->audio->play(sound);
}

void releaseLitButton(Prop& button, std::string_view sound) {
    setAlpha(button, 0.01);
    if (!sound.empty() && kivo->audio) kivo->audio->play(sound);
}

void holdFocus(Stage& stage, Prop& prop) {
    stage.setFocus(&prop);
}

void releaseFocus(Stage& stage) {
    stage.setFocus(nullptr);
}

bool Beat::tick() {
    ++_count;
    // Half a second is 30 frames, so ticks 30, 60 and 90 answer true. A beat shorter than one
    // frame rounds down to 0 and never fires; the first test also prevents division by zero.
    return _frames > 0 && _count % _frames == 0;
}

bool slidingWindow(std::vector<int>& current, int value, const std::vector<int>& required) {
    current.push_back(value);
    while (current.size() > required.size() && !current.empty()) current.erase(current.begin());
    // An empty required list never matches, though the window then equals it.
    return !required.empty() && current == required;
}

std::optional<bool> fixedLength(const std::vector<int>& current, const std::vector<int>& required) {
    if (current.size() < required.size()) return std::nullopt;
    // Nothing is trimmed here, so a sequence longer than the required one fails.
    return current == required;
}

std::vector<int> intList(const Json& value) {
    std::vector<int> out;
    if (!value.is_array()) return out;
    for (const auto& entry : value)
        if (entry.is_number()) out.push_back(entry.get<int>());
    return out;
}

void exitGateway(int chapter, const std::string& target) {
    if (kivo->chapters && kivo->chapters->getCurrent() == chapter)
        kivo->chapters->next(target);
    else if (kivo->theatre)
        kivo->theatre->changeStage(target);
}

void entryGateway(Stage& stage, int chapter) {
    // The chapter card gets this stage's own name as its target, and the cover stays up in this
    // branch.
    if (kivo->chapters && kivo->chapters->getCurrent() == chapter)
        kivo->chapters->next(stage.getName());
    else
        stage.hideProp("black");
}

void switchOffLink(Prop& prop, const Json& description) {
    Json& params = prop.params();
    // Saved before the erase below. On a second call "stage" is already gone, so the saved link is
    // not overwritten.
    if (params.contains("stage") && !params["stage"].is_null()) params["stage0"] = params["stage"];
    params.erase("stage");
    if (!description.is_null()) prop.setDescription(description);
}

void restoreLink(Prop& prop) {
    Json& params = prop.params();
    // "stage0" stays, so the link can be switched off and restored repeatedly. A description
    // changed by switchOffLink is not put back.
    if (params.contains("stage0")) params["stage"] = params["stage0"];
}

std::string playVariant(std::string_view base, int count) {
    const std::string name = std::string(base) + std::to_string(Pockle.Random.inRange(1, count));
    if (kivo->audio) kivo->audio->play(name);
    return name;
}

void flashbackTrigger(Stage& stage, std::string_view id) {
    // Recorded before any early return, so the flag names this room's flashback even when none is
    // started.
    kivo->flags->set("currentFlashback", std::string(id));
    const auto& last = kivo->theatre->getLastVisitedStageID();
    // Coming back from the flashback stage only flashes; without this return, the room could send
    // the player straight there again.
    if (last && *last == "game-stages-flashback") {
        stage.flash();
        return;
    }
    // A flashback already seen stops here unless the replay setting is on.
    if (isSet(kivo->flags->get("flashbackSeen-" + std::string(id))) &&
        !isSet(Pockle.Settings.get("flashbacksAllowReplays")))
        return;
    // Both checks are stage timers: leaving the room or opening the menu within the second
    // means no flashback this time.
    Stage* self = &stage;
    // The menu is checked at 500 ms and again at 1000 ms, and the change needs it closed both
    // times.
    stage.performWithDelay(500, [self](const Json&) {
        if (kivo->frontend && kivo->frontend->isOpen()) return;
        self->performWithDelay(500, [](const Json&) {
            if (kivo->frontend && kivo->frontend->isOpen()) return;
            kivo->theatre->changeStage("flashback");
        });
    });
}

}  // namespace rooms
