/*
 * Sends the listener "will" then "did" for build, show and hide, before returning.
 */
#include "kivo/splash_seam.h"

void SplashSeam::build(Listener listener) {
    if (!listener) return;
    for (const char* type : {"build", "show", "hide"})
        for (const char* phase : {"will", "did"}) listener(Json{{"type", type}, {"phase", phase}});
}
