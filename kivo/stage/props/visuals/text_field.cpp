/*
 * Builds the display side of a text entry prop from its visual definition: a box, a label over it
 * and, when the prop is a TextField, a native input that takes the keyboard. Box and label share
 * one group, which goes on the stage layer if there is one and is returned to the caller. The box
 * is made before the label, so the text is drawn above the background. A TextField ends up holding
 * the box, the label and the input.
 */
#include "kivo/stage/props/text_field.h"

#include "engine/display/factory.h"
#include "engine/system/text_input.h"
#include "kivo/core/core.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/fonts.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

namespace {

// The list is taken whole or not at all: a single entry that is no number, or fewer than three
// entries, gives the fallback. A missing fourth entry means opaque, so [1, 0, 0] becomes {1, 0, 0,
// 1}.
engine::display::Rgba colour(const Json& list, engine::display::Rgba fallback) {
    if (!list.is_array() || list.size() < 3) return fallback;
    for (const auto& c : list)
        if (!c.is_number()) return fallback;
    return {list[0].get<float>(), list[1].get<float>(), list[2].get<float>(),
            list.size() > 3 ? list[3].get<float>() : 1.0f};
}

}  // namespace

DisplayObjectPtr newTextField(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    // Null for a prop of another class, which still gets its group but no native input.
    auto* kind = dynamic_cast<TextField*>(&prop);
    const double width = read.number("width", 0.0);
    const double height = read.number("height", 0.0);
    auto group = std::make_shared<engine::display::Group>();
    std::shared_ptr<engine::display::ShapeObject> box;
    if (v.contains("cornerRadius"))
        box = engine::display::newRoundedRect(group.get(), 0, 0, width, height,
                                              read.number("cornerRadius", 0.0));
    else
        box = engine::display::newRect(group.get(), 0, 0, width, height);
    box->setStrokeColor(colour(v.value("strokeColour", Json()), {0, 0, 0, 1}));
    box->setStrokeWidth(read.number("stokeWidth", 0.0));
    if (!read.flag("hasBackground")) {
        box->setFill(engine::display::Paint::solid({1, 1, 1, 0.01f}));
    } else {
        // The prop colours its group, which has no fill: the background is the box's. Only the
        // fill: the box's stroke comes from `strokeColour` above.
        Json fill = Json::object();
        for (const char* key : {"fillColor", "fillColour"})
            if (v.contains(key)) fill[key] = v[key];
        applyColours(fill, *box, read);
        // The colours were handed over in a copy, so the value applyColours left there is carried
        // back to the definition.
        if (fill.contains("fillColour")) v["fillColour"] = fill["fillColour"];
    }

    engine::display::Text::Options options;
    options.text = read.text("text");
    options.width = read.number("width", 0.0);
    options.height = read.number("height", 0.0);
    const std::string alias = read.text("font");
    // With the font service up even an empty alias goes through it. Otherwise an alias the library
    // does not know is used as the font name itself.
    if (::kivo && ::kivo->fonts)
        options.font = ::kivo->fonts->get(alias);
    else if (!alias.empty())
        options.font = Pockle.Fonts.get(alias).value_or(alias);
    options.align = read.text("align", "left");
    options.fontSize = read.number("fontSize", 12.0);
    auto label = engine::display::newText(group.get(), options, read.number("textOffsetX", 0.0),
                                          read.number("textOffsetY", 0.0));
    const Json dyslexic = Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled");
    // The shift needs the label's measured height, so it follows newText: a label 40 high moves up
    // by 10.
    if (dyslexic.is_boolean() && dyslexic.get<bool>()) label->y -= label->contentBounds().height() / 4;
    label->setFillColor(colour(v.value("textColour", Json()), {1, 1, 1, 1}));

    if (auto* layer = stageLayer(prop)) layer->insert(group);
    if (kind) {
        kind->box = box;
        kind->label = label;
        // Kept off screen: it only collects the keyboard, the label shows its text.
        kind->nativeField =
            std::make_unique<engine::system::TextInput>(engine::system::TextInput::Kind::Field);
        kind->nativeField->setText(options.text);
    }
    return group;
}

}  // namespace prop_visuals
