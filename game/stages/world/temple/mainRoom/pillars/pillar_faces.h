#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/stage.h"

// What the pillars view and its two close views share: the faces kept in flags of the pillars
// view, and the turn of one pillar.
namespace temple_pillars {

inline const char* const kPillars = "world-temple-mainRoom-pillars";

inline std::string faceFlag(const Prop& pillar) {
    return "pillar" + std::to_string(rooms::indexOf(pillar)) + "Frame";
}

inline bool unlocked(const Stage& stage) {
    return rooms::isSet(stage.getFlag("pillarUnlocked", kPillars));
}

// The stored face, or 0 when none is stored or it is no face of this pillar.
inline int storedFace(const Stage& stage, const Animation& pillar) {
    const Json stored = stage.getFlag(faceFlag(pillar), kPillars);
    if (stored.is_null()) return 0;
    const int faces = pillar.countFrames();
    if (stored.is_number_integer() && stored.get<int>() >= 1 && stored.get<int>() <= faces)
        return stored.get<int>();
    engine::print("Pillars: stored face " + stored.dump() + " of " + faceFlag(pillar) +
                  " is no face, drawn afresh");
    return 0;
}

// Every pillar shows its stored face; the first view built draws the faces and stores them at
// once, so that the other views show the same ones. The frames never play by themselves.
inline std::vector<Animation*> setUpFaces(Stage& stage) {
    std::vector<Animation*> pillars;
    for (Prop* p : stage.getProps("pillar")) {
        auto* pillar = dynamic_cast<Animation*>(p);
        if (!pillar) continue;
        int face = storedFace(stage, *pillar);
        if (face == 0) {
            face = static_cast<int>(Pockle.Random.inRange(1, std::max(1, pillar->countFrames())));
            stage.setFlag(faceFlag(*pillar), face, kPillars);
        }
        pillar->setFrame(face, true);
        pillar->pause();
        pillars.push_back(pillar);
    }
    return pillars;
}

// One turn to the next face, the last wrapping to the first. Quick turns cut each other's scrape
// short, so only the last one ends in a hit.
inline void turn(Stage& stage, Animation& pillar) {
    const int faces = std::max(1, pillar.countFrames());
    const int next = pillar.getFrame() >= faces ? 1 : pillar.getFrame() + 1;
    rooms::play("temple-doorTileScrape");
    stage.cancelTimer("stoneSound");
    stage.performWithDelay(
        50,
        [](const Json&) {
            if (kivo->audio) kivo->audio->stop("temple-doorTileScrape");
            rooms::play("temple-stoneHit");
        },
        1, "stoneSound");
    stage.setFlag(faceFlag(pillar), next, kPillars);
    pillar.setFrame(next, true);
}

// Whether each pillar's face (from its flag) is the one the solution gives for its index.
inline bool facesMatch(const Stage& stage, const std::vector<Animation*>& pillars, const Json& required) {
    if (!required.is_array() || pillars.empty()) return false;
    for (const Animation* pillar : pillars) {
        const int index = rooms::indexOf(*pillar);
        if (index < 1 || index > static_cast<int>(required.size())) return false;
        if (stage.getFlag(faceFlag(*pillar), kPillars) != required[static_cast<std::size_t>(index - 1)])
            return false;
    }
    return true;
}

}  // namespace temple_pillars
