#include "kivo/libs/pockle.h"

// Each library's instance() is a function-local static, so the table can be built at static
// initialisation time in any order.
PockleTable Pockle{};
