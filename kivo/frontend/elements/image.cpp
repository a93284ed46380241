/*
 * Loads a picture from the front-end image folder and hands it to Element as its visual, with an
 * empty group in its place when loading fails.
 */
#include "kivo/frontend/elements/image.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "engine/log.h"
#include "kivo/core/config.h"

namespace d = engine::display;

namespace elements {

namespace {

// An unresolved path, an absent file and a null result from newImageRect all leave object empty
// and end in the same logged fallback. The group takes x and y like an image would, so the code
// after it needs no null check.
d::DisplayObjectPtr makeImage(const Json& params) {
    const auto& screen = d::Display::current();
    const std::string path = "game/images/frontend/" + configText(params, "path");
    d::DisplayObjectPtr object;
    if (auto resolved = engine::files::pathFor(path, engine::files::Base::Resource);
        resolved && engine::files::exists(*resolved))
        object = d::newImageRect(nullptr, *resolved, configNumber(params, "width", 0),
                                 configNumber(params, "height", 0));
    if (object) {
        object->removeSelf();
    } else {
        engine::print("File error: no front-end image " + path);
        object = d::newGroup(nullptr);
        object->removeSelf();
    }
    object->x = configNumber(params, "x", screen.contentCenterX());
    object->y = configNumber(params, "y", screen.contentCenterY());
    return object;
}

}  // namespace

std::shared_ptr<Image> Image::newImage(const Json& params, ElementListener listener) {
    return std::make_shared<Image>(params, std::move(listener));
}

Image::Image(const Json& params, ElementListener listener)
    : Element("image", makeImage(params), params, std::move(listener)) {}

}  // namespace elements
