/*
 * Registers the image numbered 5, which is shown fourth and leads to number 4, the chain's end.
 */
#include "game/stages/city1/apartment/inside/investigationRoom/chain_stage.h"

namespace {
using Image5 = investigation::ChainStage<"city1-apartment-inside-investigationRoom-pinboard-large-4", false>;
}  // namespace

KIVO_ROOM_SCRIPT(Image5, "game.stages.city1.apartment.inside.investigationRoom.pinboard.large.5.stage")
