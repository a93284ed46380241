/*
 * Turns a label's definition into a text object, with its wording looked up through the language
 * library and its font through the font service. Missing entries fall back to empty text, left
 * alignment and size 12.
 */
#include "engine/display/text.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/fonts.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newLabel(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    std::string alias = read.text("font");
    if (!alias.empty() && Pockle.Device.isConsole() &&
        Pockle.Fonts.get(alias + "-switch") != alias + "-switch")
        alias += "-switch";
    engine::display::Text::Options options;
    const auto text = read.optionalText("text");
    // The definition's text is what the language library is asked for, not necessarily what is
    // shown.
    options.text = text ? Pockle.Language.get(*text) : "";
    options.width = read.number("width", 0.0);
    options.height = read.number("height", 0.0);
    // Through the framework fonts even without an alias: the dyslexia-friendly switch covers it.
    if (::kivo && ::kivo->fonts)
        options.font = ::kivo->fonts->get(alias, read.flag("staticFont"));
    else if (!alias.empty())
        options.font = Pockle.Fonts.get(alias).value_or(alias);
    options.align = read.text("align", "left");
    options.fontSize = read.number("fontSize", 12.0);
    // Made without a parent: the stage inserts it.
    return std::make_shared<engine::display::Text>(options);
}

}  // namespace prop_visuals
