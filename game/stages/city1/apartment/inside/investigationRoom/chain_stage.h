#pragma once

#include <string>

#include "game/stages/city1/apartment/inside/investigationRoom/chain.h"
#include "game/stages/city1/apartment/opening_lines_only.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace investigation {

// An image of the chain: no way back, the white cover fades, then the next image.
template <apartment::Parent Next, bool StartsCinematic = false>
class ChainStage : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::nullopt);
        if (StartsCinematic) startCinematic();
        fadeFlash(*stage, Next.name);
    }
    void onUpdate(double) override { hideHud(); }
};

}  // namespace investigation
