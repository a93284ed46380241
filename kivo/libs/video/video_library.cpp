/*
 * Holds the one shared VideoLibrary, built on first use.
 */
#include "kivo/libs/video/video_library.h"

namespace pockle {

VideoLibrary& VideoLibrary::instance() {
    static VideoLibrary library;
    return library;
}

}  // namespace pockle
