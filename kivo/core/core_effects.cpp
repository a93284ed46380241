// The core's colour modes, built-in filters, masks, custom effects and debug screenshots, which
// every drawing subsystem applies to its display objects through kivo.

#include <string>

#include "engine/display/display.h"
#include "engine/display/mask.h"
#include "engine/display/shape.h"
#include "engine/files/files.h"
#include "engine/render/effect.h"
#include "engine/render/texture.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/hud.h"

namespace {

namespace d = engine::display;

std::shared_ptr<d::ShapeObject> withFill(const d::DisplayObjectPtr& object) {
    return std::dynamic_pointer_cast<d::ShapeObject>(object);
}

// Filters of any kind: the player allows them and the device draws captures right.
bool filtersAllowed() {
    return !gpuTroubleWithCaptures() && settingOn("graphicsShadersEnabled");
}

// The cursor's highlight colour from its setting, through the mode's tint when one is given.
void tintCursorHighlight(pockle::Rgb (*tint)(double, double, double)) {
    auto colour = pockle::ColourLibrary::hexToRGB(Pockle.Settings.get("cursorHighlightColour"));
    if (!colour || colour->size() < 3) return;
    pockle::Rgb rgb = {(*colour)[0], (*colour)[1], (*colour)[2]};
    if (tint) rgb = tint(rgb[0], rgb[1], rgb[2]);
    Pockle.Cursor.setHighlightColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void Core::refreshModeFilter() {
    dispatch({{"type", "refreshModeFilter"}});
}

void Core::applyModeFilter(const d::DisplayObjectPtr& object, bool force) {
    if (gpuTroubleWithCaptures()) return;
    if (settingOn("graphicsExtraModeOnlyAppliedToStage") && !force) return;
    if (!settingOn("graphicsShadersEnabled") || !withFill(object)) return;
    if (settingOn("graphicsRetroModeEnabled")) {
        applyFilter(object,
                    {{"name", "pixelate"}, {"numPixels", settingNumber("graphicsRetroModeLevel", 2)}});
    } else if (settingOn("graphicsSepiaModeEnabled")) {
        tintCursorHighlight(&pockle::ColourLibrary::rgbToSepia);
        applyFilter(object, {{"name", "sepia"}, {"intensity", settingNumber("graphicsSepiaModeLevel", 0.5)}});
    } else if (settingOn("graphicsGrayscaleModeEnabled")) {
        tintCursorHighlight(&pockle::ColourLibrary::rgbToGrayscale);
        applyFilter(object, {{"name", "grayscale"}});
    } else {
        tintCursorHighlight(nullptr);
        // Only a built-in filter goes: a custom effect is the object's own look, not a mode.
        auto shape = withFill(object);
        if (shape->effect() && shape->effect()->kind() != engine::render::FillEffect::Kind::Custom)
            removeFilter(object);
    }
}

void Core::removeFilter(const d::DisplayObjectPtr& object) {
    auto shape = withFill(object);
    if (!shape || !filtersAllowed()) return;
    shape->clearEffect();
}

void Core::applyFilter(const d::DisplayObjectPtr& object, const Json& filter) {
    auto shape = withFill(object);
    if (!shape || !filtersAllowed()) return;
    if (!filter.is_object() || !filter.contains("name") || !filter["name"].is_string()) return;
    const std::string name = filter["name"].get<std::string>();
    const bool pixelate = name == "pixelate";
    // Blocks of one colour need nearest sampling of the picture they are made from.
    if (pixelate) engine::render::setDefaultTextureFilter(engine::render::TextureFilter::Nearest);
    const bool set = shape->setEffect(name);
    if (pixelate) engine::render::setDefaultTextureFilter(engine::render::TextureFilter::Linear);
    if (!set || !shape->effect()) return;
    for (auto it = filter.begin(); it != filter.end(); ++it)
        if (it.key() != "name") shape->effect()->setParameter(it.key(), it.value());
}

void Core::applyMask(const d::DisplayObjectPtr& object, const Json& mask, const Stage* stage) {
    if (!object || mask.is_null()) return;
    std::string path;
    if (mask.is_object()) {
        if (!mask.contains("path") || !mask["path"].is_string()) return;
        path = mask["path"].get<std::string>();
        const std::string file = stage ? stage->getFolder() + "/stage.cfg" : std::string("a mask record");
        if (!DataReader(mask, file, {}, nullptr, "mask").flag("isAbsolutePath") && stage) {
            std::string folder = stage->getPath();
            for (auto& c : folder)
                if (c == '\\') c = '/';
            path = folder + "/" + path;
        }
    } else if (mask.is_string()) {
        const std::string image = mask.get<std::string>();
        const auto dot = image.rfind('.');
        const auto slash = image.rfind('/');
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        const std::string stem = hasExtension ? image.substr(0, dot) : image;
        const std::string extension = hasExtension ? image.substr(dot) : "";
        std::string suffix = d::Display::current().imageSuffix();
        if (suffix == "@4x" && build && build->maxImageSuffix() < 4) suffix = build->maxImageSuffixText();
        path = stem + "-mask" + suffix + extension;
        // The mask is sized in content units whichever variant is read, so the plain companion
        // serves when the variant's is absent.
        if (!suffix.empty() && !resourceExists(path) && resourceExists(stem + "-mask" + extension))
            path = stem + "-mask" + extension;
    } else {
        return;
    }
    // Packaged files cannot be tested on Android; the load itself fails quietly there.
    if (!Pockle.Device.isAndroid() && !resourceExists(path)) return;
    if (auto m = d::Mask::fromFile(path)) object->setMask(std::move(m));
}

void Core::applyShader(const d::DisplayObjectPtr& object, const Json& shader) {
    if (!object || shader.is_null() || !settingOn("graphicsShadersEnabled")) return;
    if (Pockle.Device.architectureIsOSX()) return;
    std::string name;
    if (shader.is_string())
        name = shader.get<std::string>();
    else if (shader.is_object() && shader.contains("name") && shader["name"].is_string())
        name = shader["name"].get<std::string>();
    if (name.empty()) return;
    auto& registry = engine::render::EffectRegistry::instance();
    // A definition names its own category, which makes the registered full name.
    auto registered = [&]() -> const engine::render::EffectDefinition* {
        for (const char* category : {"filter", "generator", "composite"})
            if (auto* found = registry.find(std::string(category) + ".custom." + name)) return found;
        return nullptr;
    };
    // The start-up registers every definition; only one added since is read from its file.
    const engine::render::EffectDefinition* definition = registered();
    for (const char* folder : {"game/shaders/", "kivo/assets/shaders/"}) {
        if (definition) break;
        const std::string json = std::string(folder) + name + ".json";
        if (resourceExists(json) &&
            registry.loadDefinition(engine::files::directory(engine::files::Base::Resource) / json))
            definition = registered();
    }
    auto shape = withFill(object);
    if (!definition || !shape || !shape->setEffect(definition->fullName())) return;
    if (shader.is_object())
        for (auto it = shader.begin(); it != shader.end(); ++it)
            if (it.key() != "name") shape->effect()->setParameter(it.key(), it.value());
}

bool Core::takeScreenshot() {
    Pockle.Terminal.print("Screenshot taken.");
    if (hud) hud->hideBuildLabel();
    const std::string stem = "screenshot-" + std::to_string(pockle::epochSeconds());
    // No photo library here: the picture goes to the documents directory, where the player
    // finds it beside the saves.
    const bool troubled = gpuTroubleWithCaptures();
    auto path = troubled ? engine::files::pathFor(stem + ".jpg", engine::files::Base::Temporary)
                         : engine::files::pathFor(stem + ".png", engine::files::Base::Documents);
    const bool saved = path && d::Display::current().saveScreen(*path);
    if (hud) hud->showBuildLabel();
    return saved;
}
