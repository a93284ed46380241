#include "kivo/libs/pockle.h"

#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/random/random_library.h"

// Each library's instance() is a function-local static, so the table can be built at static
// initialisation time in any order.
PockleTable Pockle{
    .Time = pockle::TimeLibrary::instance(),
    .Timer = pockle::TimerLibrary::instance(),
    .Transition = pockle::TransitionLibrary::instance(),
    .Maths = pockle::MathsLibrary::instance(),
    .Random = pockle::RandomLibrary::instance(),
};
