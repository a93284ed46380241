/*
 * Turns the keyNReplaced flags into visible keys and item names into key numbers, for both the
 * hall and the door close up.
 */
#include "game/stages/city1/bar/inside/hall/upstairsHall/hall_keys.h"

#include <charconv>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace bar {

int showKeysInDoor(Stage& stage) {
    int missing = 0;
    for (Prop* key : stage.getProps("key")) {
        const Json index = key->getProperty("index");
        const std::string name =
            "key" + (index.is_number() ? std::to_string(index.get<int>()) : std::string()) + "Replaced";
        // Read under kDoor whichever stage asks, so both views show the same keys.
        if (rooms::isSet(stage.getFlag(name, kDoor))) {
            key->show();
        } else {
            key->hide();
            ++missing;
        }
    }
    return missing;
}

std::optional<int> hallKeyNumber(std::string_view item) {
    constexpr std::string_view kKey = "hallKey";
    const auto at = item.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    // The marker is cut out and the remainder parsed: "hallKey3" leaves "3".
    std::string rest(item.substr(0, at));
    rest += item.substr(at + kKey.size());
    int n = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole remainder must be a number: "hallKey" leaves nothing and "hallKey3b" stops at the
    // b, so both are refused.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return n;
}

}  // namespace bar
