#pragma once

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/mainRoom/pillars/pillar_faces.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace temple_pillars {

// A close view of two of the pillars (the upper pair or the lower pair). It is solved when the
// pillars it shows stand right by its own data, whatever the others show.
class ZoomView : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string(kPillars));
        pillars = setUpFaces(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "pillar") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "pillar") return;
        rooms::releaseFocus(*stage);
        if (completed || unlocked(*stage)) return;
        if (auto* pillar = dynamic_cast<Animation*>(&prop)) turn(*stage, *pillar);
        checkCurrentSequence();
    }

    void checkCurrentSequence() {
        if (facesMatch(*stage, pillars, stage->getData("requiredSequence"))) onCorrectSequence();
    }

    // The statue's rise waits for the pillars view.
    void onCorrectSequence() {
        completed = true;
        rooms::solve(*stage, kPillars, "pillarUnlocked", "pillarJustUnlocked", std::string(kPillars), "");
    }

    std::vector<Animation*> pillars;
    bool completed = false;
};

}  // namespace temple_pillars
