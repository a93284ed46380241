#pragma once

namespace engine::display {
class Group;
}

namespace engine::app {

// The scene the executable shows until the framework is there: shapes, text, an image, a
// walking sprite and a blurred badge, laid out in the content area.
void buildDemoScene(display::Group& parent);

}  // namespace engine::app
