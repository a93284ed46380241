/*
 * Drops the references to all flyers, leaving the visibility flag alone.
 */
#include "kivo/flyers.h"

void Flyers::reset() {
    _flyers.clear();
    _primaryFlyer = nullptr;
    _lastTouchedFlyer = nullptr;
}
