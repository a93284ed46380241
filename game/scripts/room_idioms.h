#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

class Prop;
class Stage;

// The forms the first city's room scripts share, written once.
namespace rooms {

// A flag or setting as a script tests it: never set (null) and false are off, anything else on.
bool isSet(const Json& value);

// The opening lines of onBuild: area "city1", and the parent the back zone leads to (none for
// top stages).
void openingLines(std::optional<std::string> parent);

// The prop's visual alpha (nothing for a prop without a visual).
void setAlpha(Prop& prop, double alpha);
double getAlpha(const Prop& prop);

// A lit button rests at alpha 0.01 and is lit only while pressed; an empty sound plays nothing.
void pressLitButton(Prop& button, std::string_view sound = {});
void releaseLitButton(Prop& button, std::string_view sound = {});

// Held focus: the pressed prop keeps the pointer until it is released.
void holdFocus(Stage& stage, Prop& prop);
void releaseFocus(Stage& stage);

// Counts frames; true on every frame that ends a beat of that many seconds at 60 frames a second.
class Beat {
  public:
    explicit Beat(double seconds = 0.5) : _frames(static_cast<long>(60 * seconds)) {}
    bool tick();

  private:
    long _frames;
    long _count = 0;
};

// Sequence checks. Sliding window: appends value, drops the oldest past the required length,
// true when the two are then equal.
bool slidingWindow(std::vector<int>& current, int value, const std::vector<int>& required);
// Fixed length: nothing until the current sequence is as long as the required one, then whether
// they match.
std::optional<bool> fixedLength(const std::vector<int>& current, const std::vector<int>& required);
// A list of whole numbers from stage data or a flag; entries that are not numbers are skipped.
std::vector<int> intList(const Json& value);

// The chapter gateway. Exit form: the card when the counter is at chapter, else a plain change.
void exitGateway(int chapter, const std::string& target);
// Entry form, from the first room of a chapter's onBuild: the card, or the cover "black" lifted.
void entryGateway(Stage& stage, int chapter);

// Switched-off stage links: the link kept in "stage0" so that it can come back in this visit.
void switchOffLink(Prop& prop, const Json& description = nullptr);
void restoreLink(Prop& prop);

// A numbered variant of a sound, 1 to count, drawn at random; answers the name played.
std::string playVariant(std::string_view base, int count);

// The flashback trigger of a room's onBuild.
void flashbackTrigger(Stage& stage, std::string_view id);

}  // namespace rooms
