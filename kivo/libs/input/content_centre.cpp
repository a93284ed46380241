#include "kivo/libs/input/content_centre.h"

namespace pockle {

// The default content area (480 by 360) until the display lands.
ContentPoint contentCentre() { return {240, 180}; }

}  // namespace pockle
