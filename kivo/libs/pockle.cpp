#include "kivo/libs/pockle.h"

#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/random/random_library.h"

// Each library's instance() is a function-local static, so the table can be built at static
// initialisation time in any order.
PockleTable Pockle{
    pockle::MathsLibrary::instance(),
    pockle::RandomLibrary::instance(),
};
