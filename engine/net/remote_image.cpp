/*
 * Fetches a picture by url, decodes it and puts it into the display tree. The url is turned into a
 * temporary file name, Http downloads to that file, and the callback given to Http then builds the
 * image, inserts it and passes the result on. A failure at either stage still yields an image,
 * only without a texture.
 */
#include "engine/net/remote_image.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/display/display.h"
#include "engine/formats/digest.h"
#include "engine/render/image_io.h"

namespace engine::net {

std::string remoteImageFileName(std::string_view url) {
    // The url never becomes part of the path itself: only its digest and a known extension do.
    std::string_view path = url.substr(0, std::min(url.find('?'), url.find('#')));
    std::string ext = ".png";
    // A dot counts only in the last path segment: "pic.JPG?s=2" gives ".jpg", while "a.b/pic"
    // keeps ".png".
    if (auto dot = path.rfind('.');
        dot != std::string_view::npos && path.find('/', dot) == std::string_view::npos) {
        std::string e(path.substr(dot));
        std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
        static const std::array<std::string_view, 6> known = {".png", ".jpg", ".jpeg",
                                                              ".gif", ".bmp", ".webp"};
        if (std::find(known.begin(), known.end(), e) != known.end()) ext = e;
    }
    // The digest covers the query too, so "pic.png?v=1" and "pic.png?v=2" get separate files.
    return "remote-" + md5Hex(url) + ext;
}

RequestId loadRemoteImage(std::string_view url, const std::shared_ptr<display::Group>& parent, double x,
                          double y, RemoteImageCallback callback) {
    // A weak pointer, so a slow download does not keep a removed group alive. toStage is noted
    // apart because an expired pointer and one made from nullptr both lock to null.
    std::weak_ptr<display::Group> weakParent = parent;
    const bool toStage = parent == nullptr;
    return Http::instance().loadRemoteImage(
        url, remoteImageFileName(url), [weakParent, toStage, x, y, callback](const Response& response) {
            RemoteImageResult result;
            result.status = response.status;
            std::shared_ptr<render::Texture> texture;
            if (response.ok) {
                // Not through the texture cache: the same url may bring a new picture next time.
                texture = render::loadImageFile(response.file);  // says why when it fails
                if (!texture) result.error = "cannot decode " + response.file.string();
            } else {
                result.error = response.error;  // the request has printed its line
            }
            result.ok = texture != nullptr;
            double w = texture ? texture->width() : 64, h = texture ? texture->height() : 64;
            result.image = std::make_shared<display::Image>(texture, w, h);
            result.image->x = x;
            result.image->y = y;
            std::shared_ptr<display::Group> target =
                toStage ? display::Display::current().stage() : weakParent.lock();
            if (target) target->insert(result.image);
            if (callback) callback(result);
        });
}

}  // namespace engine::net
