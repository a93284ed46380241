#pragma once

class Stage;

namespace temple_camp {

// The camp's firelight: every prop with a `lighter` field jumps to one alpha drawn from 0 to 1 in
// tenths, after a delay of 0.1 to 100 ms, and the next jump is drawn when the first one lands;
// it runs for as long as the stage stands.
void flicker(Stage& stage);

}  // namespace temple_camp
