/*
 * Keeps the pair of clock times as Json in one stage flag and turns them into label text.
 * loadTimes reads and checks the flag, and draws and stores a new pair when the check fails;
 * showTimes then writes the times through format to the matching labels. The flag is kept under
 * kClocks whichever stage asks, so the clock room and its close-up read the same pair.
 */
#include "game/stages/city1/bridge/tunnel/clockRoom/clock_times.h"

#include <cstdio>

#include "engine/log.h"
#include "game/scripts/room_idioms.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/stage.h"

namespace tunnel::clocks {

Json randomTime() {
    const int hours = Pockle.Random.inRange(0, 23);
    const int minutes = Pockle.Random.inRange(0, 59);
    return Json{{"hours", hours}, {"minutes", minutes}};
}

namespace {
// Both parts must be of one kind: integers in range, or two strings such as the WE and LL stored
// once the clocks are solved. Without the string case loadTimes would replace those words with
// random times.
bool validTime(const Json& time) {
    if (!time.is_object() || !time.contains("hours") || !time.contains("minutes")) return false;
    const Json& h = time["hours"];
    const Json& m = time["minutes"];
    if (h.is_number_integer() && m.is_number_integer())
        return h.get<int>() >= 0 && h.get<int>() <= 23 && m.get<int>() >= 0 && m.get<int>() <= 59;
    return h.is_string() && m.is_string();
}

std::string part(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value.is_number_integer() ? value.get<int>() : 0);
    return text;
}
}  // namespace

Json loadTimes(Stage& stage) {
    Json times = stage.getFlag("clockTimes", kClocks);
    // An unset flag is filled silently; the line is printed for a value that is there but fails
    // the check.
    if (!times.is_null() &&
        !(times.is_array() && times.size() == 2 && validTime(times[0]) && validTime(times[1])))
        engine::print("Clock times unreadable, set afresh: " + times.dump());
    if (!(times.is_array() && times.size() == 2 && validTime(times[0]) && validTime(times[1]))) {
        times = Json::array({randomTime(), randomTime()});
        storeTimes(stage, times);
    }
    return times;
}

void storeTimes(Stage& stage, const Json& times) {
    stage.setFlag("clockTimes", times, kClocks);
}

std::string format(const Json& time) {
    if (!time.is_object()) return "00:00";
    return part(time.value("hours", Json())) + ":" + part(time.value("minutes", Json()));
}

void showTimes(Stage& stage, const Json& times) {
    for (Prop* prop : stage.getProps("clock")) {
        auto* label = dynamic_cast<Label*>(prop);
        const Json index = prop->getProperty("index");
        if (!label || !index.is_number_integer()) continue;
        // index counts from 1, so index 2 shows times[1].
        const int n = index.get<int>();
        if (n >= 1 && n <= static_cast<int>(times.size())) label->setText(format(times[n - 1]));
    }
}

void shrinkForDyslexicFont(Stage& stage) {
    // The current size is scaled, so a second call on the same labels would leave 0.75 x 0.75 =
    // 0.5625 of it.
    if (!rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"))) return;
    for (Prop* prop : stage.getProps("clock"))
        if (auto* label = dynamic_cast<Label*>(prop)) label->setSize(label->getSize() * 0.75);
}

}  // namespace tunnel::clocks
