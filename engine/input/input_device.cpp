/*
 * Turns a device record into the JSON listeners receive, leaving out the SDL instance.
 */
#include "engine/input/input_device.h"

namespace engine {

Json InputDevice::toJson() const {
    Json j = {{"descriptor", descriptor}, {"displayName", displayName}, {"type", type}};
    if (playerNumber > 0) j["playerNumber"] = playerNumber;
    return j;
}

}  // namespace engine
