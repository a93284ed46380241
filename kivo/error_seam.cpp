/*
 * Forwards the start-up options and guarded work to Pockle.Error, returning runGuarded's result
 * unchanged.
 */
#include "kivo/error_seam.h"

#include "kivo/libs/error/error.h"
#include "kivo/libs/pockle.h"

void ErrorSeam::init(const Json& options, Callback onError) {
    Pockle.Error.init(options, std::move(onError));
}

bool ErrorSeam::runGuarded(const std::function<void()>& work) {
    return Pockle.Error.runGuarded(work);
}
