/*
 * Registers the first pinboard image, which starts the cinematic and fades on to image 2.
 */
#include "game/stages/city1/apartment/inside/investigationRoom/chain_stage.h"

namespace {
using Image1 = investigation::ChainStage<"city1-apartment-inside-investigationRoom-pinboard-large-2", true>;
}  // namespace

KIVO_ROOM_SCRIPT(Image1, "game.stages.city1.apartment.inside.investigationRoom.pinboard.large.1.stage")
