/*
 * Turns a prop definition into a prop object of the right kind. The make that takes only a
 * definition reads the type name from its visual record and passes it to the other make, which
 * looks the name up in one shared table and calls the factory found there. A definition without a
 * usable type and an unknown type both end in nullptr, so callers must test the result.
 */
#include "kivo/stage/props/props.h"

#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/emitter.h"
#include "kivo/stage/props/group.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/props/shape.h"
#include "kivo/stage/props/sprite.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/props/text_field.h"
#include "kivo/stage/props/texture.h"
#include "kivo/stage/props/video.h"

namespace {

// Kind must derive from Prop and accept these four constructor arguments. The caller owns the
// result through the base pointer, which relies on Prop's virtual destructor.
template <class Kind>
Props::Factory factory() {
    return [](std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory) {
        return std::unique_ptr<Prop>(std::make_unique<Kind>(id, stage, definition, baseDirectory));
    };
}

}  // namespace

const std::map<std::string, Props::Factory, std::less<>>& Props::table() {
    // Built once, on first use. The transparent comparison lets find take a string_view without
    // making a string.
    static const std::map<std::string, Factory, std::less<>> kinds = {
        {"animation", factory<Animation>()}, {"emitter", factory<Emitter>()}, {"group", factory<Group>()},
        {"label", factory<Label>()},         {"shape", factory<Shape>()},     {"sprite", factory<Sprite>()},
        {"states", factory<States>()},       {"texture", factory<Texture>()}, {"video", factory<Video>()},
        {"textField", factory<TextField>()},
    };
    return kinds;
}

bool Props::has(std::string_view type) {
    return table().find(type) != table().end();
}

std::unique_ptr<Prop> Props::make(std::string_view type, std::string_view id, Stage* stage,
                                  const Json& definition, std::string_view baseDirectory) {
    auto it = table().find(type);
    if (it == table().end()) return nullptr;
    return it->second(id, stage, definition, baseDirectory);
}

std::unique_ptr<Prop> Props::make(std::string_view id, Stage* stage, const Json& definition,
                                  std::string_view baseDirectory) {
    // The order matters: each test makes the next lookup valid, so an empty record gives nullptr
    // instead of an error.
    if (!definition.is_object() || !definition.contains("visual") || !definition["visual"].is_object())
        return nullptr;
    const Json& type = definition["visual"].value("type", Json());
    if (!type.is_string()) return nullptr;
    return make(type.get<std::string>(), id, stage, definition, baseDirectory);
}
