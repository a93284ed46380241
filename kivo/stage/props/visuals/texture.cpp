/*
 * Makes the image of a texture prop, from a single file or from one frame of an image sheet; with
 * neither, or with a sheet that cannot be made, the result is null. A file path is resolved first,
 * then swapped for a scaled variant if the plain file is absent, and a missing width or height is
 * filled into the definition before the image is loaded in its language's version. Shader, mask
 * and outline are applied to the finished object. A sheet image leaves the path empty, which is
 * why it gets no mask and no traced hotspot.
 */
#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/image_sheet.h"
#include "engine/files/files.h"
#include "engine/outline/outline_tracer.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/stage/outline.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/theatre.h"

namespace prop_visuals {

namespace {

// An empty folder adds no slash, so "a.png" stays relative instead of becoming "/a.png".
std::string joined(const std::string& folder, const std::string& path) {
    return folder.empty() ? path : folder + "/" + path;
}

// "a/b.png" with "@2x" before the extension: "a/b@2x.png".
std::string withSuffix(const std::string& path, const std::string& suffix) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/door" has no extension and becomes
    // "v1.2/door@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

// The current language's own image beside the named one ("<code>_<file>"), when there is one.
std::string localised(const std::string& path) {
    const auto code = Pockle.Language.current();
    if (!code) return path;
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The code goes in front of the file name, not the folder: "rooms/sign.png" under the code
    // "fr" is looked for as "rooms/fr_sign.png".
    const std::string candidate = folder + *code + "_" + file;
    return resourceExists(candidate) ? candidate : path;
}

// In the resources, or a file by its full path (a base directory outside them).
bool present(const std::string& path) {
    const engine::files::Path file(path);
    return resourceExists(path) || (file.is_absolute() && engine::files::exists(file));
}

// The highest variant the build carries, or 4 when no build information is there.
int variantFactor() {
    return ::kivo && ::kivo->build ? ::kivo->build->maxImageSuffix() : 4;
}

}  // namespace

DisplayObjectPtr newTexture(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    auto* layer = stageLayer(prop);
    const std::string folder = stageFolder(prop);
    DisplayObjectPtr object;
    std::string path;
    // Stays 1 unless a variant replaces the named file; the mask lookup below uses it to get the
    // plain name back.
    int factor = 1;
    if (const auto asked = read.optionalText("path")) {
        const std::string& given = *asked;
        // An absolute path is used as given when it already includes its base, and otherwise put
        // under the prop's base directory. Every other path is relative to the stage folder.
        if (read.flag("isAbsolutePath"))
            path = read.flag("isBasePath") ? given : prop.getBaseDirectory() + "/" + given;
        else
            path = joined(folder, given);
        double scale = 1;
        // Only a variant that is there stands in: a missing image is reported by the name asked.
        if (!present(path)) {
            const int f = variantFactor();
            const std::string variant = withSuffix(path, "@" + std::to_string(f) + "x");
            if (present(variant)) {
                factor = f;
                path = variant;
                scale = 1.0 / factor;
            }
        }
        // The theatre keeps the sizes across runs, so a later build loads no image to measure it.
        Theatre* theatre = ::kivo ? ::kivo->theatre.get() : nullptr;
        if ((!v.contains("width") || !v.contains("height")) && theatre) {
            // The cache is keyed by the path in use, variant suffix included, and holds the file's
            // unscaled size. The scale is therefore applied on reading and must not be applied
            // before saving.
            const Json size = theatre->getTextureHash(path);
            if (size.is_object()) {
                const DataReader cached(size, "textures.quorrelCache", path);
                v["width"] = cached.number("width") * scale;
                v["height"] = cached.number("height") * scale;
            }
        }
        // A missing image is loaded once, below, for its one line and its stand-in's size.
        if ((!v.contains("width") || !v.contains("height")) && !present(localised(path))) {
            if (!v.contains("width")) v["width"] = 64;
            if (!v.contains("height")) v["height"] = 64;
        }
        if (!v.contains("width") || !v.contains("height")) {
            auto measuring = engine::display::Image::fromFile(localised(path));
            const auto b = measuring->contentBounds();
            if (!measuring->isStandIn() && theatre)
                theatre->saveOutTextureHash(path, Json{{"width", b.width()}, {"height", b.height()}});
            v["width"] = b.width() * scale;
            v["height"] = b.height() * scale;
        }
        auto image = engine::display::Image::fromFile(localised(path), read.number("width", 0.0),
                                                      read.number("height", 0.0));
        if (layer) layer->insert(image);
        object = image;
    } else if (v.contains("imagesheet") && v["imagesheet"].is_object()) {
        const Json& record = v["imagesheet"];
        const Json options = record.value("options", Json::object());
        auto sheet = engine::display::ImageSheet::fromFile(joined(folder, read.in("imagesheet").text("path")),
                                                           options);
        if (!sheet) return nullptr;
        auto image = engine::display::Image::fromSheet(*sheet, read.integer("frame", 1),
                                                       read.in("imagesheet").in("options").number("width"),
                                                       read.in("imagesheet").in("options").number("height"));
        if (layer) layer->insert(image);
        object = image;
    } else {
        return nullptr;
    }

    if (!path.empty()) {
        std::string plain = path;
        const std::string suffix = "@" + std::to_string(factor) + "x";
        if (auto at = plain.find(suffix); factor > 1 && at != std::string::npos)
            plain.erase(at, suffix.size());
        if (kivo) kivo->applyMask(object, plain);
    }
    if (kivo) kivo->applyShader(object, v.value("shader", Json()));

    if (v.contains("outline") && v["outline"].is_object() && !path.empty()) {
        const Json& outline = v["outline"];
        // An outline may name its own image, which is looked for in the stage folder even if the
        // texture itself came from elsewhere.
        const std::string image = outline.contains("path") && outline["path"].is_string()
                                      ? joined(folder, outline["path"].get<std::string>())
                                      : path;
        // Traced from what is drawn: the variant in use, at the size the image is shown.
        const auto traced =
            resourceExists(image) ? Outline::traceAsDrawn(image, object.get()) : std::vector<double>{};
        // Six numbers are three points, the fewest that enclose an area. A hotspot already in the
        // definition wins over the traced one.
        if (traced.size() >= 6 && !(v.contains("hotspot") && v["hotspot"].is_object())) {
            const DataReader offset = read.in("outline").in("offset");
            v["hotspot"] = {{"vertices", traced}, {"x", offset.number("x")}, {"y", offset.number("y")}};
        }
    }
    return object;
}

}  // namespace prop_visuals
