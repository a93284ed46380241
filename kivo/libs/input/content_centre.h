#pragma once

namespace pockle {

struct ContentPoint {
    double x = 0;
    double y = 0;
};

// The centre of the content area, where the mouse counts as standing before it first moves.
ContentPoint contentCentre();

}  // namespace pockle
