/*
 * Reads the angle lists of the red and black hands and keeps each gauge's current steps in a flag.
 * Steps count from 1 and index into those lists, and angleAt() turns a step into a rotation.
 * Callers read the rotations first, as both checking and drawing steps depend on the list lengths.
 */
#include "game/stages/city2/motel/gauges/gauge_steps.h"

#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/stage.h"

namespace gauges {

namespace {

std::vector<double> angles(const Json& list) {
    std::vector<double> out;
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_number()) out.push_back(entry.get<double>());
    // A list is never empty, so steps() has a valid range to draw from and angleAt() can fall back
    // on front().
    if (out.empty()) out.push_back(0);
    return out;
}

bool validStep(const Json& steps, const char* colour, std::size_t count) {
    if (!steps.is_object() || !steps.contains(colour) || !steps[colour].is_number_integer()) return false;
    const auto step = steps[colour].get<long>();
    // With four angles, steps 1 to 4 pass; 0 and 5 count as unreadable.
    return step >= 1 && static_cast<std::size_t>(step) <= count;
}

}  // namespace

Rotations readRotations(const Stage& stage) {
    const Json rotations = stage.getData("rotations");
    const Json none;
    return {angles(rotations.is_object() ? rotations.value("red", none) : none),
            angles(rotations.is_object() ? rotations.value("black", none) : none)};
}

Json steps(Stage& stage, int gauge, const Rotations& rotations) {
    const std::string flag = "gauge" + std::to_string(gauge) + "Rotations";
    Json stored = stage.getFlag(flag, kIndividual);
    // One bad colour is enough to draw both hands again.
    if (!validStep(stored, "red", rotations.red.size()) ||
        !validStep(stored, "black", rotations.black.size()))
        stored = Json{{"red", Pockle.Random.inRange(1, static_cast<std::int64_t>(rotations.red.size()))},
                      {"black", Pockle.Random.inRange(1, static_cast<std::int64_t>(rotations.black.size()))}};
    // Storing the draw makes it stick: the next call for this gauge finds valid steps and returns
    // the same ones.
    stage.setFlag(flag, stored, kIndividual);
    return stored;
}

double angleAt(const Rotations& rotations, const std::string& colour, const Json& steps) {
    const auto& list = rotations.of(colour);
    const Json step = steps.is_object() ? steps.value(colour, Json()) : Json();
    if (!step.is_number_integer()) return list.front();
    const auto n = step.get<long>();
    // With angles 0 and 90, step 2 gives 90, while step 3 is out of range and gives 0.
    return n >= 1 && static_cast<std::size_t>(n) <= list.size() ? list[static_cast<std::size_t>(n - 1)]
                                                                : list.front();
}

}  // namespace gauges
