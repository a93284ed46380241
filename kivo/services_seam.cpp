/*
 * Stores the font names and answers cloud requests with an empty result.
 */
#include "kivo/services_seam.h"

#include "engine/log.h"

void ServicesSeam::setNativeFonts(std::string_view regular, std::string_view bold) {
    _nativeFont = regular;
    _nativeFontBold = bold;
}

// The callback runs before this returns; an empty one is skipped, since calling it would throw.
void ServicesSeam::cloudUpload(const Json&, TextCallback callback) {
    engine::print("Network error: the cloud service is not available");
    if (callback) callback("");
}

void ServicesSeam::cloudDownload(std::string_view, RecordCallback callback) {
    engine::print("Network error: the cloud service is not available");
    if (callback) callback(Json());
}
