#pragma once

// The prop kinds have landed: the stage and the theatre reach them through these two headers.
#include "kivo/prop.h"
#include "kivo/props/props.h"
