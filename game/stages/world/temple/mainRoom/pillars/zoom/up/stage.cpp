/*
 * Registers the shared close-view script for the upper zoom stage.
 */
#include "game/stages/world/temple/mainRoom/pillars/zoom/zoom_view.h"
#include "kivo/stage/room_script.h"

KIVO_ROOM_SCRIPT(temple_pillars::ZoomView, "game.stages.world.temple.mainRoom.pillars.zoom.up.stage")
