/*
 * Registers the shared scrolling script for the lit room's screen close-up.
 */
#include "game/stages/city1/bridge/room2/room2.h"

KIVO_ROOM_SCRIPT(room2::ScrollingScreens, "game.stages.city1.bridge.room2.screen.stage")
