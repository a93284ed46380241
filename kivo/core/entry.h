#pragma once

#include <cstdint>
#include <optional>

#include "engine/json.h"

class Core;

// Loads the core module and begins the start-up phases: with "wendle.cfg" `disabled` the core
// runs build/will, show/did and hide/did itself, at once; otherwise (also when the file is
// missing or unreadable) the splash kit drives them. main calls this once, after the engine is up.
void loadCore();

// The phase handler: acts on build/will (constructs the core and sets `kivo`), show/did and
// hide/did; ignores the other three.
void corePhase(const Json& event);

// --seed: every random source the game draws from is seeded with it once the core is made, so
// that random starting positions are the same on every run. nullopt: the clock, as usual.
void setRandomSeed(std::optional<std::int64_t> seed);

// The core made by build/will, or null.
Core* loadedCore();

// Tests: the loaded core destroyed, as at the end of a run.
void unloadCoreForTesting();
