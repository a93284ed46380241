#include "engine/display/text.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/fonts.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newLabel(Json& v, Prop&) {
    std::string alias = v.value("font", std::string());
    if (!alias.empty() && Pockle.Device.isConsole() &&
        Pockle.Fonts.get(alias + "-switch") != alias + "-switch")
        alias += "-switch";
    engine::display::Text::Options options;
    const Json text = v.value("text", Json());
    options.text = text.is_string() ? Pockle.Language.get(text.get<std::string>()) : "";
    options.width = v.value("width", 0.0);
    options.height = v.value("height", 0.0);
    // Through the framework fonts even without an alias: the dyslexia-friendly switch covers it.
    if (::kivo && ::kivo->fonts)
        options.font = ::kivo->fonts->get(alias, v.value("staticFont", false));
    else if (!alias.empty())
        options.font = Pockle.Fonts.get(alias).value_or(alias);
    options.align = v.value("align", std::string("left"));
    options.fontSize = v.value("fontSize", 12.0);
    // Made without a parent: the stage inserts it.
    return std::make_shared<engine::display::Text>(options);
}

}  // namespace prop_visuals
