#pragma once

class Stage;

namespace hangar {

// The windsock's endless sway, the same on the apron and the flag close-up: it runs whether the
// windsock hangs there or not, and starts with a swing towards 1 or 2 degrees.
void swayWindsock(Stage& stage);

}  // namespace hangar
