#pragma once

#include "kivo/subsystem.h"

// Stand-in for the verbs until they are built.
class Verbs : public Subsystem {};
