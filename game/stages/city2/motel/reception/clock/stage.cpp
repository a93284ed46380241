/*
 * Lets the player drag two clock hands and click through day, date and month, and reveals a clue
 * when all of them match the room's data. Each change is stored in flags as it is made, and
 * building restores the hands and wheels from them. checkSequence() runs after a wheel click or
 * when a hand is dropped; it reads the hands from their flags and the date from the fields, so
 * both must be up to date before it is called.
 */
#include "kivo/stage/stage.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/reception/clock/clock_face.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kClock = "city2-motel-reception-clock";
// Days and months count from 1 in the flags and fields, so day 1 shows the first entry here,
// Monday.
const std::array<const char*, 7> kDays = {"|MON|", "|TUE|", "|WED|", "|THU|", "|FRI|", "|SAT|", "|SUN|"};
const std::array<const char*, 12> kMonths = {"|JAN|", "|FEB|", "|MAR|", "|APR|", "|MAY|", "|JUN|",
                                             "|JUL|", "|AUG|", "|SEP|", "|OCT|", "|NOV|", "|DEC|"};
// February has 28 days, as the wheels carry no year.
const std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Reads one number of a date and gives the fallback when it is missing, not an integer or outside
// the range. This keeps the restored fields usable as table indexes.
int part(const Json& date, const char* key, int fallback, int low, int high) {
    if (!date.is_object() || !date.contains(key) || !date[key].is_number_integer()) return fallback;
    const int value = date[key].get<int>();
    return value >= low && value <= high ? value : fallback;
}

// The reception's wall clock: two hands and three date wheels; the right time and date show a
// clue on the face.
class ReceptionClock : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception"));
        const Json stored = stage->getFlag("currentDate", kClock);
        _day = part(stored, "day", 1, 1, 7);
        _month = part(stored, "month", 4, 1, 12);
        _date = part(stored, "date", 2, 1, 31);
        _requiredRotations = stage->getData("requiredRotations");
        _requiredDate = stage->getData("requiredDate");
        for (Prop* hand : stage->getProps("hand")) {
            // An unset hand is drawn at 0, but nothing is stored for it until it is dragged.
            const Json angle = stage->getFlag(flagOf(*hand), kClock);
            if (auto v = hand->getVisual()) v->rotation = angle.is_number() ? angle.get<double>() : 0;
        }
        updateDate();
        if (!rooms::isSet(stage->getFlag("clockComplete", kClock))) stage->hideProp("clue");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (rooms::isSet(prop.getProperty("isDate"))) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!rooms::isSet(prop.getProperty("isDate"))) return;
        rooms::releaseFocus(*stage);
        if (_completed) return;
        const std::string wheel = prop.getID();
        if (wheel == "day") {
            _day = _day >= 7 ? 1 : _day + 1;
        } else if (wheel == "date") {
            // In April the date goes from 30 to 1. Testing with >= also covers a date left past
            // the month's end: 31 carried from March into April goes to 1 as well.
            _date = _date >= kMonthDays[_month - 1] ? 1 : _date + 1;
        } else if (wheel == "month") {
            // The date stays as it is, even past the new month's end.
            _month = _month >= 12 ? 1 : _month + 1;
        } else {
            return;
        }
        rooms::play("motel-keyBoxClick");
        // The flag is written after the fields have changed, and the check comes last.
        updateDate();
        stage->setFlag("currentDate", Json{{"day", _day}, {"date", _date}, {"month", _month}}, kClock);
        checkSequence();
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        // Once solved, the hands stay where they are, on this visit and on later ones.
        if (prop.getID() != "hand" || _completed || rooms::isSet(stage->getFlag("clockComplete", kClock)))
            return;
        auto visual = prop.getVisual();
        if (!visual) return;
        const auto drag = rooms::dragPhase(*stage, prop, touch);
        if (drag == rooms::Drag::Move) {
            // The pointer is brought into layer coordinates so that it can be compared with the
            // hand's own x and y.
            const auto pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
            const auto angle =
                pockle::MathsLibrary::angleBetweenVectors(pockle::MathsLibrary::Point{visual->x, visual->y},
                                                          pockle::MathsLibrary::Point{pointer.x, pointer.y});
            // Without an angle the hand keeps its last position.
            if (!angle) return;
            // The big hand moves by minutes, 360 / 60 = 6 degrees, and the other by hours, 360 /
            // 12 = 30.
            const double step = isBig(prop) ? 6 : 30;
            // Rounds to the nearest mark: with steps of 30, an angle of 44 gives 30 and 46 gives
            // 60. An angle of 350 gives 360, which sameDirection() treats as 0.
            const double rounded = std::floor(*angle / step + 0.5) * step;
            // The click sounds only when the hand reaches a new mark, not on each small movement
            // of the drag.
            if (rounded != visual->rotation) rooms::play("motel-keyBoxClick");
            visual->rotation = rounded;
            stage->setFlag(flagOf(prop), rounded, kClock);
        } else if (drag == rooms::Drag::Drop) {
            // Checked on the drop and not during the drag, so sweeping past the right time doesn't
            // solve the clock.
            checkSequence();
        }
    }

    void updateDate() {
        setText("day", translated(kDays[_day - 1]));
        // Pads to two digits, so 2 shows as 02.
        setText("date", (_date <= 9 ? "0" : "") + std::to_string(_date));
        setText("month", translated(kMonths[_month - 1]));
    }

    // Returns at the first mismatch, so reaching the end means every hand and all three wheels are
    // right.
    void checkSequence() {
        for (Prop* hand : stage->getProps("hand")) {
            const Json size = hand->getProperty("size");
            const Json stored = stage->getFlag(flagOf(*hand), kClock);
            // A hand that was never dragged has no stored angle and fails here, even if it is
            // drawn where it should be.
            if (!size.is_string() || !_requiredRotations.is_object() || !stored.is_number()) return;
            const Json required = _requiredRotations.value(size.get<std::string>(), Json());
            if (!required.is_number() ||
                !motel_clock::sameDirection(stored.get<double>(), required.get<double>()))
                return;
        }
        // The fallback 0 lies below any value a wheel can have, so a missing or invalid required
        // date never matches.
        if (part(_requiredDate, "day", 0, 1, 7) != _day || part(_requiredDate, "date", 0, 1, 31) != _date ||
            part(_requiredDate, "month", 0, 1, 12) != _month)
            return;
        onCorrectSequence();
    }

    void onCorrectSequence() {
        // Both marks are set before the delay, so the hands and wheels are locked during the half
        // second before the clue appears.
        _completed = true;
        stage->setFlag("clockComplete", true, kClock);
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("clue");
            rooms::play("house-clink1");
        });
    }

  private:
    static bool isBig(const Prop& hand) { return hand.getProperty("size") == Json("big"); }
    // Builds the flag name from the hand's size, so size "big" gives bigHandRotation; the same
    // size is the key into the required rotations.
    static std::string flagOf(const Prop& hand) {
        const Json size = hand.getProperty("size");
        return (size.is_string() ? size.get<std::string>() : std::string()) + "HandRotation";
    }
    static std::string translated(const char* key) {
        return kivo->language ? kivo->language->translate(key) : std::string(key);
    }
    void setText(const char* id, const std::string& text) {
        // Does nothing when the prop is missing or is not a label.
        if (auto* label = dynamic_cast<Label*>(stage->getProp(id))) label->setText(text);
    }

    int _day = 1;
    int _date = 2;
    int _month = 4;
    Json _requiredRotations;
    Json _requiredDate;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(ReceptionClock, "game.stages.city2.motel.reception.clock.stage")
