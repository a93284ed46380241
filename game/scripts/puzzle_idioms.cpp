/*
 * Shared helpers that room scripts call to guard puzzles, check answers, and drive props,
 * animations and timed effects. Progress lives in stage flags and answers in lists owned by the
 * caller, so nothing is remembered here between calls. A puzzle room ends in solve, which raises
 * flags and books a stage change; the room that opens next reads them through revealState or
 * showOpened. Delayed work runs on stage timers and so ends when the stage does. Services reached
 * through kivo are tested for null before use, and the step is skipped without them.
 */
#include "game/scripts/puzzle_idioms.h"

#include <memory>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace rooms {

void play(std::string_view sound) {
    if (!sound.empty() && kivo->audio) kivo->audio->play(sound);
}

void preamble(std::string_view area, std::optional<std::string> back) {
    if (kivo->locations) kivo->locations->setArea(std::string(area));
    // Without a back target the theatre keeps the previous stage name it already had.
    if (back && kivo->theatre) kivo->theatre->setPreviousStageName(std::move(back));
}

std::string stageID(std::string_view stageName) {
    return "game-stages-" + std::string(stageName);
}

bool cameFrom(std::initializer_list<std::string_view> stageNames) {
    if (!kivo->theatre) return false;
    const auto& last = kivo->theatre->getLastVisitedStageID();
    // With no last stage on record the answer is false, whatever names are listed.
    if (!last) return false;
    for (auto name : stageNames)
        if (*last == stageID(name)) return true;
    return false;
}

void arrivalSound(std::string_view sound, std::initializer_list<std::string_view> stageNames) {
    if (cameFrom(stageNames)) play(sound);
}

void solve(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string_view justFlag,
           std::optional<std::string> target, std::string_view sound) {
    // The flags go up before the timer is booked, because the target stage reads them as it
    // builds.
    stage.setFlag(solvedFlag, true, ns);
    if (!justFlag.empty()) stage.setFlag(justFlag, true, ns);
    play(sound);
    if (!target) return;
    // A stage timer: leaving within the half second cancels the change, the flags stay set.
    stage.performWithDelay(500, [target = std::move(*target)](const Json&) {
        if (kivo->theatre) kivo->theatre->changeStage(target);
    });
}

Reveal revealState(Stage& stage, std::string_view ns, std::string_view solvedFlag,
                   std::string_view justFlag) {
    // The just flag is tested first because solve raises both; testing the solved flag first would
    // answer Opened and the reveal would never show.
    if (!justFlag.empty() && isSet(stage.getFlag(justFlag, ns))) {
        // Reading uses the flag up: a second call during the same build answers Opened, so call
        // this once per build and keep the result.
        stage.setFlag(justFlag, false, ns);
        return Reveal::JustOpened;
    }
    return isSet(stage.getFlag(solvedFlag, ns)) ? Reveal::Opened : Reveal::Closed;
}

void showOpened(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string_view justFlag,
                std::function<void()> show) {
    switch (revealState(stage, ns, solvedFlag, justFlag)) {
        case Reveal::JustOpened:
            // The just flag is already down here, so if the player leaves before the timer fires,
            // the next build takes the Opened path and shows the props at once.
            stage.performWithDelay(500, [show = std::move(show)](const Json&) { show(); });
            break;
        case Reveal::Opened:
            show();
            break;
        case Reveal::Closed:
            break;
    }
}

std::string twin(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string lockStage,
                 std::string openStage) {
    return isSet(stage.getFlag(solvedFlag, ns)) ? std::move(openStage) : std::move(lockStage);
}

std::vector<Json> listOf(const Json& value) {
    std::vector<Json> out;
    if (value.is_array())
        for (const auto& entry : value) out.push_back(entry);
    return out;
}

bool everyPiece(const std::vector<Json>& states, const Json& solution) {
    // Equal lengths keep the index below in range. Two empty lists pass as a match.
    if (!solution.is_array() || solution.size() != states.size()) return false;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] != solution[i]) return false;
    return true;
}

Step stepByStep(std::vector<Json>& attempt, const Json& entry, const Json& solution) {
    // The length test must precede the indexing. With solution [3,1,2] and attempt [3], entry 1 is
    // Right, while entry 3 is Wrong and empties the attempt; the wrong entry is not kept as a new
    // first step.
    if (!solution.is_array() || attempt.size() >= solution.size() || solution[attempt.size()] != entry) {
        attempt.clear();
        return Step::Wrong;
    }
    attempt.push_back(entry);
    // A complete attempt stays full, so the next entry counts as Wrong unless the caller clears it
    // first.
    return attempt.size() == solution.size() ? Step::Complete : Step::Right;
}

bool slidingWindow(std::vector<Json>& current, const Json& entry, const Json& solution) {
    current.push_back(entry);
    // A solution that is no list gives size 0, so the loop empties the window and the answer is
    // false.
    const std::size_t size = solution.is_array() ? solution.size() : 0;
    while (current.size() > size && !current.empty()) current.erase(current.begin());
    // For solution [1,2], a window [1,1] and entry 2 become [1,1,2], then [1,2], which matches.
    // The size test is needed because everyPiece accepts two empty lists.
    return size > 0 && everyPiece(current, solution);
}

std::optional<bool> fixedAttempt(std::vector<Json>& current, const Json& entry, const Json& solution) {
    current.push_back(entry);
    const std::size_t size = solution.is_array() ? solution.size() : 0;
    // No verdict until enough entries are in. The list is not cleared after one, so the caller
    // must empty it; otherwise the next entry makes it too long and the answer is false.
    if (current.size() < size) return std::nullopt;
    return everyPiece(current, solution);
}

Json field(const Prop& prop, std::string_view key) {
    return prop.getProperty(key);
}

int indexOf(const Prop& prop) {
    const Json index = prop.getProperty("index");
    if (index.is_number()) return index.get<int>();
    if (index.is_string()) {
        try {
            // Text such as "12" gives 12; text without a leading number, or one too large for an
            // int, falls to 0.
            return std::stoi(index.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

Prop* member(const std::vector<Prop*>& family, int index) {
    // The first match wins. A prop without an index reads as 0, so it can answer a search for 0.
    for (Prop* prop : family)
        if (prop && indexOf(*prop) == index) return prop;
    return nullptr;
}

bool useUp(std::string_view itemId) {
    if (kivo->inventory) kivo->inventory->dropItem(itemId);
    return true;
}

void itemProp(Stage& stage, std::string_view propId, std::string_view itemId, bool open) {
    const bool taken = kivo->inventory && kivo->inventory->hasItemBeenPickedUp(itemId);
    if (open && !taken)
        stage.showProp(propId);
    else
        stage.hideProp(propId);
}

Json randomStart(Stage& stage, std::string_view flag, std::optional<std::string_view> ns,
                 const std::function<Json()>& draw) {
    Json stored = stage.getFlag(flag, ns);
    // Only null means not drawn yet; a stored 0 or false is kept.
    if (!stored.is_null()) return stored;
    stored = draw();
    stage.setFlag(flag, stored, ns);
    return stored;
}

void oneShot(Animation& animation, std::function<void()> onEnded) {
    animation.pause();
    animation.setListener([onEnded = std::move(onEnded)](const Json& notice, Animation& self) {
        if (notice.value("phase", "") != "ended") return;
        // Pausing comes before the callback, so onEnded may restart the animation without being
        // stopped again.
        self.pause();
        if (onEnded) onEnded();
    });
}

void playOneShot(Animation& animation, std::string_view sequence) {
    // The sequence is chosen before the frame, so that frame 1 belongs to the new one.
    if (!sequence.empty()) animation.setSequence(sequence, true);
    animation.setFrame(1, true);
    animation.resume();
}

void showEnd(Animation& animation) {
    // Frames count from 1, so the count is also the last frame, here of whichever sequence is
    // current.
    animation.setFrame(animation.countFrames(animation.getCurrentSequence()), true);
    animation.pause();
}

namespace {

void blinkStep(Stage& stage, std::string id, double periodMs, bool on) {
    if (on)
        stage.showProp(id);
    else
        stage.hideProp(id);
    Stage* self = &stage;
    // Each step books the next with the state reversed, so 500 ms gives a full cycle of one
    // second. The raw stage pointer relies on the timer ending with the stage.
    stage.performWithDelay(periodMs, [self, id = std::move(id), periodMs, on](const Json&) {
        blinkStep(*self, id, periodMs, !on);
    });
}

void flickerStep(Stage& stage, std::string id, bool lit) {
    // A missing prop is skipped but the chain goes on.
    if (Prop* lamp = stage.getProp(id)) setAlpha(*lamp, lit ? 1 : 0.01);
    const auto ms = static_cast<double>(Pockle.Random.inRange(50, 100));
    Stage* self = &stage;
    stage.performWithDelay(ms,
                           [self, id = std::move(id), lit](const Json&) { flickerStep(*self, id, !lit); });
}

}  // namespace

void blink(Stage& stage, std::string_view propId, double periodMs) {
    blinkStep(stage, std::string(propId), periodMs, true);
}

void flickerOnOff(Stage& stage, std::string_view propId) {
    flickerStep(stage, std::string(propId), false);
}

void firstVisitLine(Stage& stage, std::string_view place, double delayMs) {
    if (isSet(stage.getFlag("introTextSeen"))) return;
    // Set before the delay, so leaving early forfeits the line: later builds return above.
    stage.setFlag("introTextSeen", true);
    stage.performWithDelay(delayMs,
                           [line = "will-locations-will_" + std::string(place)](const Json&) { play(line); });
}

void putBack(Stage& stage, std::string_view item, std::string_view flag, std::string_view propId,
             std::string_view sound) {
    stage.setFlag(flag, true);
    stage.showProp(propId);
    if (kivo->inventory) kivo->inventory->dropItem(item);
    play(sound);
}

void showIfReplaced(Stage& stage, std::string_view flag, std::string_view propId) {
    if (isSet(stage.getFlag(flag)))
        stage.showProp(propId);
    else
        stage.hideProp(propId);
}

void revealInPlace(Stage& stage, std::string_view ns, std::string_view solvedFlag,
                   std::initializer_list<std::string_view> propIds, std::string_view openSound) {
    // With no just flag and no target, solve stops after the unlock sound, and the next build
    // finds the puzzle simply opened.
    solve(stage, ns, solvedFlag, {}, std::nullopt);
    // Copied into strings because the views may not outlive this call, while the timer runs later.
    std::vector<std::string> ids(propIds.begin(), propIds.end());
    stage.performWithDelay(500, [&stage, ids = std::move(ids), sound = std::string(openSound)](const Json&) {
        play(sound);
        for (const auto& id : ids) stage.showProp(id);
    });
}

Drag dragPhase(Stage& stage, Prop& prop, const Json& touch) {
    const std::string phase = touch.is_object() ? touch.value("phase", "") : "";
    // A touch without a phase leaves the focus untouched.
    if (phase.empty()) return Drag::None;
    if (phase == "justPressed" || phase == "pressed") {
        stage.setFocus(&prop);
        return phase == "pressed" ? Drag::Move : Drag::Grab;
    }
    stage.setFocus(nullptr);
    return Drag::Drop;
}

}  // namespace rooms
