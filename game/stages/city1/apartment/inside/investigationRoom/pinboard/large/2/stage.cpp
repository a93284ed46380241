/*
 * Registers the second pinboard image, which fades on to image 3 without starting the cinematic
 * again.
 */
#include "game/stages/city1/apartment/inside/investigationRoom/chain_stage.h"

namespace {
using Image2 = investigation::ChainStage<"city1-apartment-inside-investigationRoom-pinboard-large-3", false>;
}  // namespace

KIVO_ROOM_SCRIPT(Image2, "game.stages.city1.apartment.inside.investigationRoom.pinboard.large.2.stage")
