/*
 * Builds a particle display from a JSON file named in the visual definition, after fitting its
 * content to the graphics settings. The texture path, the particle limit and the colours are
 * changed in a copy of the decoded file. That copy goes to an Emitter prop and then, with a
 * whole-number limit, to the particle emitter. Every early return gives nullptr and leaves the
 * prop's stored definition null.
 */
#include "kivo/stage/props/emitter.h"

#include "engine/files/files.h"
#include "engine/particles/emitter_display.h"
#include "kivo/core/config.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newEmitter(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    // Cleared before anything can fail, so a rebuild without a result does not keep the definition
    // of the earlier emitter.
    if (auto* kind = dynamic_cast<Emitter*>(&prop)) kind->emitterDefinition = nullptr;
    const std::string name = read.text("name");
    if (name.empty()) return nullptr;
    std::string folder;
    // The game's folder is tried first, so its file wins over a framework file of the same name.
    for (const char* candidate : {"game/emitters/", "kivo/assets/emitters/"}) {
        if (resourceExists(std::string(candidate) + name + ".json")) {
            folder = candidate;
            break;
        }
    }
    if (folder.empty()) return nullptr;
    auto decoded = Pockle.Utilities.decodeJsonFile(folder + name + ".json", engine::files::Base::Resource);
    if (!decoded || !decoded->is_object()) return nullptr;
    Json definition = *decoded;
    const DataReader file(definition, folder + name + ".json", prop.getID());

    std::string texture = file.text("textureFileName");
    // A bare name gets the folder of the JSON file in front: "spark.png" becomes
    // "game/emitters/spark.png". A name that already contains the folder stays.
    if (!texture.empty() && texture.find(folder) == std::string::npos) texture = folder + texture;
    definition["textureFileName"] = texture;
    const Json strength = Pockle.Settings.get("graphicsParticleStrength");
    // A strength of 0.5 turns 100 into 50; a setting that is not a number counts as 1 and leaves
    // the limit as it is.
    if (definition.contains("maxParticles") && definition["maxParticles"].is_number())
        definition["maxParticles"] =
            definition["maxParticles"].get<double>() * (strength.is_number() ? strength.get<double>() : 1.0);

    if (!settingOn("graphicsParticlesEnabled")) return nullptr;
    if (!settingOn("graphicsUseSnapshots")) {
        const bool grey = settingOn("graphicsGrayscaleModeEnabled");
        // Grey wins when both modes are on, so the colours are converted once at most.
        const bool sepia = !grey && settingOn("graphicsSepiaModeEnabled");
        if (grey || sepia) {
            for (const char* colour :
                 {"startColor", "finishColor", "startColorVariance", "finishColorVariance"}) {
                const std::string base(colour);
                // All three channels are read before one is written, since the conversion needs
                // them together.
                const double r = file.number(base + "Red");
                const double g = file.number(base + "Green");
                const double b = file.number(base + "Blue");
                const auto c = grey ? pockle::ColourLibrary::rgbToGrayscale(r, g, b)
                                    : pockle::ColourLibrary::rgbToSepia(r, g, b);
                definition[base + "Red"] = c[0];
                definition[base + "Green"] = c[1];
                definition[base + "Blue"] = c[2];
            }
        }
    }
    // Stored before the fraction is cut off: a limit of 7.5 stays 7.5 on the prop, while the
    // emitter gets 7.
    if (auto* kind = dynamic_cast<Emitter*>(&prop)) kind->emitterDefinition = definition;
    // maxParticles is a whole number to the emitter.
    if (definition["maxParticles"].is_number())
        definition["maxParticles"] = static_cast<int>(definition["maxParticles"].get<double>());
    auto emitter = std::make_unique<engine::particles::Emitter>(definition);
    auto display = std::make_shared<engine::particles::EmitterDisplay>(
        std::move(emitter), engine::files::directory(engine::files::Base::Resource));
    if (auto* layer = stageLayer(prop)) layer->insert(display);
    return display;
}

}  // namespace prop_visuals
