#pragma once

class Prop;
class Stage;

namespace temple {

// A lamp's flicker: its alpha moves over a drawn 10 to 200 ms toward a drawn 0.10 to 0.70, and the
// end of each step starts the next, for as long as the stage stands. The prop's field
// "flickerSteps" counts the steps taken.
void flicker(Stage& stage, Prop& lamp);

}  // namespace temple
