#pragma once

// The global table of utility libraries: Pockle.Settings.get("autosaveEnabled").
// Each library is one object of a class in namespace pockle, defined in kivo/libs/<library>/
// and reached only through this table. Include the library's own header to call it.
// Libraries are plain objects until their init; nothing may use them from static constructors.

namespace pockle {
class TimeLibrary;
class TransitionLibrary;
class RandomLibrary;
class TimerLibrary;
class MathsLibrary;
}  // namespace pockle

struct PockleTable {
    pockle::TimeLibrary& Time;
    pockle::TransitionLibrary& Transition;
    pockle::RandomLibrary& Random;
    pockle::TimerLibrary& Timer;
    pockle::MathsLibrary& Maths;
};

extern PockleTable Pockle;
