/*
 * Registers the third pinboard image, whose next stage is the one numbered 5, not 4.
 */
#include "game/stages/city1/apartment/inside/investigationRoom/chain_stage.h"

namespace {
using Image3 = investigation::ChainStage<"city1-apartment-inside-investigationRoom-pinboard-large-5", false>;
}  // namespace

KIVO_ROOM_SCRIPT(Image3, "game.stages.city1.apartment.inside.investigationRoom.pinboard.large.3.stage")
