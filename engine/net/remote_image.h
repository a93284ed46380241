#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/net/http.h"

namespace engine::net {

// What a remote image load ended with, on the main thread.
struct RemoteImageResult {
    bool ok = false;  // downloaded and decoded
    // The image (inserted into the parent when that still exists); a stand-in when not ok.
    std::shared_ptr<display::Image> image;
    long status = 0;    // the HTTP status, 0 when no reply came
    std::string error;  // empty when ok
};

using RemoteImageCallback = std::function<void(const RemoteImageResult&)>;

// Downloads an image into the temporary directory and shows it at its natural size at x, y in
// parent (the stage when parent is nullptr). The image is made when the download arrives. A
// failed download or an undecodable file gives a 64 by 64 stand-in in its place and one printed
// line ("Network error: ..." or "File error: ..."). A parent that is gone by then gets nothing
// inserted; the callback still hears the result.
RequestId loadRemoteImage(std::string_view url, const std::shared_ptr<display::Group>& parent, double x,
                          double y, RemoteImageCallback callback = {});

// The temporary file name a url downloads to: a digest of the url, with the url's image
// extension when it has a known one.
std::string remoteImageFileName(std::string_view url);

}  // namespace engine::net
