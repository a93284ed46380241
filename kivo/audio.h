#pragma once

#include "kivo/subsystem.h"

// Stand-in for the framework audio until it is built: the core's postInit and update only.
class Audio : public Subsystem {};
