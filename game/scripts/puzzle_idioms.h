#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

class Animation;
class Prop;
class Stage;

// The forms the second city's, the island's and the temple's room scripts share. They build on
// room_idioms.h (isSet, alpha, focus, sequence checks, chapter gateways, sound variants).
namespace rooms {

// Build preamble: the area ("city2" or "world") and the back target (none at a top stage).
void preamble(std::string_view area, std::optional<std::string> back);

// The stage id a stage name has ("game-stages-" in front).
std::string stageID(std::string_view stageName);
// Whether the last visited stage is one of the named stages.
bool cameFrom(std::initializer_list<std::string_view> stageNames);
// Plays the arrival sound only when the player came from one of the named stages.
void arrivalSound(std::string_view sound, std::initializer_list<std::string_view> stageNames);

// A solved puzzle: sets the solved flag and (when named) the "Just" flag in the namespace, plays
// the sound at once (none when empty) and changes to the target after 500 ms (none: no change).
// The caller marks itself completed.
void solve(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string_view justFlag,
           std::optional<std::string> target, std::string_view sound = "generic-doorUnlock");

// What a target stage shows on build: the reveal once (the "Just" flag is cleared here), then the
// opened state without ceremony.
enum class Reveal { Closed, JustOpened, Opened };
Reveal revealState(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string_view justFlag);
// The opened props shown by `show`: 500 ms after the build the first time (the reveal), at once
// on later builds, never while closed.
void showOpened(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string_view justFlag,
                std::function<void()> show);

// The open/closed twin: the opened view when the solved flag is set, else the lock.
std::string twin(Stage& stage, std::string_view ns, std::string_view solvedFlag, std::string lockStage,
                 std::string openStage);

// Solution checks over lists read from stage data or flags.
// Every piece: true when every state equals the solution at the same place.
bool everyPiece(const std::vector<Json>& states, const Json& solution);
// Step by step: the entry at the attempt's next place is judged; a wrong one clears the attempt.
enum class Step { Wrong, Right, Complete };
Step stepByStep(std::vector<Json>& attempt, const Json& entry, const Json& solution);
// Sliding window and fixed attempt for any entries (texts, booleans, numbers).
bool slidingWindow(std::vector<Json>& current, const Json& entry, const Json& solution);
std::optional<bool> fixedAttempt(std::vector<Json>& current, const Json& entry, const Json& solution);

// A list from stage data or a flag (empty when it is no list).
std::vector<Json> listOf(const Json& value);

// A prop's own definition field (null when absent), and its `index` (0 when absent).
Json field(const Prop& prop, std::string_view key);
int indexOf(const Prop& prop);
// The member of a family with that index, or nullptr.
Prop* member(const std::vector<Prop*>& family, int index);

// Item use: drops a used-up item and says the use was consumed.
bool useUp(std::string_view itemId);

// An item prop inside a container: shown only when the container is open and the item has never
// been picked up.
void itemProp(Stage& stage, std::string_view propId, std::string_view itemId, bool open);

// A random start drawn once and stored at once: the stored value when there is one, else the drawn
// one, written to the flag before it is returned.
Json randomStart(Stage& stage, std::string_view flag, std::optional<std::string_view> ns,
                 const std::function<Json()>& draw);

// One-shot animation: paused on build with a listener that pauses it at its end (then calls
// onEnded); `play` starts it from frame 1; `showEnd` sets the last frame at once.
void oneShot(Animation& animation, std::function<void()> onEnded = nullptr);
void playOneShot(Animation& animation, std::string_view sequence = {});
void showEnd(Animation& animation);

// A blink: shows and hides the prop every period, for as long as the stage stands.
void blink(Stage& stage, std::string_view propId, double periodMs = 500);
// A lamp's flicker: the prop dark (alpha 0.01) and lit (alpha 1) by turns, starting dark, each for
// a drawn 50 to 100 ms, for as long as the stage stands.
void flickerOnOff(Stage& stage, std::string_view propId);

// First-visit voice line: the first build sets "introTextSeen" and plays
// "will-locations-will_" + place after the delay.
void firstVisitLine(Stage& stage, std::string_view place, double delayMs = 500);

// A put-back item: sets the stage's "...Replaced" flag, shows the restored prop, drops the item and
// plays the sound.
void putBack(Stage& stage, std::string_view item, std::string_view flag, std::string_view propId,
             std::string_view sound);
// On build: the restored prop shown or hidden by its flag.
void showIfReplaced(Stage& stage, std::string_view flag, std::string_view propId);

// Feedback sounds the rooms share.
namespace sounds {
inline constexpr const char* beep = "generic-beep";
inline constexpr const char* unlock = "generic-doorUnlock";
inline constexpr const char* locked = "generic-doorLocked";
inline constexpr const char* yes = "house-blipYes";
inline constexpr const char* no = "house-blipNo";
inline constexpr const char* hatchOpen = "house-cogHatchOpen";
inline constexpr const char* hatchClose = "house-cogHatchClose";
inline constexpr const char* paper = "generic-paper";
}  // namespace sounds

// Plays a sound when the audio service stands (an empty name plays nothing).
void play(std::string_view sound);

// In-place reveal: the solved flag set and the unlock sound at once, then after 500 ms the opening
// sound and the opened props shown (a stage timer: leaving first leaves it to the next build).
void revealInPlace(Stage& stage, std::string_view ns, std::string_view solvedFlag,
                   std::initializer_list<std::string_view> propIds,
                   std::string_view openSound = sounds::hatchOpen);

// The focus rule of a dragged piece: the focus is taken on "justPressed" and kept while
// "pressed", and cleared on any other phase. Answers what the phase is to the drag.
enum class Drag { None, Grab, Move, Drop };
Drag dragPhase(Stage& stage, Prop& prop, const Json& touch);

}  // namespace rooms
